// Test helpers that look at and work the controls of a dialog or page as a person does: clicks,
// typed text, focus moves, selections that notify the parent (and, through screenshot.h, pictures of them).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/winui/testing/screenshot.h"

namespace tv::win::testing {

void Click(HWND parent, int id);
bool Checked(HWND parent, int id);
bool Enabled(HWND parent, int id);
bool Visible(HWND parent, int id);
std::string Text(HWND parent, int id);
void SetText(HWND parent, int id, const char* text);
// The focus to the control; the control that had it lets go (and its parent hears of it).
void Focus(HWND parent, int id);
// An item chosen in a combo box, or a line in a list box, with the parent told of the change
// (CBN_SELCHANGE, LBN_SELCHANGE).
void SelectComboItem(HWND parent, int id, int index);
void SelectListLine(HWND parent, int id, int index);
std::vector<std::string> ComboItems(HWND parent, int id);
int ComboSelection(HWND parent, int id);
std::vector<std::string> ListLines(HWND parent, int id);
int ListSelection(HWND parent, int id);

// While alive, answers the first file dialog this thread shows with the path typed into its name
// box and OK.
class FileDialogAnswerer {
public:
    explicit FileDialogAnswerer(std::string path);
    FileDialogAnswerer(const FileDialogAnswerer&) = delete;
    FileDialogAnswerer& operator=(const FileDialogAnswerer&) = delete;
    ~FileDialogAnswerer();
    bool Answered() const { return answered_; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
    std::string path_;
    UINT_PTR timer_ = 0;
    bool answered_ = false;
};

}  // namespace tv::win::testing
