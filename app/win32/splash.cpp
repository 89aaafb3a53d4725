/*
 * Picks a picture, makes a borderless window of its size in the middle of the screen and draws it.
 * Create settles the picture first, then size and origin, then the window, because drawing needs
 * the earlier values. Draw serves both the first showing and each later WM_PAINT. The dib pointer
 * owns nothing and points into fileBuffer or the resource, so fileBuffer must stay unchanged while
 * the window is up.
 */
#include "app/win32/splash.h"

#include <vector>

#include "app/win32/corbelin_app.h"
#include "app/splash_picture.h"
#include "modelgen/graphics/background_graphics.h"

Splash::Splash() {
    OnMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        OnPaint();
        return LRESULT(0);
    });
}

Splash::~Splash() {
    // The paint handler holds a pointer to this object, so the window has to go first.
    if (m_hWnd) DestroyWindow();
}

BOOL Splash::LoadPictureFile() {
    char path[256] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, 255);
    // A length of 255 means that the path may have been cut to fit.
    if (length == 0 || length >= 255) return FALSE;
    CString full(path, static_cast<int>(length));
    filePath = full.Left(full.ReverseFind('\\') + 1) + "tallyv.bmp";
    fileBuffer = ReadPictureFile(filePath);
    return fileBuffer.empty() ? FALSE : TRUE;
}

HWND Splash::Create() {
    if (LoadPictureFile()) {
        dib = reinterpret_cast<const BITMAPINFOHEADER*>(fileBuffer.data());
        dibSize = fileBuffer.size();
    } else {
        HRSRC found = ::FindResourceA(AfxGetResourceHandle(), "INTRO_BMP", MAKEINTRESOURCEA(2) /* RT_BITMAP */);
        HGLOBAL loaded = found ? ::LoadResource(AfxGetResourceHandle(), found) : nullptr;
        // Resource memory lasts as long as its module is loaded and needs no release.
        const auto* bytes = loaded ? static_cast<const std::uint8_t*>(::LockResource(loaded)) : nullptr;
        const std::size_t size = found ? ::SizeofResource(AfxGetResourceHandle(), found) : 0;
        if (!bytes || !CheckPackedDib(bytes, size)) return nullptr;
        dib = reinterpret_cast<const BITMAPINFOHEADER*>(bytes);
        dibSize = size;
    }
    DibLayout layout;
    CheckPackedDib(reinterpret_cast<const std::uint8_t*>(dib), dibSize, &layout);
    width = layout.width;
    height = layout.height;
    const ScreenPoint at = SplashOrigin(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), width, height);
    left = at.x;
    top = at.y;
    const char* windowClass = AfxRegisterWndClass(CS_BYTEALIGNWINDOW | CS_HREDRAW | CS_VREDRAW);
    if (!windowClass ||
        !CreateEx(0, windowClass, "TallyvorenceSplash", WS_POPUP | WS_VISIBLE, left, top, width, height,
                  ::GetDesktopWindow(), nullptr))
        return nullptr;
    // Drawn at once, so the picture shows before a message loop delivers the first WM_PAINT.
    HDC dc = ::GetDC(m_hWnd);
    if (dc) {
        Draw(dc);
        ::ReleaseDC(m_hWnd, dc);
    }
    return m_hWnd;
}

void Splash::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    if (dc) Draw(dc);
    ::EndPaint(m_hWnd, &ps);
}

void Splash::Draw(HDC dc) {
    if (!dib) return;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(dib);
    const std::vector<DibPaletteEntry> colours = MakeDibPalette(bytes, dibSize);
    HPALETTE palette = nullptr;
    HPALETTE old = nullptr;
    if (!colours.empty()) {
        // LOGPALETTE already holds one entry, so the store has room for one more than is filled.
        std::vector<std::uint8_t> store(sizeof(LOGPALETTE) + colours.size() * sizeof(PALETTEENTRY));
        auto* logical = reinterpret_cast<LOGPALETTE*>(store.data());
        logical->palVersion = 0x300;
        logical->palNumEntries = static_cast<WORD>(colours.size());
        for (std::size_t i = 0; i < colours.size(); ++i)
            logical->palPalEntry[i] = PALETTEENTRY{colours[i].red, colours[i].green, colours[i].blue, colours[i].flags};
        palette = ::CreatePalette(logical);
        if (palette) {
            old = ::SelectPalette(dc, palette, FALSE);
            ::RealizePalette(dc);
        }
    }
    ::StretchDIBits(dc, 0, 0, width, height, 0, 0, width, height, bytes + LocateDibBits(bytes, dibSize),
                    reinterpret_cast<const BITMAPINFO*>(dib), DIB_RGB_COLORS, SRCCOPY);
    // A palette must not be deleted while it is selected into a device context, so the old one
    // goes back first.
    if (palette) {
        ::SelectPalette(dc, old, FALSE);
        ::DeleteObject(palette);
    }
}
