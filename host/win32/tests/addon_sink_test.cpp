// The add-on sink: its names and members, the acknowledgement counts per host, the event table as
// the stand-in host delivers it, the checks on what a host passes, and the shutdown.
#include "host/win32/addon_sink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/win32/abcflow_application.h"
#include "host/win32/event_registration.h"
#include "host/win32/host_dispids.h"
#include "host/win32/tests/host_fixture.h"
#include "platform/win32/com/dispatch_arguments.h"

using hosttest::HostTest;

namespace {

// What a handler saw of one event.
struct Seen {
    // The defaults matter only until Recorder fills the record; a Seen is stored after its code
    // has been set from the event.
    HostEventCode code = DoubleClickSUBCLASS;
    unsigned given = 0;  // bit n: position n held a wrapper (3 chart ... 8 menu item)
    // Unique IDs taken from positions 4 and 5. They stay 0 when the wrapper was empty, so
    // comparing with 0 is how the tests check that an event handed over no object.
    long object = 0, second = 0;
    short shortValue = 0;
    long longValue = 0;
    // Copies of the text as it read during the event. The tests compare them after the host has
    // moved on, when asking the chart again could give a newer name.
    std::string chartName, filePath, menuName, itemText, linkedName;
};

// Handler that keeps a flat copy of each event and gives back a prepared answer. The tests set
// answer, answerFor and throwIt, make the host or a hand-built call raise something, then look
// through seen. Clearing seen between steps keeps one step's events out of the next check.
class Recorder : public HostEventHandler {
public:
    std::vector<Seen> seen;
    BOOL answer = FALSE;
    HostEventCode answerFor = kHostEventCount;  // kHostEventCount: answer every event
    bool throwIt = false;
    BOOL OnHostEvent(const HostEvent& e) override {
        Seen s;
        s.code = e.code;
        // Position 5 has one bit for two wrappers, because it carries either a second object or a
        // linked chart. An event with chart, object and line gives 8 + 16 + 32 = 56. The numbers
        // at positions 9 and 10 get no bit, since a passed 0 would look the same as nothing
        // passed.
        s.given = (e.chart.IsEmpty() ? 0 : 1u << 3) | (e.object.IsEmpty() ? 0 : 1u << 4) |
                  ((e.second.IsEmpty() && e.linkedChart.IsEmpty()) ? 0 : 1u << 5) | (e.third.IsEmpty() ? 0 : 1u << 6) |
                  (e.menu.IsEmpty() ? 0 : 1u << 7) | (e.menuItem.IsEmpty() ? 0 : 1u << 8);
        if (!e.object.IsEmpty()) s.object = e.object.GetUniqueID();
        if (!e.second.IsEmpty()) s.second = e.second.GetUniqueID();
        if (!e.linkedChart.IsEmpty()) s.linkedName = e.linkedChart.GetFullName().c_str();
        if (!e.chart.IsEmpty()) {
            // For a save event these two differ: the full name is still the one from before the
            // save, while the file path is the new one. Both are therefore read here, inside the
            // event.
            s.chartName = e.chart.GetFullName().c_str();
            s.filePath = e.chart.GetFilePath().c_str();
        }
        if (!e.menu.IsEmpty()) s.menuName = e.menu.GetName().c_str();
        if (!e.menuItem.IsEmpty()) s.itemText = e.menuItem.GetText().c_str();
        s.shortValue = e.shortValue;
        s.longValue = e.longValue;
        // Stored before the throw and before the answer is chosen, so an event whose handler fails
        // is still on record.
        seen.push_back(s);
        if (throwIt) throw 1;
        // With answerFor set to one code, the other events get FALSE, so a test can veto one
        // action of the host without disturbing the events around it.
        return (answerFor == kHostEventCount || answerFor == e.code) ? answer : FALSE;
    }
    // Gives the first match in order of arrival, or null. The pointer leads into seen, so clear()
    // or another recorded event can leave it dangling; look the event up again after the host has
    // been made to do something.
    const Seen* Find(HostEventCode code) const {
        for (auto& s : seen)
            if (s.code == code) return &s;
        return nullptr;
    }
};

// Looks up one member name. The id starts at 12345, which no test expects, so a sink that left it
// unwritten would show. S_OK is required for unknown names too: this sink reports them through
// DISPID_UNKNOWN in the id and not through the return value.
DISPID IdOf(IDispatch* d, const wchar_t* name) {
    DISPID id = 12345;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    EXPECT_EQ(d->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    return id;
}

VARIANT Empty() { VARIANT v; VariantInit(&v); return v; }
VARIANT I2(short x) { VARIANT v = Empty(); v.vt = VT_I2; v.iVal = x; return v; }
VARIANT I4(long x) { VARIANT v = Empty(); v.vt = VT_I4; v.lVal = x; return v; }
// A null pointer gives VT_EMPTY, not a VT_DISPATCH holding null. Otherwise the result carries one
// added reference, which VariantClear releases, so pass it to CallArgs::Put or clear it yourself.
VARIANT Disp(IDispatch* d) {
    VARIANT v = Empty();
    if (d) {
        d->AddRef();  // the argument owns its reference
        v.vt = VT_DISPATCH;
        v.pdispVal = d;
    }
    return v;
}
// The string is allocated here and belongs to the VARIANT. VariantClear frees it, either through
// CallArgs or directly in the test.
VARIANT Bstr(const wchar_t* s) { VARIANT v = Empty(); v.vt = VT_BSTR; v.bstrVal = SysAllocString(s); return v; }

// The ten positional arguments of "Call", given first to last.
struct CallArgs {
    // Index 0 is position 1. Slots that are not set stay VT_EMPTY, which the sink takes as "no
    // object" at the object positions.
    VARIANT a[10];
    UINT argErr = 0;
    CallArgs() { for (auto& v : a) VariantInit(&v); }
    ~CallArgs() { for (auto& v : a) VariantClear(&v); }
    // Copying is ruled out because both copies would clear the same strings and dispatch pointers,
    // releasing them twice.
    CallArgs(const CallArgs&) = delete;
    CallArgs& operator=(const CallArgs&) = delete;
    // Takes over the VARIANT: the old content of the slot is cleared first, and the caller must
    // not clear v afterwards. Positions count from 1, so Put(10, v) fills a[9]. Calling it again
    // for one position replaces the value without a leak.
    void Put(int position, VARIANT v) {
        VariantClear(&a[position - 1]);
        a[position - 1] = v;
    }
    // Sends the first count arguments to the sink's "Call" member. A count below 10 makes a call
    // that is too short, and a null result stands for a host that wants no answer. argErr is reset
    // first so that it does not carry over the index from an earlier call.
    HRESULT Invoke(IDispatch* sink, VARIANT* result, int count = 10) {
        tv::com::DispatchArguments args;
        for (int i = 0; i < count; ++i) args.AddVariant(a[i]);
        argErr = 0;
        return tv::com::InvokeMember(sink, SinkDispid::Call, DISPATCH_METHOD, args, 0, result, nullptr, &argErr);
    }
};

// The event table: which positions of "Call" each event hands its handler.
enum : unsigned { C3 = 1u << 3, O4 = 1u << 4, S5 = 1u << 5, T6 = 1u << 6, M7 = 1u << 7, I8 = 1u << 8,
                  V9 = 1u << 9, L10 = 1u << 10 };
// One line of the event table. Bit n stands for position n, as in Seen::given, so the object bits
// compare directly: LinkNOTIFY is 32 + 16 + 8 = 56 in both. V9 and L10 have no counterpart in
// Seen::given and are masked off before the comparison.
struct Row {
    HostEventCode code;
    unsigned given;  // the object positions, and V9 / L10 for the short and long values
};
// The two quit events have 0: their handler runs with no object and no number at all. This table
// is the expectation for both table tests below, so a change in what an event hands over must be
// made here as well.
const Row kRows[] = {
    {DoubleClickSUBCLASS, O4 | C3}, {DeleteSUBCLASS, C3}, {SpecialKeySUBCLASS, V9}, {ChartChangeNOTIFY, C3},
    {ExclusiveSelectionNOTIFY, O4 | C3}, {ChartActivateNOTIFY, C3}, {ChartNewNOTIFY, C3}, {ChartOpenNOTIFY, C3},
    {ChartCloseSUBCLASS, C3}, {ObjectFontChangeNOTIFY, O4 | C3}, {ObjectLineAttachNOTIFY, S5 | O4 | C3 | V9},
    {ObjectMoveSUBCLASS, O4 | C3}, {ObjectMovedNOTIFY, O4 | C3}, {FieldValueChangedNOTIFY, T6 | O4 | C3},
    {NewShapeNOTIFY, O4 | C3}, {ReplaceShapeNOTIFY, O4 | C3}, {NewLineNOTIFY, O4 | C3}, {ObjectSizedNOTIFY, O4 | C3},
    {ObjectSizeSUBCLASS, O4 | C3}, {ObjectClickSUBCLASS, O4 | C3}, {LinkNOTIFY, S5 | O4 | C3}, {ChartPasteNOTIFY, C3},
    {AppQuitSUBCLASS, 0}, {AppQuitNOTIFY, 0}, {AppMenuSUBCLASS, I8}, {AppMenuPopupSUBCLASS, M7 | L10},
    {AppMenuHintSUBCLASS, I8}, {ObjectTextChangedNOTIFY, O4 | C3}, {ObjectLineDeAttachNOTIFY, S5 | O4 | C3 | V9 | L10},
    {ChartDeActivateNOTIFY, C3}, {ChartSavedNOTIFY, C3}, {SelectionChangeNOTIFY, C3 | O4 | V9},
    {DeleteShapeNOTIFY, O4 | C3}, {DeleteLineNOTIFY, O4 | C3}, {FieldViewerShowSUBCLASS, L10},
    {FieldViewerHideSUBCLASS, L10}, {FieldSetupDialogSUBCLASS, L10}, {ObjectRightClickSUBCLASS, O4 | C3 | L10},
    {ChartCloseNOTIFY, C3}, {ChartCopyNOTIFY, C3},
};
// A new event code stops the build until the table has a row for it, so the table tests cannot
// silently leave it out.
static_assert(sizeof kRows / sizeof kRows[0] == kHostEventCount);

}  // namespace

class AddOnSinkTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The handler belongs to the class and not to one sink object, so it can be set before any
        // sink exists. It is passed by address, which is why the recorder is a member of the
        // fixture and not a local.
        AddOnSink::SetHandler(&recorder);
    }
    // Registers all event groups and checks the sink's count, which rises when the host
    // acknowledges a registration. A failed ASSERT leaves this helper but not the calling test, so
    // later failures in that test may only be consequences.
    void RegisterAll() {
        RegisterHostEventGroup(App(), HostEventGroup::kAll);
        ASSERT_EQ(AddOnSink::Get()->RegistrationCount(App().GetDispatch()), kHostEventCount);
    }
    Recorder recorder;
};

