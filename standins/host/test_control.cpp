// The test-control interface: acts as a person at the host (draw, select, click, copy, paste,
// delete, open, save, close, menus, quit) and reports the host's state and logs.
#include "standins/host/host_state.h"

#include <cstdio>
#include <cstring>

namespace standin {

namespace {

// Leaves the enclosing function or lambda with the failure code, so it fits only where an HRESULT
// is returned. Success codes other than S_OK pass too. The do-while makes it one statement, as the
// bare if in Member needs, and the commas of a type list are kept together by Want's own
// parentheses.
#define CHECK(expr) do { HRESULT hr_ = (expr); if (FAILED(hr_)) return hr_; } while (0)

// Reads bstrVal without looking at the variant's type, so a Want that names VT_BSTR for this
// argument has to come first.
inline std::string Str(Arg& a) { return ToAnsi(a.v.bstrVal); }

// Puts a newline between lines but none after the last: "a" and "b" give "a\nb", and an empty log
// gives an empty string.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

// Gives kind|text|shape type|symbol id|start uid|end uid|left,top,right,bottom|selected, for
// example "shape|Pay|Process|7|0|0|1,1,2,2|1". Only the numbers go through the fixed buffer; the
// two strings are joined outside it, so their length is not bound by it.
std::string Describe(const HostObject& o) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "|%ld|%ld|%ld|%g,%g,%g,%g|%d", static_cast<long>(o.symbolId),
                  static_cast<long>(o.startUid), static_cast<long>(o.endUid), o.left, o.top, o.right, o.bottom,
                  o.selected ? 1 : 0);
    return (o.type == 0 ? "shape|" : "line|") + o.text + "|" + o.shapeType + buf;
}

// A call on the test control; c is the active chart (none may be).
struct TcCall : Call {
    HostState& h;
    // Taken once, before the member runs: NewChart or ActivateChart may change the host's active
    // chart, but this stays as it was.
    ChartPtr c;
};

// Members are called by name; each one's DISPID is its place in the table, from 1.
struct TcMember {
    const char* name;
    HRESULT (*run)(TcCall&);
    // These bits are tested by TestControl::Member before run is called; 0 means the member makes
    // its own checks.
    unsigned flags = 0;
};
constexpr unsigned kNeedsChart = 1;  // acts on the active chart, so fails without one
constexpr unsigned kAfterQuit = 2;   // the logs of a run stay readable after the host quit

// Takes the uid from the first argument, so check for VT_I4 before calling. Null stands both for
// no active chart and for an unknown uid, which is why the members that use it answer E_INVALIDARG
// in either case.
HostObject* ObjectOf(TcCall& x) {
    return x.c ? x.c->Find(x.args[0].v.lVal) : nullptr;
}

// Lists uids in the order the chart holds its objects. With objects 1, 2 and 3 and only 2
// selected, the result is "1,2,3", or "2" for selectedOnly. A null chart gives an empty string,
// the same as a chart without objects.
std::string Ids(const Chart* c, bool selectedOnly) {
    std::string out;
    if (c)
        for (auto& o : c->objects)
            if (o.selected || !selectedOnly) out += (out.empty() ? "" : ",") + std::to_string(o.uid);
    return out;
}

