// The test-control interface: acts as a person at the host (draw, select, click, copy, paste,
// delete, open, save, close, menus, quit) and reports the host's state and logs.
#include "standins/host/host_state.h"

#include <cstdio>
#include <cstring>

namespace standin {

namespace {

#define CHECK(expr) do { HRESULT hr_ = (expr); if (FAILED(hr_)) return hr_; } while (0)

enum : DISPID {
    tcNewChart = 1, tcOpenChart, tcActivateChart, tcSaveChart, tcSaveChartAs, tcCloseChart, tcAddShape, tcAddLine,
    tcAttachLine, tcDetachLine, tcClick, tcDoubleClick, tcSelectObject, tcClearSelection, tcSelectAll, tcSetText,
    tcSetShapeType, tcCopy, tcPaste, tcDelete, tcChooseMenuItem, tcOpenMenu, tcHoverMenuItem, tcQuit, tcObjects,
    tcObjectInfo, tcSymbolId, tcSelection, tcIsSaved, tcStatusText, tcCaption, tcMenuBar, tcEventLog, tcCallLog,
    tcMessageLog, tcClearLogs, tcPushAnswer, tcActiveChart, tcChartCount, tcIsVisible, tcChartId, tcSetMetricUnits,
    tcIsBusy, tcStartupFlag, tcRedraw, tcFailNext, tcDelayNextSavedEvent, tcCloseAll, tcCut, tcLineInfo,
    tcChartState, tcPopupMenu, tcRegistrations, tcShowMenu, tcCloseMenus,
    tcSetWindowMenu, tcOpenInBackground
};

const struct { const char* name; DISPID id; } kNames[] = {
    {"NewChart", tcNewChart}, {"OpenChart", tcOpenChart}, {"ActivateChart", tcActivateChart},
    {"SaveChart", tcSaveChart}, {"SaveChartAs", tcSaveChartAs}, {"CloseChart", tcCloseChart},
    {"AddShape", tcAddShape}, {"AddLine", tcAddLine}, {"AttachLine", tcAttachLine}, {"DetachLine", tcDetachLine},
    {"Click", tcClick}, {"DoubleClick", tcDoubleClick}, {"SelectObject", tcSelectObject},
    {"ClearSelection", tcClearSelection}, {"SelectAll", tcSelectAll}, {"SetText", tcSetText},
    {"SetShapeType", tcSetShapeType}, {"Copy", tcCopy}, {"Paste", tcPaste}, {"Delete", tcDelete},
    {"ChooseMenuItem", tcChooseMenuItem}, {"OpenMenu", tcOpenMenu}, {"HoverMenuItem", tcHoverMenuItem},
    {"Quit", tcQuit}, {"Objects", tcObjects}, {"ObjectInfo", tcObjectInfo}, {"SymbolId", tcSymbolId},
    {"Selection", tcSelection}, {"IsSaved", tcIsSaved}, {"StatusText", tcStatusText}, {"Caption", tcCaption},
    {"MenuBar", tcMenuBar}, {"EventLog", tcEventLog}, {"CallLog", tcCallLog}, {"MessageLog", tcMessageLog},
    {"ClearLogs", tcClearLogs}, {"PushAnswer", tcPushAnswer}, {"ActiveChart", tcActiveChart},
    {"ChartCount", tcChartCount}, {"IsVisible", tcIsVisible}, {"ChartId", tcChartId},
    {"SetMetricUnits", tcSetMetricUnits}, {"IsBusy", tcIsBusy}, {"StartupFlag", tcStartupFlag},
    {"Redraw", tcRedraw}, {"FailNext", tcFailNext}, {"DelayNextSavedEvent", tcDelayNextSavedEvent},
    {"CloseAll", tcCloseAll}, {"Cut", tcCut}, {"LineInfo", tcLineInfo}, {"ChartState", tcChartState},
    {"PopupMenu", tcPopupMenu}, {"Registrations", tcRegistrations},
    {"ShowMenu", tcShowMenu}, {"CloseMenus", tcCloseMenus}, {"SetWindowMenu", tcSetWindowMenu},
    {"OpenInBackground", tcOpenInBackground},
};

inline std::string Str(Arg& a) { return ToAnsi(a.v.bstrVal); }

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

std::string Describe(const HostObject& o) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "|%ld|%ld|%ld|%g,%g,%g,%g|%d", static_cast<long>(o.symbolId),
                  static_cast<long>(o.startUid), static_cast<long>(o.endUid), o.left, o.top, o.right, o.bottom,
                  o.selected ? 1 : 0);
    return (o.type == 0 ? "shape|" : "line|") + o.text + "|" + o.shapeType + buf;
}