TEST_F(AddOnSinkTest, NamesAreMatchedExactly) {
    IDispatch* sink = AddOnSink::Get();
    // The near misses cover a different case, a trailing space, a prefix and the empty name. The
    // lookup is case-sensitive, although many IDispatch servers ignore case.
    struct { const wchar_t* name; DISPID id; } cases[] = {
        {L"Call", 1}, {L"GetVersion", 2}, {L"RegisterAck", 3}, {L"_UniqueFlowID", 4}, {L"UnRegisterAck", 5},
        {L"call", DISPID_UNKNOWN}, {L"Call ", DISPID_UNKNOWN}, {L"Cal", DISPID_UNKNOWN}, {L"", DISPID_UNKNOWN}};
    for (auto& c : cases) EXPECT_EQ(IdOf(sink, c.name), c.id);
    LPOLESTR names[] = {const_cast<LPOLESTR>(L"Call")};
    DISPID id;
    // The interface argument of GetIDsOfNames and Invoke is reserved in COM and must be IID_NULL.
    // The sink has to turn down anything else, even its own IID_IDispatch.
    EXPECT_EQ(sink->GetIDsOfNames(IID_IDispatch, names, 1, 0, &id), DISP_E_UNKNOWNINTERFACE);
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    EXPECT_EQ(sink->Invoke(2, IID_IDispatch, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              DISP_E_UNKNOWNINTERFACE);
    // Starts at 9 so that the expected 0 must have been written by the sink. With no type
    // information on offer, the index asked for below is out of range, hence DISP_E_BADINDEX.
    UINT count = 9;
    EXPECT_EQ(sink->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    ITypeInfo* info = nullptr;
    EXPECT_EQ(sink->GetTypeInfo(1, 0, &info), DISP_E_BADINDEX);
    IUnknown* other = nullptr;
    EXPECT_EQ(sink->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&other)), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
}

TEST_F(AddOnSinkTest, VersionAndIdentity) {
    // The two tick readings bracket the creation of the sink, which takes its own reading for the
    // unique value. Calling Get() earlier in this test would put that reading outside the bracket.
    DWORD before = GetTickCount();
    AddOnSink* sink = AddOnSink::Get();
    DWORD after = GetTickCount();
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    VARIANT r;
    VariantInit(&r);
    ASSERT_EQ(sink->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &none, &r, nullptr, nullptr), S_OK);
    EXPECT_EQ(r.vt, VT_I4);
    EXPECT_EQ(r.lVal, 65537);
    ASSERT_EQ(sink->Invoke(4, IID_NULL, 0, DISPATCH_METHOD, &none, &r, nullptr, nullptr), S_OK);
    ASSERT_EQ(r.vt, VT_R8);
    // The VT_R8 result is a carrier for 64 bits and not a meaningful number: the process id is in
    // the upper half and the sink's unique value in the lower. A process id of 300 shows as 0x12C
    // above bit 32. memcpy gets at the bits without breaking the aliasing rules.
    unsigned long long bits;
    std::memcpy(&bits, &r.dblVal, sizeof bits);
    EXPECT_EQ(bits >> 32, GetCurrentProcessId());
    unsigned long unique = static_cast<unsigned long>(bits & 0xFFFFFFFFu);
    EXPECT_EQ(unique, sink->UniqueValue());
    // The low 26 bits hold the tick count modulo 2^26 milliseconds, about 18.6 hours. The readings
    // before and after have to be cut with the same mask to be comparable.
    unsigned long ticks = unique & 0x03FFFFFFu;
    EXPECT_GE(ticks, before & 0x03FFFFFFu);
    EXPECT_LE(ticks, after & 0x03FFFFFFu);
    // The next sink of the run carries the next counter value in bits 26-31.
    unsigned long counter = unique >> 26;
    // The old sink must go first, or Get() would return it again with the same counter. The local
    // pointer sink is not to be used past this line.
    ShutdownAddOnSink();
    EXPECT_EQ(AddOnSink::Existing(), nullptr);
    // The counter has six bits and wraps: after 5 comes 6, and after 63 comes (63 + 1) & 0x3F = 0.
    // Comparing without the mask would fail at the wrap.
    EXPECT_EQ(AddOnSink::Get()->UniqueValue() >> 26, (counter + 1) & 0x3F);
    // Unknown members are answered and do nothing.
    EXPECT_EQ(AddOnSink::Get()->Invoke(99, IID_NULL, 0, DISPATCH_METHOD, &none, &r, nullptr, nullptr), S_OK);
}

