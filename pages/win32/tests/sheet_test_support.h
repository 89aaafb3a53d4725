// What the tests of the definition sheets share: a session that records help requests and shift
// editor starts, an owner window standing for the host's main window, and screenshots into the
// build tree.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/recording_services.h"
#include "platform/win32/winui/mini_frame_wnd.h"
#include "platform/win32/winui/property_sheet.h"
#include "platform/win32/winui/testing/dialog_controls.h"
#include "platform/win32/winui/testing/modal_driver.h"
#include "session/session.h"

namespace pagetest {

class RecordingSession : public Session {
public:
    void ShowContextHelp(std::int32_t helpId) override { helpIds.push_back(helpId); }
    bool RunShiftEditor() override {
        ++shiftEditorRuns;
        return true;
    }
    std::vector<std::int32_t> helpIds;
    int shiftEditorRuns = 0;
};

class SheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        sessionInstalled.emplace(session);
        RECT r = {10, 10, 610, 460};
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "Host", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, r));
    }
    void TearDown() override { sessionInstalled.reset(); }

    // A picture of the sheet in the build tree's shots folder.
    static bool Shot(const CPropertySheet& sheet, const char* name) {
        return tv::win::testing::ShotOf(sheet.m_hWnd, TV_SHOT_DIR, name, TV_DISPLAY_FILE);
    }
    // The sheet's tab captions.
    static std::vector<std::string> Tabs(CPropertySheet& sheet) {
        std::vector<std::string> texts;
        CTabCtrl* tab = sheet.GetTabControl();
        for (int i = 0; tab && i < tab->GetItemCount(); ++i) {
            char text[128] = {};
            TCITEMA item = {};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            tab->SendMessage(TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            texts.push_back(text);
        }
        return texts;
    }
    // The host's message boxes, their texts in order; the record is emptied.
    std::vector<std::string> HostMessages() {
        std::vector<std::string> texts;
        for (const auto& box : services.boxes) texts.push_back(box.text);
        services.boxes.clear();
        return texts;
    }

    RecordingServices services;
    tv::ScopedSeam<AppServices> installed{services};
    RecordingSession session;
    CMiniFrameWnd owner;
    std::optional<tv::ScopedSeam<Session>> sessionInstalled;
};

}  // namespace pagetest
