// The automation members that act on the host, against the stand-in host in this program: the
// clients' menu items in the host's menus, and Chart.Save and Chart.Close on the host chart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "automation/win32/client_menus.h"
#include "automation/win32/server_classes.h"
#include "automation/win32/tests/automation_test_support.h"
#include "host/win32/abcflow_application.h"
#include "host/win32/addon_sink.h"
#include "standins/host/tests/test_control_client.h"

namespace tv::automation::testing {
using ::testing::HasSubstr;
using ::testing::Not;

namespace {


// The line of one top-level menu in the host's menu bar report ("&File:New|Open|...").
std::string MenuLine(const std::string& bar, const std::string& menu) {
    size_t at = bar.find(menu + ":");
    if (at == std::string::npos) return std::string();
    size_t end = bar.find('\n', at);
    return bar.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The items of one top-level menu as the bar report lists them, "-" for a separator.
std::vector<std::string> MenuItems(const std::string& bar, const std::string& menu) {
    const std::string line = MenuLine(bar, menu);
    std::vector<std::string> items;
    if (line.empty()) return items;
    std::size_t at = menu.size() + 1;
    for (;;) {
        const std::size_t next = line.find('|', at);
        items.push_back(line.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) return items;
        at = next + 1;
    }
}

std::vector<std::string> With(std::vector<std::string> items, std::size_t position, const std::string& item) {
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(position), item);
    return items;
}

struct RefusingInserter : MenuItemInserter {
    BOOL Insert(HMENU, UINT, UINT, UINT_PTR, LPCSTR) override { return FALSE; }
};

class HostObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = new ABCFlowApplication();
        ASSERT_FALSE(host->IsEmpty()) << "the stand-in host is not registered";
        control = new standin_test::TestControlClient(host->GetDispatch());
        session.host = host;
        session.hostWindow = static_cast<tv::WindowHandle>(host->GetWindowHandle());
        sessionInstalled.emplace(session);
        Boxes().boxes.clear();
        ASSERT_EQ(CreatorOf("Application")(IID_IDispatch, reinterpret_cast<void**>(&app)), S_OK);
        ASSERT_EQ(Method(app, "Init").hr, S_OK);
    }
    void TearDown() override {
        if (app) app->Release();
        ClientMenus().Reset();
        sessionInstalled.reset();
        ShutdownAddOnSink();
        host->Quit();
        delete control;
        delete host;
    }
    std::string Bar() { return control->Str("MenuBar"); }

    TestSession session;
    ABCFlowApplication* host = nullptr;
    standin_test::TestControlClient* control = nullptr;
    IDispatch* app = nullptr;
    std::optional<tv::ScopedSeam<Session>> sessionInstalled;
};

