// "Export Data..." and "Import Data..." chosen in the Simulation menu of the stand-in host, with
// the program's export dialog answered from outside as a person answers it, through the real
// SQLite driver: the exchange file read back past the program, a value changed in it coming back
// into the chart (and into its chart data file once the chart is saved), and the Update box and
// the question before an existing file is replaced.
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/win32/tests/exchange_file.h"
#include "app/win32/tests/sample_program.h"
#include "chart/chart.h"
#include "chart/node_symbols.h"
#include "platform/testing/temp_folder.h"
#include "resources/export_dlg_ids.h"

using apptest::ExchangeFile;
using apptest::WaitUntil;

namespace {

const char* const kExport = "Export &Data...";
const char* const kImport = "&Import Data...";

using Rows = std::vector<std::string>;

class ExchangeMenuTest : public apptest::SampleProgramTest {
protected:
    bool BeforeStart() override { return apptest::UseSqliteExchangeDriver(); }

    // The item chosen in the host's menu; the dialog the program opens for it.
    HWND Choose(const char* item, const char* caption) {
        EXPECT_TRUE(Host().Bool("ChooseMenuItem", {item}));
        return apptest::WaitForDialog(program_.ProcessId(), caption, 15000);
    }
    static std::string Text(HWND dialog, int id) {
        char text[1024] = "";
        ::GetDlgItemTextA(dialog, id, text, sizeof text);
        return text;
    }
    static int FileType(HWND dialog) {
        return static_cast<int>(::SendDlgItemMessageA(dialog, IDC_EXPORT_TYPE, CB_GETCURSEL, 0, 0));
    }
    static void SelectFileType(HWND dialog, int type) {
        ::SendDlgItemMessageA(dialog, IDC_EXPORT_TYPE, CB_SETCURSEL, static_cast<WPARAM>(type), 0);
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_EXPORT_TYPE, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_EXPORT_TYPE)));
    }
    static void Tick(HWND dialog, int id, bool on) {
        ::SendDlgItemMessageA(dialog, id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    // OK pressed, and the command's work waited for: once the dialog is gone the program answers
    // a call only when it is back in its message loop (or in a message box's). What a message box
    // of the program then said, answered; "" when none showed.
    std::string Confirm(HWND dialog) {
        apptest::PressButton(dialog, IDOK);
        EXPECT_TRUE(WaitUntil(15000, [&] { return !::IsWindow(dialog); })) << "the dialog stayed open";
        Host().Str("ChartState");
        HWND box = apptest::WaitForDialog(program_.ProcessId(), "Tallyvorence", 200, true);
        if (!box) return "";
        const std::string text = apptest::MessageBoxText(box);
        apptest::PressButton(box, IDOK);
        return text;
    }
    // What the chart data file holds of a symbol: an activity's capacity, a resource's quantity.
    std::string Saved(const char* name) const {
        CHART saved(chart_.substr(0, chart_.rfind('.')).c_str());
        saved.LoadData();
        for (std::uint32_t i = 0; i < saved.GetSymbolCount(); ++i) {
            SYMBOL* symbol = saved.GetSymbol(i);
            if (symbol->name != name) continue;
            if (ACTIVITY_NODE* activity = symbol->AsActivityNode()) return activity->capacity.str();
            if (RESOURCE_NODE* resource = symbol->AsResourceNode()) return resource->quantity.str();
        }
        return "<none>";
    }
};

TEST_F(ExchangeMenuTest, AnExportReadBackAndChangedComesBackIntoTheChartByTheImport) {
    HWND dialog = Choose(kExport, "Export Chart Data");
    ASSERT_NE(dialog, nullptr);
    // The dialog proposes the chart's name with the type's extension.
    EXPECT_EQ(Text(dialog, IDC_EXPORT_FILE), folder_.Path("clinic.xls"));
    EXPECT_EQ(FileType(dialog), 0);
    SelectFileType(dialog, 1);
    const std::string file = folder_.Path("clinic.mdb");
    EXPECT_EQ(Text(dialog, IDC_EXPORT_FILE), file);
    EXPECT_EQ(Confirm(dialog), "");

    {
        ExchangeFile exchanged(file);
        ASSERT_TRUE(exchanged.IsOpen()) << exchanged.Error();
        EXPECT_EQ(exchanged.Rows("SELECT Name, Capacity FROM Activity ORDER BY Name"),
                  (Rows{"Consultation|2", "Pharmacy|1", "Registration|1", "Triage|1"}));
        EXPECT_EQ(exchanged.Rows("SELECT Name FROM Entity"), Rows{"Patient"});
        EXPECT_EQ(exchanged.Rows("SELECT Name, Quantity FROM Resource"), Rows{"Nurse|2"});
        EXPECT_EQ(exchanged.Rows("SELECT COUNT(*) FROM General_Options"), Rows{"1"});
        // What a person changes in the file.
        EXPECT_EQ(exchanged.Run("UPDATE Activity SET Capacity='5' WHERE Name='Triage'"), "");
        EXPECT_EQ(exchanged.Run("UPDATE Resource SET Quantity='3' WHERE Name='Nurse'"), "");
    }

    dialog = Choose(kImport, "Import Chart Data");
    ASSERT_NE(dialog, nullptr);
    // The last choice of type stays; the name is the chart's again.
    EXPECT_EQ(Text(dialog, IDC_EXPORT_FILE), file);
    EXPECT_EQ(FileType(dialog), 1);
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, IDC_EXPORT_UPDATE)));
    EXPECT_EQ(Confirm(dialog), "");

    ASSERT_TRUE(Host().Bool("SaveChart"));
    EXPECT_TRUE(WaitUntil(10000, [&] { return Saved("Triage") == "5"; })) << Saved("Triage");
    EXPECT_EQ(Saved("Nurse"), "3");
    EXPECT_EQ(Saved("Registration"), "1");
}