TEST_F(AddOnSinkTest, AcknowledgementsAreCountedPerHost) {
    RegisterAll();
    AddOnSink* sink = AddOnSink::Get();
    IDispatch* host = App().GetDispatch();
    EXPECT_EQ(sink->RegistrationCount(host), 40);
    // Registering an event twice is acknowledged once.
    App().RegisterEvent("Tallyvorence", "ChartNewNOTIFY");
    EXPECT_EQ(sink->RegistrationCount(host), 40);
    // The host does not know this event name, so it refuses the registration and the count is left
    // alone.
    EXPECT_FALSE(App().RegisterEvent("Tallyvorence", "NoSuchEventNOTIFY"));
    // kOther covers 37 of the 40 events, everything but the three AppMenu ones. The next two calls
    // therefore take the count from 40 to 3 and then to 0.
    UnregisterHostEventGroup(App(), HostEventGroup::kOther);
    EXPECT_EQ(sink->RegistrationCount(host), 3);  // the menu events stay
    UnregisterHostEventGroup(App(), HostEventGroup::kMenu);
    EXPECT_EQ(sink->RegistrationCount(host), 0);
    // No node holds the host any more: a 41st acknowledgement is refused, as is a stranger's.
    EXPECT_FALSE(sink->UnRegisterAck(host));
    EXPECT_FALSE(sink->UnRegisterAck(App().NewChart().GetDispatch()));
    // The host comes back into the empty last node.
    EXPECT_TRUE(App().RegisterEvent("Tallyvorence", "ChartNewNOTIFY"));
    EXPECT_EQ(sink->RegistrationCount(host), 1);
}

TEST_F(AddOnSinkTest, AcknowledgementsWithoutAHostAreRefused) {
    AddOnSink* sink = AddOnSink::Get();
    // 3 is RegisterAck and 5 is UnRegisterAck; both get the same treatment. With no argument the
    // call succeeds and answers false, while an argument that is not an object is a type error.
    for (DISPID id : {3, 5}) {
        DISPPARAMS none = {nullptr, nullptr, 0, 0};
        VARIANT r;
        VariantInit(&r);
        EXPECT_EQ(sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, &r, nullptr, nullptr), S_OK);
        EXPECT_EQ(r.vt, VT_BOOL);
        EXPECT_EQ(r.boolVal, 0);
        VARIANT text = Empty();
        text.vt = VT_BSTR;
        text.bstrVal = SysAllocString(L"host");
        // One positional argument and no named ones. The caller of Invoke keeps ownership of its
        // arguments, so the test clears the string itself after the call.
        DISPPARAMS one = {&text, nullptr, 1, 0};
        EXPECT_EQ(sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &one, &r, nullptr, nullptr), DISP_E_TYPEMISMATCH);
        VariantClear(&text);
    }
}