TEST_F(HostObjectsTest, ClientItemsGoIntoTheHostsMenusAndComeOutWithTheirHiddenCompanions) {
    const std::vector<std::string> fileBefore = MenuItems(Bar(), "&File");
    const std::vector<std::string> editBefore = MenuItems(Bar(), "&Edit");
    ASSERT_FALSE(fileBefore.empty()) << Bar();
    ASSERT_GE(editBefore.size(), 2u) << Bar();
    EXPECT_EQ(Method(app, "AddMenuItem", {Arg("&File"), Arg("Run Tool"), Arg("Runs the tool"), Arg(0)}).hr, S_OK);
    EXPECT_EQ(MenuItems(Bar(), "&File"), With(fileBefore, 0, "Run Tool")) << Bar();
    // The same text again is a second item of its own, where the client put it.
    EXPECT_EQ(Method(app, "AddMenuItem", {Arg("&File"), Arg("Run Tool"), Arg("Again"), Arg(1)}).hr, S_OK);
    EXPECT_EQ(MenuItems(Bar(), "&File"), With(With(fileBefore, 0, "Run Tool"), 1, "Run Tool")) << Bar();
    EXPECT_EQ(Method(app, "AddMenuItem", {Arg("&Edit"), Arg("-"), Arg(""), Arg(0)}).hr, S_OK);
    const std::vector<std::string> editWithSeparator = With(editBefore, 0, "-");
    EXPECT_EQ(MenuItems(Bar(), "&Edit"), editWithSeparator) << Bar();
    ASSERT_EQ(ClientMenus().Items().size(), 3u);
    EXPECT_NE(ClientMenus().Items()[0]->commandId, ClientMenus().Items()[1]->commandId);
    // The first record answers for the text: its item is the one the choice reports.
    EXPECT_EQ(ClientMenus().FindByText("Run Tool"), ClientMenus().Items()[0].get());
    EXPECT_EQ(ClientMenus().FindByText("Run Tool")->hint, CString("Runs the tool"));
    HMENU file = ClientMenus().Items()[0]->parentHandle;
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(::GetMenuItemID(file, 0), ClientMenus().Items()[0]->commandId);
    EXPECT_EQ(::GetMenuItemID(file, 1), ClientMenus().Items()[1]->commandId);
    // The hidden add-on menu stays out of the bar.
    EXPECT_THAT(Bar(), Not(HasSubstr("ZELAutoMenu"))) << Bar();

    // A parent menu that is not there: nothing was inserted, and the client hears of it.
    std::string bar = Bar();
    Boxes().boxes.clear();
    CallResult missing = Method(app, "AddMenuItem", {Arg("&Tools"), Arg("Lost"), Arg(""), Arg(0)});
    EXPECT_EQ(missing.scode, E_FAIL);
    ASSERT_EQ(Boxes().boxes.size(), 1u);
    EXPECT_EQ(Boxes().boxes[0].text, "AddMenuItem: InsertMenu Failed");
    EXPECT_EQ(ClientMenus().Items().size(), 3u);
    EXPECT_EQ(Bar(), bar);

    // Replace and Remove look from the second item on, and never in the bar's first menu.
    EXPECT_EQ(Method(app, "ReplaceMenuItem", {Arg("&File"), Arg("Run Tool"), Arg("New hint")}).scode, E_FAIL);
    EXPECT_EQ(Method(app, "RemoveMenuItem", {Arg("&File"), Arg("Run Tool"), Arg(0)}).scode, E_FAIL);
    EXPECT_EQ(Bar(), bar);
    EXPECT_EQ(Method(app, "AddMenuItem", {Arg("&Edit"), Arg("Check"), Arg("Checks"), Arg(1)}).hr, S_OK);
    EXPECT_EQ(MenuItems(Bar(), "&Edit"), With(editWithSeparator, 1, "Check")) << Bar();
    const UINT firstCheckId = ClientMenus().FindByText("Check")->commandId;
    EXPECT_EQ(Method(app, "ReplaceMenuItem", {Arg("&Edit"), Arg("Check"), Arg("Checks again")}).hr, S_OK);
    EXPECT_EQ(ClientMenus().FindByText("Check")->hint, CString("Checks again"));
    EXPECT_EQ(ClientMenus().Items().size(), 4u);  // the replaced item's record went with it
    // The host's menu holds the item in its place under its new command.
    EXPECT_EQ(MenuItems(Bar(), "&Edit"), With(editWithSeparator, 1, "Check")) << Bar();
    HMENU edit = ClientMenus().FindByText("Check")->parentHandle;
    ASSERT_NE(edit, nullptr);
    EXPECT_NE(ClientMenus().FindByText("Check")->commandId, firstCheckId);
    EXPECT_EQ(::GetMenuItemID(edit, 1), ClientMenus().FindByText("Check")->commandId);
    bar = Bar();
    EXPECT_EQ(Method(app, "ReplaceMenuItem", {Arg("&Edit"), Arg("Nothing such"), Arg("")}).scode, E_FAIL);
    EXPECT_EQ(ClientMenus().Items().size(), 4u);
    EXPECT_EQ(Bar(), bar);
    // A menu that refuses the new item keeps the old one, its record and its command.
    const std::string editBeforeRefusal = MenuLine(Bar(), "&Edit");
    const UINT checkId = ClientMenus().FindByText("Check")->commandId;
    CallResult refused;
    {
        RefusingInserter refusing;
        tv::ScopedSeam<MenuItemInserter> installed(refusing);
        refused = Method(app, "ReplaceMenuItem", {Arg("&Edit"), Arg("Check"), Arg("Lost hint")});
    }
    EXPECT_EQ(refused.scode, E_FAIL);
    EXPECT_THAT(refused.error, HasSubstr("was not replaced")) << refused.error;
    EXPECT_EQ(MenuLine(Bar(), "&Edit"), editBeforeRefusal);
    EXPECT_EQ(ClientMenus().Items().size(), 4u);
    ASSERT_NE(ClientMenus().FindByText("Check"), nullptr);
    EXPECT_EQ(ClientMenus().FindByText("Check")->hint, CString("Checks again"));
    EXPECT_EQ(ClientMenus().FindByText("Check")->commandId, checkId);
    EXPECT_EQ(::GetMenuItemID(edit, 1), checkId);

    EXPECT_EQ(Method(app, "RemoveMenuItem", {Arg("&Edit"), Arg("Check"), Arg(0)}).hr, S_OK);
    EXPECT_EQ(MenuItems(Bar(), "&Edit"), editWithSeparator) << Bar();
    EXPECT_EQ(ClientMenus().FindByText("Check"), nullptr);
    EXPECT_EQ(ClientMenus().Items().size(), 3u);
    // By position, whatever item stands there goes: here the host's own second item.
    std::vector<std::string> editLeft = editWithSeparator;
    editLeft.erase(editLeft.begin() + 2);
    EXPECT_EQ(Method(app, "RemoveMenuItem", {Arg("&Edit"), Arg(""), Arg(2)}).hr, S_OK);
    EXPECT_EQ(MenuItems(Bar(), "&Edit"), editLeft) << Bar();
    EXPECT_EQ(ClientMenus().Items().size(), 3u) << "the client's records stay";
    bar = Bar();
    EXPECT_EQ(Method(app, "RemoveMenuItem", {Arg("&Edit"), Arg(""), Arg(500)}).scode, E_FAIL);
    EXPECT_EQ(Bar(), bar);
}