class TestControl : public DispBase {
protected:
    const char* KindName() const override { return "TestControl"; }
    bool Lenient() const override { return true; }
    bool Logged() const override { return false; }
    DISPID IdOfName(const std::string& name) override {
        for (auto& n : kNames)
            if (lstrcmpiA(n.name, name.c_str()) == 0) return n.id;
        return DISPID_UNKNOWN;
    }
    HRESULT Member(DISPID id, Kind, Args& args, VARIANT* r) override {
        HostState& h = Host();
        // The logs of a run stay readable after the host quit, until the next ClearLogs.
        const bool log = id == tcEventLog || id == tcCallLog || id == tcMessageLog || id == tcClearLogs;
        if (!h.Running() && !log) return E_UNEXPECTED;
        h.SetScripted(true);
        ChartPtr c = h.Active();
        // A close that names its chart needs no active one.
        bool needsChart = ((id >= tcSaveChart && id <= tcDelete) || id == tcCut) && !(id == tcCloseChart && !args.empty());
        if (needsChart && !c) return E_FAIL;
        switch (id) {
        case tcNewChart:
            CHECK(Want(args, {}));
            SetStr(r, h.NewChart()->fullName);
            return S_OK;
        case tcOpenChart: {
            // OpenChart(path[, read-only])
            bool readOnly = false;
            if (args.size() == 2) {
                CHECK(Want(args, {VT_BSTR, VT_BOOL}));
                readOnly = args[1].v.boolVal != VARIANT_FALSE;
            } else {
                CHECK(Want(args, {VT_BSTR}));
            }
            SetBool(r, h.OpenChart(Str(args[0]), readOnly) != nullptr);
            return S_OK;
        }
        case tcOpenInBackground:
            CHECK(Want(args, {VT_BSTR}));
            SetBool(r, h.OpenChart(Str(args[0]), false, false) != nullptr);
            return S_OK;
        case tcActivateChart: {
            CHECK(Want(args, {VT_BSTR}));
            ChartPtr to = h.ChartByName(Str(args[0]));
            if (to) h.Activate(to);
            SetBool(r, to != nullptr);
            return S_OK;
        }
        case tcSaveChart:
            CHECK(Want(args, {}));
            SetBool(r, !c->filePath.empty() && h.SaveChartAs(c, c->filePath, FormatForPath(c->filePath)));
            return S_OK;
        case tcSaveChartAs: {
            CHECK(Want(args, {VT_BSTR}));
            std::string path = Str(args[0]);
            SetBool(r, h.SaveChartAs(c, path, FormatForPath(path)));
            return S_OK;
        }
        case tcCloseChart: {
            // CloseChart([name]): the active chart, or the one of that full name or path.
            if (!args.empty()) {
                CHECK(Want(args, {VT_BSTR}));
                c = h.ChartByName(Str(args[0]));
            } else {
                CHECK(Want(args, {}));
            }
            SetBool(r, c && h.CloseChart(c, true));
            return S_OK;
        }
        case tcAddShape:
            CHECK(Want(args, {VT_BSTR, VT_BSTR, VT_R8, VT_R8, VT_R8, VT_R8}));
            SetI4(r, h.AddShape(*c, Str(args[0]), Str(args[1]), args[2].v.dblVal, args[3].v.dblVal, args[4].v.dblVal,
                                args[5].v.dblVal));
            return S_OK;
        case tcAddLine:
            CHECK(Want(args, {VT_I4, VT_I4, VT_R8, VT_R8, VT_R8, VT_R8}));
            SetI4(r, h.AddLine(*c, {{args[2].v.dblVal, args[3].v.dblVal}, {args[4].v.dblVal, args[5].v.dblVal}},
                               args[0].v.lVal, args[1].v.lVal));
            return S_OK;
        case tcAttachLine:
            CHECK(Want(args, {VT_I4, VT_I4, VT_I4}));
            SetBool(r, h.Attach(*c, args[0].v.lVal, args[1].v.lVal, args[2].v.lVal));
            return S_OK;
        case tcDetachLine:
            CHECK(Want(args, {VT_I4, VT_I4}));
            SetBool(r, h.Detach(*c, args[0].v.lVal, args[1].v.lVal));
            return S_OK;
        case tcClick: case tcDoubleClick:
            CHECK(Want(args, {VT_I4}));
            if (id == tcClick) h.Click(*c, args[0].v.lVal);
            else h.DoubleClick(*c, args[0].v.lVal);
            return S_OK;
        case tcSelectObject:
            CHECK(Want(args, {VT_I4, VT_BOOL}));
            h.SetSelected(*c, args[0].v.lVal, args[1].v.boolVal != VARIANT_FALSE);
            return S_OK;
        case tcClearSelection: case tcSelectAll:
            CHECK(Want(args, {}));
            h.SelectAll(*c, id == tcSelectAll);
            return S_OK;
        case tcSetText:
            CHECK(Want(args, {VT_I4, VT_BSTR}));
            SetBool(r, h.SetText(*c, args[0].v.lVal, Str(args[1])));
            return S_OK;
        case tcSetShapeType:
            CHECK(Want(args, {VT_I4, VT_BSTR}));
            SetBool(r, h.SetShapeType(*c, args[0].v.lVal, Str(args[1])));
            return S_OK;
        case tcCopy:
            CHECK(Want(args, {}));
            h.UserCopy(*c);
            return S_OK;
        case tcPaste:
            CHECK(Want(args, {}));
            SetBool(r, h.Paste(*c));
            return S_OK;
        case tcDelete:
            CHECK(Want(args, {}));
            SetBool(r, h.DeleteSelection(*c, true));
            return S_OK;
        case tcCut:
            CHECK(Want(args, {}));
            h.Cut(*c);
            return S_OK;
        case tcCloseAll:
            CHECK(Want(args, {}));
            h.CloseAll();
            return S_OK;
        case tcFailNext: {
            CHECK(Want(args, {VT_BSTR}));
            const std::string what = Str(args[0]);
            const int which = what == "SaveAs" ? HostState::kFailSaveAs
                              : what == "CopySelection" ? HostState::kFailCopySelection
                              : what == "OpenChart" ? HostState::kFailOpenChart
                              : what == "Close" ? HostState::kFailClose : 0;
            if (!which) return E_INVALIDARG;
            h.failNext |= which;
            return S_OK;
        }
        case tcDelayNextSavedEvent:
            CHECK(Want(args, {VT_I4}));
            h.nextSavedEventDelay = args[0].v.lVal;
            return S_OK;
        case tcLineInfo: {
            CHECK(Want(args, {VT_I4}));
            HostObject* o = c ? c->Find(args[0].v.lVal) : nullptr;
            if (!o || o->type != 1) return E_INVALIDARG;
            char buf[64];
            std::snprintf(buf, sizeof buf, "%d|%d|%d|%d|%d|", o->pattern, o->endArrow, o->startArrow, o->weight,
                          o->color);
            std::string out = buf;
            for (size_t i = 0; i < o->points.size(); ++i) {
                std::snprintf(buf, sizeof buf, "%s%g,%g", i ? ";" : "", o->points[i].first, o->points[i].second);
                out += buf;
            }
            SetStr(r, out);
            return S_OK;
        }
        case tcChartState: {
            CHECK(Want(args, {}));
            if (!c) return E_FAIL;
            char buf[96];
            std::snprintf(buf, sizeof buf, "saved=%d locked=%d readonly=%d drawmode=%d", c->saved ? 1 : 0,
                          c->locked ? 1 : 0, c->readOnly ? 1 : 0, c->drawMode);
            SetStr(r, buf);
            return S_OK;
        }
        case tcShowMenu:
            CHECK(Want(args, {VT_BSTR}));
            SetBool(r, h.ShowMenu(Str(args[0])));
            return S_OK;
        case tcCloseMenus:
            CHECK(Want(args, {}));
            h.CloseMenus();
            return S_OK;
        case tcPopupMenu:
            CHECK(Want(args, {VT_I4}));
            SetStr(r, h.DescribePopup(args[0].v.lVal));
            return S_OK;
        case tcChooseMenuItem: case tcOpenMenu: case tcHoverMenuItem: {
            CHECK(Want(args, {VT_BSTR}));
            std::string t = Str(args[0]);
            SetBool(r, id == tcChooseMenuItem ? h.ChooseMenuItem(t) : id == tcOpenMenu ? h.OpenMenu(t)
                                                                                       : h.HoverMenuItem(t));
            return S_OK;
        }
        case tcQuit:
            CHECK(Want(args, {}));
            h.UserQuit();
            return S_OK;
        case tcObjects: {
            CHECK(Want(args, {}));
            std::string out;
            if (c)
                for (auto& o : c->objects) out += (out.empty() ? "" : ",") + std::to_string(o.uid);
            SetStr(r, out);
            return S_OK;
        }
        case tcObjectInfo: case tcSymbolId: {
            CHECK(Want(args, {VT_I4}));
            HostObject* o = c ? c->Find(args[0].v.lVal) : nullptr;
            if (!o) return E_INVALIDARG;
            if (id == tcSymbolId) SetI4(r, o->symbolId);
            else SetStr(r, Describe(*o));
            return S_OK;
        }
        case tcSelection: {
            CHECK(Want(args, {}));
            std::string out;
            if (c)
                for (auto& o : c->objects)
                    if (o.selected) out += (out.empty() ? "" : ",") + std::to_string(o.uid);
            SetStr(r, out);
            return S_OK;
        }
        case tcIsSaved:
            CHECK(Want(args, {}));
            SetBool(r, c && c->saved);
            return S_OK;
        case tcStatusText: CHECK(Want(args, {})); SetStr(r, h.status); return S_OK;
        case tcCaption: CHECK(Want(args, {})); SetStr(r, h.caption); return S_OK;
        case tcMenuBar: CHECK(Want(args, {})); SetStr(r, h.DescribeMenuBar()); return S_OK;
        case tcEventLog: CHECK(Want(args, {})); SetStr(r, Join(h.EventLog())); return S_OK;
        case tcCallLog: CHECK(Want(args, {})); SetStr(r, Join(h.CallLog())); return S_OK;
        case tcMessageLog: CHECK(Want(args, {})); SetStr(r, Join(h.MessageLog())); return S_OK;
        case tcClearLogs:
            CHECK(Want(args, {}));
            h.EventLog().clear();
            h.CallLog().clear();
            h.MessageLog().clear();
            return S_OK;
        case tcPushAnswer:
            CHECK(Want(args, {VT_I4}));
            h.PushAnswer(args[0].v.lVal);
            return S_OK;
        case tcActiveChart: CHECK(Want(args, {})); SetStr(r, c ? c->fullName : std::string()); return S_OK;
        case tcChartCount: CHECK(Want(args, {})); SetI4(r, static_cast<LONG>(h.Charts().size())); return S_OK;
        case tcIsVisible: CHECK(Want(args, {})); SetBool(r, IsWindowVisible(h.MainWnd()) != FALSE); return S_OK;
        case tcChartId: CHECK(Want(args, {})); SetStr(r, c ? c->chartId : std::string()); return S_OK;
        case tcSetWindowMenu:
            CHECK(Want(args, {VT_I4}));
            if (args[0].v.lVal < HostState::kWindowMenuAlways || args[0].v.lVal > HostState::kWindowMenuNever)
                return E_INVALIDARG;
            h.SetWindowMenuRule(static_cast<int>(args[0].v.lVal));
            return S_OK;
        case tcSetMetricUnits:
            CHECK(Want(args, {VT_BOOL}));
            h.metricUnits = args[0].v.boolVal != VARIANT_FALSE;
            return S_OK;
        case tcIsBusy: CHECK(Want(args, {})); SetBool(r, h.busy); return S_OK;
        case tcRegistrations: CHECK(Want(args, {})); SetStr(r, h.DescribeRegistrations()); return S_OK;
        case tcStartupFlag: CHECK(Want(args, {})); SetBool(r, h.startupFlag); return S_OK;
        case tcRedraw: {
            CHECK(Want(args, {}));
            // Lets the windows paint, for a person watching or a screenshot.
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            if (h.MainWnd()) UpdateWindow(h.MainWnd());
            return S_OK;
        }
        }
        return DISP_E_MEMBERNOTFOUND;
    }
};

}  // namespace

IDispatch* MakeTestControl() { return new TestControl(); }

}  // namespace standin