// A chart with three shapes and an add-on menu with one item: a value for every position of "Call".
class AddOnSinkTableTest : public AddOnSinkTest {
protected:
    void SetUp() override {
        AddOnSinkTest::SetUp();
        // The chart has to exist before the shapes: AddShape names no chart, and the lookups below
        // expect to find the new shapes among this chart's objects.
        chart = App().NewChart();
        a = Host().AddShape("Process", "A", 1, 1);
        b = Host().AddShape("Process", "B", 3, 1);
        long c = Host().AddShape("Process", "C", 5, 1);
        ABCFlowObjects objects = chart.GetObjects();
        oa = objects.FindByUniqueID(a);
        ob = objects.FindByUniqueID(b);
        oc = objects.FindByUniqueID(c);
        menu = App().AddMenu("&Simulation", kAddOnName);
        item = menu.AddItem("&Options...");
    }
    // The host's value at one position of an event's call.
    VARIANT ValueAt(int position, HostEventCode code) {
        // The objects at positions 4, 5 and 6 are three different shapes, so a handler given the
        // wrong position shows up by its unique ID. Object results carry a reference that the
        // caller must pass on to Put.
        switch (position) {
        case 1: return I2(code);
        case 3: return Disp(chart.GetDispatch());
        case 4: return Disp(oa.GetDispatch());
        // A link event has a chart at this position where the others have an object. The test
        // links the chart to itself, so the name expected back is that of the same chart.
        case 5: return code == LinkNOTIFY ? Disp(chart.GetDispatch()) : Disp(ob.GetDispatch());
        case 6: return Disp(oc.GetDispatch());
        case 7: return Disp(menu.GetDispatch());
        case 8: return Disp(item.GetDispatch());
        // 5 and 77 are different and not zero, so a swapped value, or one that should have been
        // left out, can be told from the 0 of an unused field.
        case 9: return I2(5);
        case 10: return I4(77);
        default: return Empty();
        }
    }
    // Each position the row uses holds its value; every other one holds `unused`.
    void Fill(CallArgs& args, const Row& row, const VARIANT& unused) {
        // The code is set apart from the loop because the sink reads it for all events and
        // Row::given has no bit for it. Position 2 has no bit in any row either, so it gets the
        // filler each time.
        args.Put(1, ValueAt(1, row.code));
        for (int p = 2; p <= 10; ++p) {
            if (row.given & (1u << p)) {
                args.Put(p, ValueAt(p, row.code));
            } else {
                // Each slot needs its own copy, since CallArgs clears all of its slots. Putting
                // the same text VARIANT in several of them would free one string many times.
                VARIANT copy = Empty();
                VariantCopy(&copy, const_cast<VARIANT*>(&unused));
                args.Put(p, copy);
            }
        }
    }
    ABCFlowChart chart;
    long a = 0, b = 0;
    ABCFlowObject oa, ob, oc;
    ABCFlowMenu menu;
    ABCFlowMenuItem item;
};

// Every code with a value at every position: each handler is given exactly its row's positions.
TEST_F(AddOnSinkTableTest, EventTableHandsEachHandlerItsPositions) {
    // The handler says TRUE for all events, so a 0 in the result below comes from the sink holding
    // back the answer of a NOTIFY event.
    recorder.answer = TRUE;
    IDispatch* sink = AddOnSink::Get();
    for (const Row& row : kRows) {
        SCOPED_TRACE(HostEventName(row.code));
        recorder.seen.clear();
        CallArgs args;
        // All ten positions are filled, also those the event does not use. A value that slips
        // through to the handler then appears as an extra bit or a number other than 0.
        for (int p = 1; p <= 10; ++p) args.Put(p, ValueAt(p, row.code));
        VARIANT r;
        VariantInit(&r);
        ASSERT_EQ(args.Invoke(sink, &r), S_OK);
        ASSERT_EQ(recorder.seen.size(), 1u);
        const Seen& s = recorder.seen[0];
        EXPECT_EQ(s.code, row.code);
        EXPECT_EQ(s.given, row.given & ~(V9 | L10));
        EXPECT_EQ(s.shortValue, (row.given & V9) ? 5 : 0);
        EXPECT_EQ(s.longValue, (row.given & L10) ? 77 : 0);
        EXPECT_EQ(s.object, (row.given & O4) ? a : 0);
        bool link = row.code == LinkNOTIFY;  // position 5 is then the linked chart
        // For ObjectLineAttachNOTIFY this expects shape B. For LinkNOTIFY it expects 0, as
        // position 5 then arrives as a linked chart and is checked by name on the next line.
        EXPECT_EQ(s.second, (row.given & S5) && !link ? b : 0);
        EXPECT_EQ(s.linkedName, link ? "Chart1" : "");
        // The answer reaches the host only for SUBCLASS events, as VT_BOOL 1.
        EXPECT_EQ(r.vt, VT_BOOL);
        EXPECT_EQ(r.boolVal, IsSubclassEvent(row.code) ? 1 : 0);
    }
}

// A host may fill the positions an event does not use with anything (null, "missing", text): the
// event still arrives. A wrong type where the event does read is refused, naming that argument.
TEST_F(AddOnSinkTableTest, OnlyThePositionsAnEventUsesAreChecked) {
    IDispatch* sink = AddOnSink::Get();
    VARIANT null = Empty();
    null.vt = VT_NULL;
    VARIANT missing = Empty();
    missing.vt = VT_ERROR;
    // VT_ERROR with this code is how COM callers mark an optional argument that was left out.
    missing.scode = DISP_E_PARAMNOTFOUND;
    VARIANT text = Bstr(L"unused");
    struct Filler { const char* what; const VARIANT* value; } fillers[] = {
        {"VT_NULL", &null}, {"VT_ERROR", &missing}, {"text", &text}};
    for (const Row& row : kRows) {
        SCOPED_TRACE(HostEventName(row.code));
        for (const Filler& f : fillers) {
            // Cleared for each filler, so the size check below speaks of a single call.
            recorder.seen.clear();
            CallArgs args;
            Fill(args, row, *f.value);
            EXPECT_EQ(args.Invoke(sink, nullptr), S_OK) << f.what;
            ASSERT_EQ(recorder.seen.size(), 1u) << f.what;
            EXPECT_EQ(recorder.seen[0].given, row.given & ~(V9 | L10)) << f.what;
        }
        // Starts at 3 because position 1, the code, has its own wrong-type case in a later test,
        // and position 2 is not read by any row.
        for (int p = 3; p <= 10; ++p) {
            if (!(row.given & (1u << p))) continue;
            recorder.seen.clear();
            CallArgs args;
            Fill(args, row, null);
            // The call is valid apart from this one position, so the refusal and the reported
            // index can be pinned to it.
            args.Put(p, Bstr(L"wrong"));
            EXPECT_EQ(args.Invoke(sink, nullptr), DISP_E_TYPEMISMATCH) << "position " << p;
            // COM stores arguments last to first, and the error index counts in that order. Of ten
            // arguments, position 3 is index 7 and position 10 is index 0.
            EXPECT_EQ(args.argErr, static_cast<UINT>(10 - p)) << "position " << p;
            EXPECT_TRUE(recorder.seen.empty()) << "position " << p;
        }
    }
    VariantClear(&text);
}