TEST_F(ExchangeMenuTest, UpdateKeepsTheFileAndAFileIsReplacedOnlyWhenThePersonAgrees) {
    const std::string file = folder_.Path("plant data.xls");
    HWND dialog = Choose(kExport, "Export Chart Data");
    ASSERT_NE(dialog, nullptr);
    ::SetDlgItemTextA(dialog, IDC_EXPORT_FILE, file.c_str());
    EXPECT_EQ(Confirm(dialog), "");
    {
        ExchangeFile exchanged(file);
        ASSERT_TRUE(exchanged.IsOpen()) << exchanged.Error();
        // A table of the person's own beside the exported ones shows whether the file was kept.
        ASSERT_EQ(exchanged.Run("CREATE TABLE Notes (Line TEXT)"), "");
        ASSERT_EQ(exchanged.Run("INSERT INTO Notes VALUES ('kept')"), "");
        ASSERT_EQ(exchanged.Run("UPDATE Activity SET Capacity='9' WHERE Name='Triage'"), "");
    }

    // Update ticked: the file is kept and its rows are the chart's again, once each.
    dialog = Choose(kExport, "Export Chart Data");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(::IsDlgButtonChecked(dialog, IDC_EXPORT_UPDATE)) << "Update starts clear";
    ::SetDlgItemTextA(dialog, IDC_EXPORT_FILE, file.c_str());
    Tick(dialog, IDC_EXPORT_UPDATE, true);
    EXPECT_EQ(Confirm(dialog), "");
    {
        ExchangeFile exchanged(file);
        EXPECT_EQ(exchanged.Rows("SELECT Line FROM Notes"), Rows{"kept"});
        EXPECT_EQ(exchanged.Rows("SELECT Name, Capacity FROM Activity WHERE Name='Triage'"), Rows{"Triage|1"});
        EXPECT_EQ(exchanged.Rows("SELECT COUNT(*) FROM Activity"), Rows{"4"});
    }

    // Update clear: the person is asked first; No leaves the dialog open and the file as it was.
    dialog = Choose(kExport, "Export Chart Data");
    ASSERT_NE(dialog, nullptr);
    ::SetDlgItemTextA(dialog, IDC_EXPORT_FILE, file.c_str());
    {
        apptest::BoxAnswerer no(program_.ProcessId(), "Tallyvorence", IDNO);
        apptest::PressButton(dialog, IDOK);
        no.Wait();
        EXPECT_EQ(no.Text(), file + " already exists.\nDo you want to replace it?");
    }
    EXPECT_TRUE(::IsWindow(dialog)) << "the dialog stays open after No";
    apptest::PressButton(dialog, IDCANCEL);
    ASSERT_TRUE(WaitUntil(10000, [&] { return !::IsWindow(dialog); }));
    Host().Str("ChartState");
    EXPECT_EQ(ExchangeFile(file).Rows("SELECT Line FROM Notes"), Rows{"kept"});

    // Yes: the file is made anew, without the person's table.
    dialog = Choose(kExport, "Export Chart Data");
    ASSERT_NE(dialog, nullptr);
    ::SetDlgItemTextA(dialog, IDC_EXPORT_FILE, file.c_str());
    {
        apptest::BoxAnswerer yes(program_.ProcessId(), "Tallyvorence", IDYES);
        EXPECT_EQ(Confirm(dialog), "");
        yes.Wait();
        EXPECT_NE(yes.Text().find("Do you want to replace it?"), std::string::npos) << yes.Text();
    }
    ExchangeFile exchanged(file);
    EXPECT_EQ(exchanged.Rows("SELECT Line FROM Notes").front().rfind("<refused", 0), 0u) << "the person's table went";
    EXPECT_EQ(exchanged.Rows("SELECT COUNT(*) FROM Activity"), Rows{"4"});
}

}  // namespace