// Append new members at the end: one put in earlier shifts the DISPID of those after it. A run may
// dereference x.c unchecked only if its entry has kNeedsChart, and may leave out Want only if it
// has kNoArgs. Mostly, a malformed call comes back as a failed HRESULT, while an action the host
// did not carry out comes back as S_OK with False.
const TcMember kMembers[] = {
    {"NewChart", [](TcCall& x) { SetStr(x.r, x.h.NewChart()->fullName); return S_OK; }, kNoArgs},
    {"OpenChart", [](TcCall& x) {  // OpenChart(path[, read-only])
        bool readOnly = false;
        // The argument count picks the form; any count but two is held to the one-argument form.
        if (x.args.size() == 2) {
            CHECK(x.Want({VT_BSTR, VT_BOOL}));
            // VARIANT_TRUE is -1, not 1, so booleans are compared with VARIANT_FALSE.
            readOnly = x.args[1].v.boolVal != VARIANT_FALSE;
        } else {
            CHECK(x.Want({VT_BSTR}));
        }
        SetBool(x.r, x.h.OpenChart(Str(x.args[0]), readOnly) != nullptr);
        return S_OK;
    }},
    {"ActivateChart", [](TcCall& x) {
        CHECK(x.Want({VT_BSTR}));
        ChartPtr to = x.h.ChartByName(Str(x.args[0]));
        if (to) x.h.Activate(to);
        SetBool(x.r, to != nullptr);
        return S_OK;
    }},
    {"SaveChart", [](TcCall& x) {
        const std::string& path = x.c->filePath;
        // A chart with no file path yet gives False here, without a save being tried.
        SetBool(x.r, !path.empty() && x.h.SaveChartAs(x.c, path, FormatForPath(path)));
        return S_OK;
    }, kNeedsChart | kNoArgs},
    {"SaveChartAs", [](TcCall& x) {
        CHECK(x.Want({VT_BSTR}));
        std::string path = Str(x.args[0]);
        SetBool(x.r, x.h.SaveChartAs(x.c, path, FormatForPath(path)));
        return S_OK;
    }, kNeedsChart},
    {"CloseChart", [](TcCall& x) {  // CloseChart([name]): the active chart, or the one of that full name or path
        // The entry has no kNeedsChart because a chart can be closed by name while none is active.
        // Only the form without arguments needs the active chart, so it tests for it here.
        if (x.args.empty()) {
            if (!x.c) return E_FAIL;
            CHECK(x.Want({}));
        } else {
            CHECK(x.Want({VT_BSTR}));
            // Replaces the active chart as the target. An unknown name leaves null, which the next
            // step turns into False.
            x.c = x.h.ChartByName(Str(x.args[0]));
        }
        SetBool(x.r, x.c && x.h.CloseChart(x.c, true));
        return S_OK;
    }},
    {"AddShape", [](TcCall& x) {
        CHECK(x.Want({VT_BSTR, VT_BSTR, VT_R8, VT_R8, VT_R8, VT_R8}));
        Args& a = x.args;
        SetI4(x.r, x.h.AddShape(*x.c, Str(a[0]), Str(a[1]), a[2].v.dblVal, a[3].v.dblVal, a[4].v.dblVal,
                                a[5].v.dblVal));
        return S_OK;
    }, kNeedsChart},
    {"AddLine", [](TcCall& x) {
        CHECK(x.Want({VT_I4, VT_I4, VT_R8, VT_R8, VT_R8, VT_R8}));
        Args& a = x.args;
        // The script gives the two ids first and the coordinates after, but AddLine takes the
        // points first: arguments 1, 2, 0, 0, 3, 1 become the points (0,0) and (3,1), then the ids
        // 1 and 2.
        SetI4(x.r, x.h.AddLine(*x.c, {{a[2].v.dblVal, a[3].v.dblVal}, {a[4].v.dblVal, a[5].v.dblVal}}, a[0].v.lVal,
                               a[1].v.lVal));
        return S_OK;
    }, kNeedsChart},
    {"AttachLine", [](TcCall& x) {
        CHECK(x.Want({VT_I4, VT_I4, VT_I4}));
        SetBool(x.r, x.h.Attach(*x.c, x.args[0].v.lVal, x.args[1].v.lVal, x.args[2].v.lVal));
        return S_OK;
    }, kNeedsChart},
    {"DetachLine", [](TcCall& x) {
        CHECK(x.Want({VT_I4, VT_I4}));
        SetBool(x.r, x.h.Detach(*x.c, x.args[0].v.lVal, x.args[1].v.lVal));
        return S_OK;
    }, kNeedsChart},
    {"Click", [](TcCall& x) {
        CHECK(x.Want({VT_I4}));
        x.h.Click(*x.c, x.args[0].v.lVal);
        return S_OK;
    }, kNeedsChart},
    {"DoubleClick", [](TcCall& x) {
        CHECK(x.Want({VT_I4}));
        x.h.DoubleClick(*x.c, x.args[0].v.lVal);
        return S_OK;
    }, kNeedsChart},
    {"SelectObject", [](TcCall& x) {
        CHECK(x.Want({VT_I4, VT_BOOL}));
        x.h.SetSelected(*x.c, x.args[0].v.lVal, x.args[1].v.boolVal != VARIANT_FALSE);
        return S_OK;
    }, kNeedsChart},
    {"ClearSelection", [](TcCall& x) { x.h.SelectAll(*x.c, false); return S_OK; }, kNeedsChart | kNoArgs},
    {"SelectAll", [](TcCall& x) { x.h.SelectAll(*x.c, true); return S_OK; }, kNeedsChart | kNoArgs},
    {"SetText", [](TcCall& x) {
        CHECK(x.Want({VT_I4, VT_BSTR}));
        SetBool(x.r, x.h.SetText(*x.c, x.args[0].v.lVal, Str(x.args[1])));
        return S_OK;
    }, kNeedsChart},
    {"SetShapeType", [](TcCall& x) {
        CHECK(x.Want({VT_I4, VT_BSTR}));
        SetBool(x.r, x.h.SetShapeType(*x.c, x.args[0].v.lVal, Str(x.args[1])));
        return S_OK;
    }, kNeedsChart},
    {"Copy", [](TcCall& x) { x.h.UserCopy(*x.c); return S_OK; }, kNeedsChart | kNoArgs},
    {"Paste", [](TcCall& x) { SetBool(x.r, x.h.Paste(*x.c)); return S_OK; }, kNeedsChart | kNoArgs},
    {"Delete", [](TcCall& x) { SetBool(x.r, x.h.DeleteSelection(*x.c, true)); return S_OK; },
     kNeedsChart | kNoArgs},
    {"ChooseMenuItem", [](TcCall& x) {
        CHECK(x.Want({VT_BSTR}));
        SetBool(x.r, x.h.ChooseMenuItem(Str(x.args[0])));
        return S_OK;
    }},
    {"OpenMenu", [](TcCall& x) {
        CHECK(x.Want({VT_BSTR}));
        SetBool(x.r, x.h.OpenMenu(Str(x.args[0])));
        return S_OK;
    }},
    {"HoverMenuItem", [](TcCall& x) {
        CHECK(x.Want({VT_BSTR}));
        SetBool(x.r, x.h.HoverMenuItem(Str(x.args[0])));
        return S_OK;
    }},
    {"Quit", [](TcCall& x) { x.h.UserQuit(); return S_OK; }, kNoArgs},
    {"Objects", [](TcCall& x) { SetStr(x.r, Ids(x.c.get(), false)); return S_OK; }, kNoArgs},
    {"ObjectInfo", [](TcCall& x) {
        CHECK(x.Want({VT_I4}));
        HostObject* o = ObjectOf(x);
        if (!o) return E_INVALIDARG;
        SetStr(x.r, Describe(*o));
        return S_OK;
    }},
    {"SymbolId", [](TcCall& x) {
        CHECK(x.Want({VT_I4}));
        HostObject* o = ObjectOf(x);
        if (!o) return E_INVALIDARG;
        SetI4(x.r, o->symbolId);
        return S_OK;
    }},
    {"Selection", [](TcCall& x) { SetStr(x.r, Ids(x.c.get(), true)); return S_OK; }, kNoArgs},
    {"IsSaved", [](TcCall& x) { SetBool(x.r, x.c && x.c->saved); return S_OK; }, kNoArgs},
    {"StatusText", [](TcCall& x) { SetStr(x.r, x.h.status); return S_OK; }, kNoArgs},
    {"Caption", [](TcCall& x) { SetStr(x.r, x.h.caption); return S_OK; }, kNoArgs},
    {"MenuBar", [](TcCall& x) { SetStr(x.r, x.h.DescribeMenuBar()); return S_OK; }, kNoArgs},
    {"EventLog", [](TcCall& x) { SetStr(x.r, Join(x.h.EventLog())); return S_OK; }, kAfterQuit | kNoArgs},
    {"CallLog", [](TcCall& x) { SetStr(x.r, Join(x.h.CallLog())); return S_OK; }, kAfterQuit | kNoArgs},
    {"MessageLog", [](TcCall& x) { SetStr(x.r, Join(x.h.MessageLog())); return S_OK; }, kAfterQuit | kNoArgs},
    {"ClearLogs", [](TcCall& x) {
        x.h.EventLog().clear();
        x.h.CallLog().clear();
        x.h.MessageLog().clear();
        return S_OK;
    }, kAfterQuit | kNoArgs},
    {"PushAnswer", [](TcCall& x) {
        CHECK(x.Want({VT_I4}));
        x.h.PushAnswer(x.args[0].v.lVal);
        return S_OK;
    }},
    {"ActiveChart", [](TcCall& x) { SetStr(x.r, x.c ? x.c->fullName : std::string()); return S_OK; }, kNoArgs},
    {"ChartCount", [](TcCall& x) { SetI4(x.r, static_cast<LONG>(x.h.Charts().size())); return S_OK; }, kNoArgs},
    {"IsVisible", [](TcCall& x) { SetBool(x.r, IsWindowVisible(x.h.MainWnd()) != FALSE); return S_OK; }, kNoArgs},
    {"ChartId", [](TcCall& x) { SetStr(x.r, x.c ? x.c->chartId : std::string()); return S_OK; }, kNoArgs},
    {"SetMetricUnits", [](TcCall& x) {
        CHECK(x.Want({VT_BOOL}));
        x.h.metricUnits = x.args[0].v.boolVal != VARIANT_FALSE;
        return S_OK;
    }},
    {"IsBusy", [](TcCall& x) { SetBool(x.r, x.h.busy); return S_OK; }, kNoArgs},
    {"StartupFlag", [](TcCall& x) { SetBool(x.r, x.h.startupFlag); return S_OK; }, kNoArgs},
    {"Redraw", [](TcCall& x) {  // lets the windows paint, for a person watching or a screenshot
        MSG msg;
        // PeekMessage does not wait, so the loop ends once the queue is empty. The null window
        // takes in messages for every window of this thread, so handlers other than painting can
        // run here as well.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Sends WM_PAINT straight to the main window if part of it is still invalid, without going
        // through the queue.
        if (x.h.MainWnd()) UpdateWindow(x.h.MainWnd());
        return S_OK;
    }, kNoArgs},
    {"FailNext", [](TcCall& x) {
        CHECK(x.Want({VT_BSTR}));
        const std::string what = Str(x.args[0]);
        // These names are compared with their case, unlike member names. 0 stands for an unknown
        // name, so each kFail value must be nonzero.
        const int which = what == "SaveAs" ? HostState::kFailSaveAs
                          : what == "CopySelection" ? HostState::kFailCopySelection
                          : what == "OpenChart" ? HostState::kFailOpenChart
                          : what == "Close" ? HostState::kFailClose : 0;
        if (!which) return E_INVALIDARG;
        // Or-ed in, so failures of different kinds can be pending together: "SaveAs" and then
        // "Close" arms both.
        x.h.failNext |= which;
        return S_OK;
    }},
    {"DelayNextSavedEvent", [](TcCall& x) {
        CHECK(x.Want({VT_I4}));
        x.h.nextSavedEventDelay = x.args[0].v.lVal;
        return S_OK;
    }},
    {"CloseAll", [](TcCall& x) { x.h.CloseAll(); return S_OK; }, kNoArgs},
    {"Cut", [](TcCall& x) { x.h.Cut(*x.c); return S_OK; }, kNeedsChart | kNoArgs},
    {"LineInfo", [](TcCall& x) {
        CHECK(x.Want({VT_I4}));
        HostObject* o = ObjectOf(x);
        // Type 1 is a line; a shape's uid is refused just like an unknown one.
        if (!o || o->type != 1) return E_INVALIDARG;
        // Five ints of at most 11 characters, five bars and the terminator need 61 bytes. The
        // buffer is then used again for one point at a time, so the number of points is not
        // limited by it.
        char buf[64];
        std::snprintf(buf, sizeof buf, "%d|%d|%d|%d|%d|", o->pattern, o->endArrow, o->startArrow, o->weight,
                      o->color);
        std::string out = buf;
        for (size_t i = 0; i < o->points.size(); ++i) {
            // The separator goes before each point but the first: (1,1) and (2,1) end the text
            // with "1,1;2,1". A line without points ends at the last bar.
            std::snprintf(buf, sizeof buf, "%s%g,%g", i ? ";" : "", o->points[i].first, o->points[i].second);
            out += buf;
        }
        SetStr(x.r, out);
        return S_OK;
    }},
    {"ChartState", [](TcCall& x) {
        if (!x.c) return E_FAIL;
        const Chart& c = *x.c;
        char buf[96];
        std::snprintf(buf, sizeof buf, "saved=%d locked=%d readonly=%d drawmode=%d", c.saved ? 1 : 0,
                      c.locked ? 1 : 0, c.readOnly ? 1 : 0, c.drawMode);
        SetStr(x.r, buf);
        return S_OK;
    }, kNoArgs},
    {"PopupMenu", [](TcCall& x) {
        CHECK(x.Want({VT_I4}));
        SetStr(x.r, x.h.DescribePopup(x.args[0].v.lVal));
        return S_OK;
    }},
    {"Registrations", [](TcCall& x) { SetStr(x.r, x.h.DescribeRegistrations()); return S_OK; }, kNoArgs},
    {"ShowMenu", [](TcCall& x) {
        CHECK(x.Want({VT_BSTR}));
        SetBool(x.r, x.h.ShowMenu(Str(x.args[0])));
        return S_OK;
    }},
    {"CloseMenus", [](TcCall& x) { x.h.CloseMenus(); return S_OK; }, kNoArgs},
    {"SetWindowMenu", [](TcCall& x) {
        CHECK(x.Want({VT_I4}));
        const LONG rule = x.args[0].v.lVal;
        // Checked while still a LONG, before the cast. The test relies on kWindowMenuAlways being
        // the lowest rule and kWindowMenuNever the highest.
        if (rule < HostState::kWindowMenuAlways || rule > HostState::kWindowMenuNever) return E_INVALIDARG;
        x.h.SetWindowMenuRule(static_cast<int>(rule));
        return S_OK;
    }},
    {"OpenInBackground", [](TcCall& x) {
        CHECK(x.Want({VT_BSTR}));
        // The last false keeps the active chart in front. A chart that is already open also counts
        // as success and stays where it is.
        SetBool(x.r, x.h.OpenChart(Str(x.args[0]), false, false) != nullptr);
        return S_OK;
    }},
};
constexpr DISPID kMemberCount = static_cast<DISPID>(sizeof kMembers / sizeof kMembers[0]);