TEST_F(AddOnSinkTest, CallsThatRunNoHandler) {
    ABCFlowChart chart = App().NewChart();
    long a = Host().AddShape("Process", "A", 1, 1);
    ABCFlowObject oa = chart.GetObjects().FindByUniqueID(a);
    // The recorder would answer TRUE, and one of the codes is a SUBCLASS event, so a result of 0
    // agrees with the empty record that no handler was asked.
    recorder.answer = TRUE;
    IDispatch* sink = AddOnSink::Get();
    // These calls are turned down quietly, with S_OK and false, not with an error as for a wrong
    // type. The codes -1 and 40 lie just outside the range on either side, 40 being
    // kHostEventCount. Nine arguments are one too few even though those present are good.
    struct { const char* what; short code; bool second; int count; } cases[] = {
        {"attach without its line", ObjectLineAttachNOTIFY, false, 10},
        {"link without its chart", LinkNOTIFY, false, 10},
        {"detach without its line", ObjectLineDeAttachNOTIFY, false, 10},
        {"code 40", 40, true, 10},
        {"code -1", -1, true, 10},
        {"nine arguments", DoubleClickSUBCLASS, true, 9},
    };
    for (auto& c : cases) {
        recorder.seen.clear();
        CallArgs args;
        args.Put(1, I2(c.code));
        args.Put(3, Disp(chart.GetDispatch()));
        args.Put(4, Disp(oa.GetDispatch()));
        // Without this, position 5 stays VT_EMPTY. That is allowed for a chart or an object in
        // general, but the attach, detach and link events are not delivered without it.
        if (c.second) args.Put(5, Disp(oa.GetDispatch()));
        VARIANT r;
        VariantInit(&r);
        EXPECT_EQ(args.Invoke(sink, &r, c.count), S_OK) << c.what;
        EXPECT_TRUE(recorder.seen.empty()) << c.what;
        EXPECT_EQ(r.vt, VT_BOOL) << c.what;
        EXPECT_EQ(r.boolVal, 0) << c.what;
    }
}

// A host's arguments are checked, not trusted: objects must be dispatch or empty, integers of any
// integer kind are coerced, and a missing result pointer is not written through.
TEST_F(AddOnSinkTest, ArgumentsOfTheWrongKindAreRefused) {
    ABCFlowChart chart = App().NewChart();
    long a = Host().AddShape("Process", "A", 1, 1);
    ABCFlowObject oa = chart.GetObjects().FindByUniqueID(a);
    IDispatch* sink = AddOnSink::Get();
    // One variation on a good call: set changes a single position, hr is the expected return value
    // and runs tells whether the handler is reached. Inside the lambdas, a is the argument list
    // and not the shape's ID.
    struct Case {
        const char* what;
        HostEventCode code;
        std::function<void(CallArgs&)> set;
        HRESULT hr;
        bool runs;
    } cases[] = {
        {"text as the chart", ChartActivateNOTIFY, [](CallArgs& a) { a.Put(3, Bstr(L"Chart1")); },
         DISP_E_TYPEMISMATCH, false},
        {"integer as the object", DoubleClickSUBCLASS, [](CallArgs& a) { a.Put(4, I4(3)); }, DISP_E_TYPEMISMATCH,
         false},
        {"text as the code", ChartActivateNOTIFY, [](CallArgs& a) { a.Put(1, Bstr(L"5")); }, DISP_E_TYPEMISMATCH,
         false},
        {"double as the short value", SelectionChangeNOTIFY, [](CallArgs& a) {
             VARIANT v = Empty();
             v.vt = VT_R8;
             // A fraction is refused outright rather than rounded, because a double is not one of
             // the integer kinds.
             v.dblVal = 1.5;
             a.Put(9, v);
         },
         DISP_E_TYPEMISMATCH, false},
        {"code as a 32-bit integer", ChartActivateNOTIFY, [](CallArgs& a) { a.Put(1, I4(ChartActivateNOTIFY)); },
         S_OK, true},
        {"code as an unsigned byte", ChartActivateNOTIFY, [](CallArgs& a) {
             VARIANT v = Empty();
             v.vt = VT_UI1;
             v.bVal = ChartActivateNOTIFY;
             a.Put(1, v);
         }, S_OK,
         true},
        {"long value as a 16-bit integer", ObjectRightClickSUBCLASS, [](CallArgs& a) { a.Put(10, I2(4)); }, S_OK,
         true},
        {"empty chart", ChartActivateNOTIFY, [](CallArgs& a) { a.Put(3, Empty()); }, S_OK, true},
        {"short value past 16 bits", SelectionChangeNOTIFY, [](CallArgs& a) { a.Put(9, I4(40000)); },
         DISP_E_TYPEMISMATCH, false},
        {"long value past 32 bits", ObjectRightClickSUBCLASS, [](CallArgs& a) {
             VARIANT v = Empty();
             v.vt = VT_UI4;
             // 2147483648 is one more than a signed 32-bit value can hold. The sink must refuse
             // it, since a plain conversion would turn it into a negative number. The case of
             // 40000 above does the same for 16 bits, where 32767 is the limit.
             v.ulVal = 0x80000000u;
             a.Put(10, v);
         },
         DISP_E_TYPEMISMATCH, false},
        {"boolean as the short value", SelectionChangeNOTIFY, [](CallArgs& a) {
             VARIANT v = Empty();
             v.vt = VT_BOOL;
             // VARIANT_TRUE is stored as a 16-bit number, and the sink takes a boolean as an
             // integer kind.
             v.boolVal = VARIANT_TRUE;
             a.Put(9, v);
         },
         S_OK, true},
        {"short value by reference", SelectionChangeNOTIFY, [](CallArgs& a) {
             // Static because the VARIANT holds just the address and the lambda has returned by
             // the time the call is made. Clearing a by-reference VARIANT does not free what it
             // points to.
             static short value = 7;
             VARIANT v = Empty();
             v.vt = VT_BYREF | VT_I2;
             v.piVal = &value;
             a.Put(9, v);
         },
         S_OK, true},
        {"reference without its value", SelectionChangeNOTIFY, [](CallArgs& a) {
             VARIANT v = Empty();
             v.vt = VT_BYREF | VT_I2;
             // The type promises a value that is not there. The sink has to check the pointer
             // before reading through it and answer with a type error.
             v.piVal = nullptr;
             a.Put(9, v);
         },
         DISP_E_TYPEMISMATCH, false},
    };
    for (auto& c : cases) {
        recorder.seen.clear();
        CallArgs args;
        args.Put(1, I2(c.code));
        args.Put(3, Disp(chart.GetDispatch()));
        args.Put(4, Disp(oa.GetDispatch()));
        // Applied last, so the changed position replaces the good value put there above.
        c.set(args);
        VARIANT r;
        VariantInit(&r);
        EXPECT_EQ(args.Invoke(sink, &r), c.hr) << c.what;
        EXPECT_EQ(recorder.seen.size(), c.runs ? 1u : 0u) << c.what;
    }
    // By-reference variants, as script hosts pass them, are read through.
    CallArgs args;
    // The reference below points at this local, so it has to stay alive until the call is over.
    // The sink must follow the reference to the inner VARIANT and then read its 16-bit code.
    VARIANT code = I2(ChartActivateNOTIFY);
    VARIANT ref = Empty();
    ref.vt = VT_BYREF | VT_VARIANT;
    ref.pvarVal = &code;
    args.Put(1, ref);
    args.Put(3, Disp(chart.GetDispatch()));
    recorder.seen.clear();
    EXPECT_EQ(args.Invoke(sink, nullptr), S_OK);  // and no result pointer
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].chartName, "Chart1");
}

