// Charts opened and closed behind the active one: their events carry that chart, and the active
// chart stays as it was.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"
#include "standins/host/tests/standin_fixture.h"

using standin_test::Invoke;
using standin_test::StandinTest;
using standin_test::V;

namespace {

std::string FullName(IDispatch* chart) {
    if (!chart) return "(none)";
    VARIANT v = Invoke(chart, 17, DISPATCH_PROPERTYGET);
    std::string s = standin_test::Text(v);
    VariantClear(&v);
    return s;
}

// The chart events the tests follow, by their codes.
const struct { short code; const char* name; } kChartEvents[] = {
    {5, "ChartActivateNOTIFY"}, {6, "ChartNewNOTIFY"}, {7, "ChartOpenNOTIFY"}, {8, "ChartCloseSUBCLASS"},
    {29, "ChartDeActivateNOTIFY"}, {38, "ChartCloseNOTIFY"},
};

// An add-on sink that writes down each event as "<event> <its chart's full name>".
class ChartEventSink : public IDispatch {
public:
    std::vector<std::string> seen;

    STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
            *out = static_cast<IDispatch*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Lives as long as the test; the host lets go of it at its quit.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT* n) override { *n = 0; return S_OK; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
        if (lstrcmpiW(names[0], L"Call") != 0) return DISP_E_UNKNOWNNAME;
        ids[0] = 1;
        return S_OK;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT* result, EXCEPINFO*, UINT*) override {
        if (id != 1 || p->cArgs != 10) return DISP_E_BADPARAMCOUNT;
        // Last argument first: the code is the first, the chart the third.
        std::string name = std::to_string(p->rgvarg[9].iVal);
        for (auto& e : kChartEvents)
            if (e.code == p->rgvarg[9].iVal) name = e.name;
        const VARIANT& chart = p->rgvarg[7];
        seen.push_back(name + " " + FullName(chart.vt == VT_DISPATCH ? chart.pdispVal : nullptr));
        if (result) {
            VariantInit(result);
            result->vt = VT_BOOL;
            result->boolVal = VARIANT_FALSE;
        }
        return S_OK;
    }
};

class BackgroundChartTest : public StandinTest {
protected:
    void Register(const char* event) {
        V sink(0L);
        sink.v.vt = VT_DISPATCH;
        sink.v.pdispVal = &sink_;
        V missing(0L);
        missing.v.vt = VT_ERROR;
        missing.v.scode = DISP_E_PARAMNOTFOUND;
        std::vector<V> args = {sink, "Test", event, missing};
        std::vector<VARIANT> reversed;
        for (auto it = args.rbegin(); it != args.rend(); ++it) reversed.push_back(it->v);
        DISPPARAMS p = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
        VARIANT r;
        VariantInit(&r);
        ASSERT_HRESULT_SUCCEEDED(App()->Invoke(73, IID_NULL, 0, DISPATCH_METHOD, &p, &r, nullptr, nullptr));
        VariantClear(&r);
    }
    void SetUp() override {
        StandinTest::SetUp();
        for (auto& e : kChartEvents) Register(e.name);
    }
    // The host's active chart, as its application object answers it.
    std::string ActiveName() {
        VARIANT v = Invoke(App(), 1, DISPATCH_PROPERTYGET);
        std::string name = FullName(v.vt == VT_DISPATCH ? v.pdispVal : nullptr);
        VariantClear(&v);
        return name;
    }
    // A saved chart file, closed again.
    std::string SavedChart(const char* name) {
        const std::string path = folder_.Path(name);
        Host().Call("NewChart");
        Host().AddShape("Activity", name, 1, 1);
        EXPECT_TRUE(Host().Bool("SaveChartAs", {path}));
        EXPECT_TRUE(Host().Bool("CloseChart"));
        return path;
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(sink_.seen);
        return out;
    }
    using Events = std::vector<std::string>;
    ChartEventSink sink_;
    TempFolder folder_;
};

TEST_F(BackgroundChartTest, AChartOpenedBehindTheActiveOneRaisesItsOpenOnlyAndClosesWithoutMovingTheActiveOne) {
    const std::string behind = SavedChart("behind.flo");
    Host().Call("NewChart");
    const std::string front = Host().Str("ActiveChart");
    Take();

    ASSERT_TRUE(Host().OpenInBackground(behind));
    EXPECT_EQ(Take(), Events{"ChartOpenNOTIFY " + behind});
    EXPECT_EQ(Host().Str("ActiveChart"), front);
    EXPECT_EQ(ActiveName(), front);
    EXPECT_EQ(Host().Long("ChartCount"), 2);

    // Opened again it stays where it is, and nothing is raised.
    ASSERT_TRUE(Host().OpenInBackground(behind));
    EXPECT_EQ(Take(), Events{});
    EXPECT_EQ(ActiveName(), front);

    ASSERT_TRUE(Host().CloseChart(behind));
    EXPECT_EQ(Take(), (Events{"ChartCloseSUBCLASS " + behind, "ChartCloseNOTIFY " + behind}));
    EXPECT_EQ(ActiveName(), front);
    EXPECT_EQ(Host().Long("ChartCount"), 1);
}

TEST_F(BackgroundChartTest, WithNoActiveChartNoneBecomesActiveUntilAPersonOpensOne) {
    const std::string first = SavedChart("first.flo"), second = SavedChart("second.flo");
    Take();
    ASSERT_TRUE(Host().OpenInBackground(first));
    ASSERT_TRUE(Host().OpenInBackground(second));
    EXPECT_EQ(Take(), (Events{"ChartOpenNOTIFY " + first, "ChartOpenNOTIFY " + second}));
    EXPECT_EQ(ActiveName(), "(none)");

    // The other background chart does not come forward when one of them closes.
    ASSERT_TRUE(Host().CloseChart(first));
    EXPECT_EQ(Take(), (Events{"ChartCloseSUBCLASS " + first, "ChartCloseNOTIFY " + first}));
    EXPECT_EQ(ActiveName(), "(none)");

    // A person's open of a chart that is open behind brings it forward.
    ASSERT_TRUE(Host().Bool("OpenChart", {second}));
    EXPECT_EQ(Take(), Events{"ChartActivateNOTIFY " + second});
    EXPECT_EQ(ActiveName(), second);
}

TEST_F(BackgroundChartTest, TheActiveChartClosedByNameGivesWayToTheLastOneOpen) {
    const std::string behind = SavedChart("last.flo");
    Host().Call("NewChart");
    const std::string front = Host().Str("ActiveChart");
    ASSERT_TRUE(Host().OpenInBackground(behind));
    Take();

    ASSERT_TRUE(Host().CloseChart(front));
    EXPECT_EQ(Take(), (Events{"ChartCloseSUBCLASS " + front, "ChartDeActivateNOTIFY " + front,
                              "ChartCloseNOTIFY " + front, "ChartActivateNOTIFY " + behind}));
    EXPECT_EQ(ActiveName(), behind);
    EXPECT_FALSE(Host().CloseChart("no such chart"));
    EXPECT_EQ(Host().Long("ChartCount"), 1);
}

}  // namespace
