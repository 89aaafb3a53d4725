/*
 * Drives the file dialogs from inside their modal loop, where a ModalScript finds them through
 * ThreadDialogs and sends them OK or Cancel. The return code and the path parts are checked after
 * DoModal.
 */
#include "platform/win32/winui/file_dialog.h"

#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"
#include "platform/win32/winui/testing/modal_driver.h"

using tv::win::testing::ModalScript;
using tv::win::testing::ThreadDialogs;

namespace {

TEST(FileDialogTest, OpenDialogGivesTheChosenPathAndItsParts) {
    TempFolder folder;
    // The blank and the second dot are deliberate: only the last dot starts the extension, so the
    // title stays "tv chosen.data".
    CString path = folder.Path("tv chosen.data.xls").c_str();
    HANDLE file = ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ::CloseHandle(file);

    CFileDialog dlg(TRUE, "xls", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Excel Files (*.xls)|*.xls|All Files (*.*)|*.*||");
    ModalScript script([&] {
        for (HWND d : ThreadDialogs()) {
            // The file name box of the explorer-style dialog.
            HWND name = ::GetDlgItem(d, 0x47c);
            // ThreadDialogs returns any visible dialog of the thread; those without this control
            // are passed over.
            if (!name) continue;
            ::SetWindowTextA(name, path);
            ::SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    });
    // Fatal, because the getters below are only meaningful after OK.
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.GetPathName(), path);
    EXPECT_STREQ(dlg.GetFileName(), "tv chosen.data.xls");
    EXPECT_STREQ(dlg.GetFileExt(), "xls");
    EXPECT_STREQ(dlg.GetFileTitle(), "tv chosen.data");
    ::DeleteFileA(path);
}

TEST(FileDialogTest, CancelGivesIdcancel) {
    CFileDialog dlg(FALSE);
    ModalScript script([] {
        for (HWND d : ThreadDialogs()) ::SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(script.WatchdogFired());
}

}  // namespace