TEST_F(AddOnSinkTest, HandlerFailureDoesNotReachTheHost) {
    ABCFlowChart chart = App().NewChart();
    // An exception must not cross the COM call into the host. The sink has to catch it and report
    // S_OK with false, so the host goes on with its own action. A SUBCLASS event is used because
    // its answer does reach the host, and TRUE is set so that the 0 cannot be mistaken for the
    // handler's own answer.
    recorder.throwIt = true;
    recorder.answer = TRUE;
    CallArgs args;
    args.Put(1, I2(DoubleClickSUBCLASS));
    args.Put(3, Disp(chart.GetDispatch()));
    VARIANT r;
    VariantInit(&r);
    EXPECT_EQ(args.Invoke(AddOnSink::Get(), &r), S_OK);
    EXPECT_EQ(r.boolVal, 0);
}

// The host's own events, raised by what a person or the program does, arrive with their values.
TEST_F(AddOnSinkTest, HostEventsArriveFromTheStandInHost) {
    // Must come before the chart is made, or the host would have nobody to tell about the new
    // chart.
    RegisterAll();
    ABCFlowChart chart = App().NewChart();
    ASSERT_NE(recorder.Find(ChartNewNOTIFY), nullptr);
    EXPECT_EQ(recorder.Find(ChartNewNOTIFY)->chartName, "Chart1");
    ASSERT_NE(recorder.Find(ChartActivateNOTIFY), nullptr);

    long a = Host().AddShape("Process", "A", 1, 1);
    long b = Host().AddShape("Process", "B", 3, 1);
    ASSERT_NE(recorder.Find(NewShapeNOTIFY), nullptr);
    // Two shapes were added and Find gives the earlier event, hence the ID of the first.
    EXPECT_EQ(recorder.Find(NewShapeNOTIFY)->object, a);

    recorder.seen.clear();
    long l = Host().AddLine(a, 0);
    ASSERT_NE(recorder.Find(NewLineNOTIFY), nullptr);
    EXPECT_EQ(recorder.Find(NewLineNOTIFY)->object, l);
    const Seen* attach = recorder.Find(ObjectLineAttachNOTIFY);
    ASSERT_NE(attach, nullptr);
    // In an attach event the line is the second object and the shape it joins is the object. The
    // short value is the number of the line's end: 0 here, and 1 after AttachLine is called with
    // end 1 below.
    EXPECT_EQ(attach->second, l);
    EXPECT_EQ(attach->object, a);
    EXPECT_EQ(attach->shortValue, 0);

    recorder.seen.clear();
    Host().Call("AttachLine", {l, 1, b});
    ASSERT_NE(recorder.Find(ObjectLineAttachNOTIFY), nullptr);
    EXPECT_EQ(recorder.Find(ObjectLineAttachNOTIFY)->shortValue, 1);
    recorder.seen.clear();
    Host().Call("DetachLine", {l, 1});
    ASSERT_NE(recorder.Find(ObjectLineDeAttachNOTIFY), nullptr);
    EXPECT_EQ(recorder.Find(ObjectLineDeAttachNOTIFY)->object, b);

    recorder.seen.clear();
    Host().Call("Click", {b});
    // The whole sequence is compared, so an extra event fails as well as a missing one. The
    // SUBCLASS event has to come first, as its answer can still stop the host from going on to the
    // selection.
    std::vector<HostEventCode> order;
    for (auto& s : recorder.seen) order.push_back(s.code);
    EXPECT_EQ(order, (std::vector<HostEventCode>{ObjectClickSUBCLASS, ExclusiveSelectionNOTIFY, SelectionChangeNOTIFY}));
    EXPECT_EQ(recorder.Find(SelectionChangeNOTIFY)->shortValue, 1);
    EXPECT_EQ(recorder.Find(SelectionChangeNOTIFY)->object, b);

    // The program's own selection is reported while it calls.
    recorder.seen.clear();
    chart.Select(ABCFlowChart::kSelectAll);
    ASSERT_NE(recorder.Find(SelectionChangeNOTIFY), nullptr);
    // The short value is the number of selected objects: two shapes and one line make 3, where the
    // click above gave 1.
    EXPECT_EQ(recorder.Find(SelectionChangeNOTIFY)->shortValue, 3);

    recorder.seen.clear();
    Host().Call("SetText", {a, "Inspect"});
    Host().Call("SetShapeType", {a, "Storage (3)"});
    ASSERT_NE(recorder.Find(ObjectTextChangedNOTIFY), nullptr);
    ASSERT_NE(recorder.Find(ReplaceShapeNOTIFY), nullptr);

    // Delete: the shape's line comes free first, then each object's delete event.
    chart.Select(ABCFlowChart::kSelectNone);
    // The selection is emptied first so that the delete removes this shape alone. Selecting raises
    // events of its own, so the record is cleared after this and not before.
    chart.GetObjects().FindByUniqueID(a).SetSelected(TRUE);
    recorder.seen.clear();
    EXPECT_TRUE(Host().Bool("Delete"));
    order.clear();
    for (auto& s : recorder.seen) order.push_back(s.code);
    // A single detach event is right here: the line's other end was taken off the second shape
    // earlier. DeleteSUBCLASS leads because the handler can still veto at that point.
    EXPECT_EQ(order, (std::vector<HostEventCode>{DeleteSUBCLASS, ObjectLineDeAttachNOTIFY, DeleteShapeNOTIFY}));
    EXPECT_EQ(recorder.Find(DeleteShapeNOTIFY)->object, a);
}