TEST_F(HostObjectsTest, ChartSaveAsksTheHostForTheFormatOfTheNamesExtension) {
    ABCFlowChart hostChart = host->NewChart();
    ASSERT_TRUE(hostChart.IsValid());
    DBChart* chart = session.Charts().AddChart("Chart1");
    chart->SetHostChart(new ABCFlowChart(hostChart));
    Obj object = Get(Get(app, "Charts").Object(), "Item", {Arg(1)}).Keep();
    ASSERT_NE(object.get(), nullptr);

    struct Case {
        const char* name;
        const char* savedAs;
        const char* format;
    };
    const Case cases[] = {
        {"C:\\users\\Public\\auto-save.txt", "C:\\users\\Public\\auto-save.flo", "format\t7"},
        {"C:\\users\\Public\\auto-upper.ABC", "C:\\users\\Public\\auto-upper.flo", "format\t7"},
        {"C:\\users\\Public\\auto-six.abc", "C:\\users\\Public\\auto-six.abc", "format\t6"},
    };
    for (const Case& c : cases) {
        ::DeleteFileA(c.savedAs);
        EXPECT_EQ(Method(object, "Save", {Arg(c.name)}).hr, S_OK) << c.name;
        FILE* file = std::fopen(c.savedAs, "rb");
        ASSERT_NE(file, nullptr) << c.savedAs;
        char text[256] = {};
        std::fread(text, 1, sizeof text - 1, file);
        std::fclose(file);
        EXPECT_THAT(text, HasSubstr(c.format)) << c.name;
    }
    EXPECT_EQ(Method(object, "Save", {Arg("")}).hr, S_OK);  // under its own name

    control->Call("FailNext", {"SaveAs"});
    CallResult refused = Method(object, "Save", {Arg("C:\\users\\Public\\auto-refused.flo")});
    EXPECT_EQ(refused.scode, E_FAIL);
    EXPECT_THAT(refused.error, HasSubstr("did not save")) << refused.error;

    const long before = control->Long("ChartCount");
    EXPECT_EQ(Method(object, "Close").hr, S_OK);
    EXPECT_EQ(control->Long("ChartCount"), before - 1);
}

}  // namespace
}  // namespace tv::automation::testing