class TestControl : public DispBase {
protected:
    const char* KindName() const override { return "TestControl"; }
    bool Lenient() const override { return true; }
    bool Logged() const override { return false; }
    // Ignores case, so "newchart" finds NewChart and gives 1. The scan is linear and the first
    // match wins.
    DISPID IdOfName(const std::string& name) override {
        for (DISPID id = 1; id <= kMemberCount; ++id)
            if (lstrcmpiA(kMembers[id - 1].name, name.c_str()) == 0) return id;
        return DISPID_UNKNOWN;
    }
    // The order of the checks decides which error a caller sees: host state, then member, then
    // chart, then arguments. A call with wrong arguments and no active chart therefore gets E_FAIL
    // when the member needs a chart.
    HRESULT Member(DISPID id, Kind kind, Args& args, VARIANT* r) override {
        const TcMember* m = id >= 1 && id <= kMemberCount ? &kMembers[id - 1] : nullptr;
        HostState& h = Host();
        // After the quit an unknown id also gets E_UNEXPECTED; DISP_E_MEMBERNOTFOUND is given only
        // while the host runs. The test of m must stay ahead of its flags, since m is null for
        // such an id.
        if (!h.Running() && !(m && m->flags & kAfterQuit)) return E_UNEXPECTED;
        // Set ahead of the member check, so even a call with an unknown id marks the host as
        // scripted.
        h.SetScripted(true);
        if (!m) return DISP_E_MEMBERNOTFOUND;
        TcCall call{{*this, kind, args, r}, h, h.Active()};
        if (m->flags & kNeedsChart && !call.c) return E_FAIL;
        if (m->flags & kNoArgs) CHECK(Want(args, {}));
        return m->run(call);
    }
};

}  // namespace

// Each call makes a new object, but the class adds no fields of its own: its members work on the
// one state from Host(), so two controls see the same charts and logs.
IDispatch* MakeTestControl() { return new TestControl(); }

}  // namespace standin