TEST_F(AddOnSinkTest, TrueFromASubclassEventMakesTheHostSkipItsAction) {
    RegisterAll();
    ABCFlowChart chart = App().NewChart();
    long a = Host().AddShape("Process", "A", 1, 1);
    Host().Call("SelectObject", {a, true});
    recorder.answer = TRUE;
    // The TRUE is limited to the event under test. Each block below moves it to another code
    // before acting.
    recorder.answerFor = DeleteSUBCLASS;
    EXPECT_FALSE(Host().Bool("Delete"));
    // The list of objects still holds exactly the one shape, so the veto kept the host from
    // deleting it.
    EXPECT_EQ(Host().Str("Objects"), std::to_string(a));

    recorder.answerFor = DoubleClickSUBCLASS;
    Host().Call("DoubleClick", {a});
    // The absence has to be checked before the second double-click, whose log entry would
    // otherwise be found here.
    EXPECT_FALSE(Host().LogHas("EventLog", "host double-click action"));
    recorder.answer = FALSE;
    Host().Call("DoubleClick", {a});
    EXPECT_TRUE(Host().LogHas("EventLog", "host double-click action"));

    recorder.answer = TRUE;
    recorder.answerFor = ChartCloseSUBCLASS;
    EXPECT_FALSE(Host().Bool("CloseChart"));
    EXPECT_TRUE(chart.IsValid());
    recorder.answerFor = AppQuitSUBCLASS;
    Host().Call("Quit");
    EXPECT_TRUE(chart.IsValid());
    EXPECT_TRUE(Host().LogHas("EventLog", "host quit cancelled"));
}

TEST_F(AddOnSinkTest, SaveAsReportsTheOldNameAndTheNewPath) {
    RegisterAll();
    ABCFlowChart chart = App().NewChart();
    Host().AddShape("Process", "A", 1, 1);
    const char* first = "C:\\users\\Public\\sink-first.flo";
    const char* second = "C:\\users\\Public\\sink-second.abc";
    ASSERT_TRUE(chart.SaveAs(first, ABCFlowChart::kFormat70));
    const Seen* saved = recorder.Find(ChartSavedNOTIFY);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->chartName, "Chart1");  // an untitled chart's bare name
    EXPECT_EQ(saved->filePath, first);
    recorder.seen.clear();
    ASSERT_TRUE(chart.SaveAs(second, ABCFlowChart::kFormat60));
    // Looked up again because clearing the record made the earlier pointer invalid.
    saved = recorder.Find(ChartSavedNOTIFY);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->chartName, first);
    EXPECT_EQ(saved->filePath, second);
    // During the event the chart still gave its old name; once SaveAs has returned it gives the
    // new one. Wrapping both in CString compares the text and not the pointers.
    EXPECT_EQ(CString(chart.GetFullName()), CString(second));
}

TEST_F(AddOnSinkTest, MenuEventsReachTheSinkThatMadeTheMenu) {
    RegisterAll();
    App().NewChart();
    ABCFlowMenu sim = App().AddMenu("&Simulation", "Tallyvorence");
    sim.AddItem("&Simulate Chart");
    ABCFlowMenuItem options = sim.AddItem("&Options...");
    EXPECT_TRUE(Host().Bool("ChooseMenuItem", {"&Options..."}));
    ASSERT_NE(recorder.Find(AppMenuSUBCLASS), nullptr);
    EXPECT_EQ(recorder.Find(AppMenuSUBCLASS)->itemText, "&Options...");
    EXPECT_TRUE(Host().Bool("OpenMenu", {"&Simulation"}));
    ASSERT_NE(recorder.Find(AppMenuPopupSUBCLASS), nullptr);
    EXPECT_EQ(recorder.Find(AppMenuPopupSUBCLASS)->menuName, "&Simulation");
    EXPECT_TRUE(Host().Bool("HoverMenuItem", {"&Simulate Chart"}));
    ASSERT_NE(recorder.Find(AppMenuHintSUBCLASS), nullptr);
    EXPECT_EQ(recorder.Find(AppMenuHintSUBCLASS)->itemText, "&Simulate Chart");
    // A greyed item cannot be chosen.
    options.SetEnabled(FALSE);
    recorder.seen.clear();
    // The host itself refuses the greyed item and returns false, so the sink is not called at all.
    EXPECT_FALSE(Host().Bool("ChooseMenuItem", {"&Options..."}));
    EXPECT_TRUE(recorder.seen.empty());
}

