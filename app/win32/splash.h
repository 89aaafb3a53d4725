// Splash: the picture shown while an interactive start-up runs, "tallyv.bmp" beside the program
// when that file is a whole plain bitmap, else the built-in "INTRO_BMP".
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32/winui/wnd.h"

class Splash : public CWnd {
public:
    Splash();
    ~Splash() override;

    // Creates the visible popup centred on the screen and paints it; null when it could not.
    HWND Create();
    // Reads "tallyv.bmp" from the program's folder; false when it is missing or fails the checks.
    BOOL LoadPictureFile();
    void OnPaint();

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    // True when the picture came from the file, not the resource.
    bool FromFile() const { return !fileBuffer.empty(); }

private:
    void Draw(HDC dc);

    const BITMAPINFOHEADER* dib = nullptr;  // the file buffer's or the resource's
    std::size_t dibSize = 0;
    std::vector<std::uint8_t> fileBuffer;
    CString filePath;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};