// The fault mended here: registrations are dropped by an explicit call while COM is up.
TEST_F(AddOnSinkTest, ShutdownDropsEveryRegistrationWithUnRegAll) {
    RegisterAll();
    ABCFlowChart chart = App().NewChart();
    ABCFlowMenu sim = App().AddMenu("&Simulation", "Tallyvorence");  // the host keeps the sink
    sim.AddItem("&Options...");
    IDispatch* host = App().GetDispatch();
    ASSERT_EQ(AddOnSink::Get()->RegistrationCount(host), 40);
    // Empties the logs after the setup, so the entries checked below must come from the shutdown.
    Host().Call("ClearLogs");
    ShutdownAddOnSink();
    EXPECT_EQ(AddOnSink::Existing(), nullptr);
    EXPECT_TRUE(Host().LogHas("CallLog", "Application.1000 get(9)"));  // DISPATCH_METHOD | DISPATCH_PROPERTYGET
    EXPECT_TRUE(Host().LogHas("EventLog", "_UnRegAll"));
    // The host no longer calls the program, and a menu it still holds reaches no handler.
    recorder.seen.clear();
    Host().AddShape("Process", "A", 1, 1);
    EXPECT_TRUE(Host().LogHas("EventLog", "NewShapeNOTIFY obj=1 (not registered)"));
    // The host still accepts the choice, as the menu item exists on its side. The empty record
    // below shows that the call ended before any handler.
    EXPECT_TRUE(Host().Bool("ChooseMenuItem", {"&Options..."}));
    EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(AddOnSinkTest, ShutdownWithoutRegistrationsFindsTheRunningHost) {
    // Creates a sink that has no host on its list. Shutdown must then look up the running host by
    // other means to have the registrations dropped.
    AddOnSink::Get();
    Host().Call("ClearLogs");
    ShutdownAddOnSink();
    EXPECT_TRUE(Host().LogHas("EventLog", "_UnRegAll"));
    // With the host gone nothing is called and the sink still goes.
    AddOnSink::Get();
    App().Quit();
    ShutdownAddOnSink();
    EXPECT_EQ(AddOnSink::Existing(), nullptr);
    ShutdownAddOnSink();  // a second shutdown does nothing
}

// The program copies items of a hidden add-on menu by command id into the host's own menus;
// choosing or resting on the copy is the add-on item's event.
TEST_F(AddOnSinkTest, ItemsCopiedByIdIntoHostMenusRaiseTheAddOnEvents) {
    RegisterAll();
    App().NewChart();
    ABCFlowMenu help = App().AddMenu("ZELHelp", "Tallyvorence");
    help.AddItem("&Tallyvorence Help...");
    // The wrapper gives the window handle as an integer; going through INT_PTR widens it to
    // pointer size before it becomes an HWND.
    HMENU bar = GetMenu(reinterpret_cast<HWND>(static_cast<INT_PTR>(App().GetWindowHandle())));
    ASSERT_NE(bar, nullptr);
    HMENU hidden = nullptr, hostHelp = nullptr;
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        char text[1024] = "";
        GetMenuStringA(bar, i, text, sizeof text, MF_BYPOSITION);
        // The loop does not stop at this match, because the last named menu is still to be found.
        if (std::strcmp(text, "ZELHelp") == 0) hidden = GetSubMenu(bar, i);
        if (text[0]) hostHelp = GetSubMenu(bar, i);  // the last named menu is the host's help menu
    }
    ASSERT_NE(hidden, nullptr);
    ASSERT_NE(hostHelp, nullptr);
    // The command id ties the copy to the add-on item. The text of the copy plays no part in that,
    // so a copy inserted with another id would not raise the add-on's event.
    UINT id = GetMenuItemID(hidden, 0);
    // Positions count from 0: the separator goes in behind the first item and the copy behind the
    // separator, giving the order checked in the menu bar text below.
    InsertMenuA(hostHelp, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    InsertMenuA(hostHelp, 2, MF_BYPOSITION | MF_STRING, id, "&Tallyvorence Help...");
    // Hidden only now, after the submenu has been found in the bar and its item's id read.
    help.SetVisible(FALSE);
    EXPECT_EQ(Host().Str("MenuBar").find("ZELHelp"), std::string::npos);
    EXPECT_NE(Host().Str("MenuBar").find("&Help:&Contents|-|&Tallyvorence Help...|"), std::string::npos)
        << Host().Str("MenuBar");
    EXPECT_TRUE(Host().Bool("ChooseMenuItem", {"&Tallyvorence Help..."}));
    ASSERT_NE(recorder.Find(AppMenuSUBCLASS), nullptr);
    EXPECT_EQ(recorder.Find(AppMenuSUBCLASS)->itemText, "&Tallyvorence Help...");
    EXPECT_TRUE(Host().Bool("HoverMenuItem", {"&Tallyvorence Help..."}));
    EXPECT_NE(recorder.Find(AppMenuHintSUBCLASS), nullptr);
}

// Handlers change the registrations while the host delivers an event, as the save handler does.
class Reregistering : public HostEventHandler {
public:
    explicit Reregistering(ABCFlowApplication& app) : app_(app) {}
    // Counts the save events that got through. It reaches 2 only if the registration made inside
    // the first event took effect.
    int saves = 0;
    BOOL OnHostEvent(const HostEvent& e) override {
        if (e.code != ChartSavedNOTIFY) return FALSE;
        ++saves;
        // Drops the registration of the very event being delivered, so the sink must cope with its
        // counts going down and up again in the middle of a call.
        UnregisterHostEventGroup(app_, HostEventGroup::kOther);
        // This would normally raise ObjectTextChangedNOTIFY, and with it a nested call into this
        // handler.
        e.chart.GetObjects().NextShape().SetText("Saved");  // raises nothing now
        // Needed for the next save to be reported. Leaving it out would keep the count at the
        // three menu events.
        RegisterHostEventGroup(app_, HostEventGroup::kOther);
        return FALSE;
    }

private:
    ABCFlowApplication& app_;
};

TEST_F(AddOnSinkTest, RegistrationsMayChangeWhileAnEventIsDelivered) {
    RegisterAll();
    Reregistering handler(App());
    // Takes the place of the fixture's recorder, so nothing is recorded in this test and the
    // handler's own counter is checked instead.
    AddOnSink::SetHandler(&handler);
    ABCFlowChart chart = App().NewChart();
    Host().AddShape("Process", "A", 1, 1);
    ASSERT_TRUE(chart.SaveAs("C:\\users\\Public\\reregister.flo", ABCFlowChart::kFormat70));
    ASSERT_TRUE(chart.SaveAs());
    EXPECT_EQ(handler.saves, 2);
    EXPECT_EQ(AddOnSink::Get()->RegistrationCount(App().GetDispatch()), 40);
    // "shape|" and "Saved|" are six characters each, so the first 12 show the kind and the text
    // set by the handler.
    EXPECT_EQ(Host().Str("ObjectInfo", {1}).substr(0, 12), "shape|Saved|");
}
