// The host's automation objects below the application: chart, objects, object, line, shape type,
// options, menu and menu item, each answering exactly its DISPIDs, call kinds and argument types.
#include "standins/host/host_state.h"

namespace standin {

namespace {

// Leaves the enclosing function with the failing HRESULT. The expression is evaluated once, which
// matters because Want may convert arguments as it checks them.
#define CHECK(expr) do { HRESULT hr_ = (expr); if (FAILED(hr_)) return hr_; } while (0)
// Relies on a variable called kind in the calling function. A known DISPID used with the wrong
// call kind gets the same error as an unknown one.
#define KIND(k) do { if (kind != (k)) return DISP_E_MEMBERNOTFOUND; } while (0)

// Reads the union without looking at vt, so call it only after the argument has been checked as
// VT_BSTR. Bool likewise needs VT_BOOL first.
inline std::string Str(Arg& a) { return ToAnsi(a.v.bstrVal); }
inline bool Bool(Arg& a) { return a.v.boolVal != VARIANT_FALSE; }

// Holds its own copy of the name, so it still answers after the shape or its chart is gone, and
// does not follow later changes to the shape.
class ShapeTypeDisp : public DispBase {
public:
    explicit ShapeTypeDisp(std::string name) : name_(std::move(name)) {}
protected:
    const char* KindName() const override { return "ShapeType"; }
    HRESULT Member(DISPID id, Kind kind, Args& args, VARIANT* r) override {
        if (id != 23) return DISP_E_MEMBERNOTFOUND;
        KIND(Kind::Get);
        CHECK(Want(args, {}));
        SetStr(r, name_);
        return S_OK;
    }
private:
    std::string name_;
};

class OptionsDisp : public DispBase {
protected:
    const char* KindName() const override { return "Options"; }
    HRESULT Member(DISPID id, Kind kind, Args& args, VARIANT* r) override {
        if (id != 13) return DISP_E_MEMBERNOTFOUND;
        KIND(Kind::Get);
        CHECK(Want(args, {}));
        // Read from the host on each call, so an options object kept by a client follows a changed
        // setting.
        SetI2(r, Host().metricUnits ? 1 : 0);
        return S_OK;
    }
};

// Base of the objects that belong to one chart; the chart may close while they live.
class InChart : public DispBase {
public:
    InChart(const ChartPtr& c, LONG uid) : chart_(c), uid_(uid) {}
protected:
    // Looks the object up again by uid each time, because it may have been deleted since the last
    // call. The result is a plain pointer that does not keep the chart alive, so use it within one
    // call and never store it.
    HostObject* Obj() {
        ChartPtr c = chart_.lock();
        return c ? c->Find(uid_) : nullptr;
    }
    // A weak reference, so that a client holding on to an automation object does not keep a closed
    // chart in memory.
    std::weak_ptr<Chart> chart_;
    LONG uid_;
};

// The five style members differ only in the field they write, so the switch just picks the field
// and the shared code at the end checks and stores the value. The other members return from inside
// the switch.
class LineDisp : public InChart {
public:
    using InChart::InChart;
protected:
    const char* KindName() const override { return "Line"; }
    HRESULT Member(DISPID id, Kind kind, Args& args, VARIANT* r) override {
        HostObject* o = Obj();
        // Type 1 is a line and type 0 a shape. A line that has been deleted, or whose chart is
        // gone, fails here for all members.
        if (!o || o->type != 1) return E_FAIL;
        ChartPtr c = chart_.lock();
        short* style = nullptr;
        switch (id) {
        case 5: style = &o->endArrow; break;
        case 11: style = &o->startArrow; break;
        case 15: style = &o->pattern; break;
        case 16: style = &o->weight; break;
        case 28: style = &o->color; break;
        case 6:
        case 9: {
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            // A uid of zero means that this end is attached to nothing; the caller then gets a
            // null object and success, not an error.
            LONG end = id == 6 ? o->endUid : o->startUid;
            SetDisp(r, end ? MakeObjectDisp(c, end) : nullptr);
            return S_OK;
        }
        case 24:
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            SetI2(r, static_cast<short>(o->points.size()));
            return S_OK;
        case 25:
        case 26: {
            KIND(Kind::Method);
            CHECK(Want(args, {VT_I2}));
            short n = args[0].v.iVal;
            // Point numbers start at 1. With three points, 1 to 3 are accepted and n = 2 reads
            // points[1].
            if (n < 1 || n > static_cast<short>(o->points.size())) return DISP_E_BADINDEX;
            SetR8(r, id == 25 ? o->points[n - 1].first : o->points[n - 1].second);
            return S_OK;
        }
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
        // Only the style members reach this point, with style set. They can be written but not
        // read, and Changed is called even when the new value equals the old one.
        KIND(Kind::Put);
        CHECK(Want(args, {VT_I2}));
        *style = args[0].v.iVal;
        Host().Changed(*c);
        return S_OK;
    }
};

class ObjectDisp : public InChart {
public:
    ObjectDisp(const ChartPtr& c, LONG uid) : InChart(c, uid) {
        // The kind is noted while the object still exists, so that it can be told after deletion.
        // It stays -1 if the uid was not found at construction.
        if (HostObject* o = Obj()) type_ = static_cast<short>(o->type);
    }
protected:
    const char* KindName() const override { return "Object"; }
    HRESULT Member(DISPID id, Kind kind, Args& args, VARIANT* r) override {
        HostObject* o = Obj();
        // Answered before the null check below, because the whole point is to report False for a
        // deleted object and not an error.
        if (id == 24) {
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            SetBool(r, o != nullptr);
            return S_OK;
        }
        // A deleted object still tells its id and kind, as the delete events need them.
        if (id == 23 || id == 22) {
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            if (id == 23) SetI4(r, uid_);
            else SetI2(r, type_);
            return S_OK;
        }
        // From here on the members need the live object, so the order of the checks matters:
        // moving this up would break the three members above.
        if (!o) return E_FAIL;
        ChartPtr c = chart_.lock();
        switch (id) {
        case 2: case 9: case 13: case 21:
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            SetR8(r, id == 2 ? o->bottom : id == 9 ? o->left : id == 13 ? o->right : o->top);
            return S_OK;
        case 10:
        case 29:
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            // Both ids give the same answer: a line view of this object, or a null object when it
            // is a shape.
            SetDisp(r, o->type == 1 ? new LineDisp(c, uid_) : nullptr);
            return S_OK;
        case 14:
            // Members that can be read and written handle the get first. KIND then rejects
            // anything but a put, and the put has its own argument check.
            if (kind == Kind::Get) {
                CHECK(Want(args, {}));
                SetBool(r, o->selected);
                return S_OK;
            }
            KIND(Kind::Put);
            CHECK(Want(args, {VT_BOOL}));
            // Reading uses the field directly, but a change goes through the host, by uid.
            Host().SetSelected(*c, uid_, Bool(args[0]));
            return S_OK;
        case 15:
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            SetDisp(r, o->type == 0 ? new ShapeTypeDisp(o->shapeType) : nullptr);
            return S_OK;
        case 17:
            if (kind == Kind::Get) {
                CHECK(Want(args, {}));
                SetStr(r, o->text);
                return S_OK;
            }
            KIND(Kind::Put);
            CHECK(Want(args, {VT_BSTR}));
            // Setting the text it already has is not a change, so the host is not told. The symbol
            // id below is handled the same way.
            if (o->text != Str(args[0])) {
                o->text = Str(args[0]);
                Host().Changed(*c);
            }
            return S_OK;
        case 38:
            if (kind == Kind::Get) {
                CHECK(Want(args, {}));
                SetI4(r, o->symbolId);
                return S_OK;
            }
            KIND(Kind::Put);
            CHECK(Want(args, {VT_I4}));
            if (o->symbolId != args[0].v.lVal) {
                o->symbolId = args[0].v.lVal;
                Host().Changed(*c);
            }
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
private:
    short type_ = -1;
};

// A walk through a chart's objects with one cursor, pos_, shared by the four stepping members.
// Mixing them goes on from the same place and does not start separate walks. Each read of the
// chart's Objects member creates a new instance with its own cursor at the start.
class ObjectsDisp : public DispBase {
public:
    explicit ObjectsDisp(const ChartPtr& c) : chart_(c) {}
protected:
    const char* KindName() const override { return "Objects"; }
    HRESULT Member(DISPID id, Kind kind, Args& args, VARIANT* r) override {
        ChartPtr c = chart_.lock();
        if (!c) return E_FAIL;
        switch (id) {
        case 2:
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            SetI4(r, static_cast<LONG>(c->objects.size()));
            return S_OK;
        case 5: case 8: case 9: case 10: {
            KIND(Kind::Method);
            CHECK(Want(args, {}));
            // The cursor moves past skipped objects too. For shape, line, shape, id 8 returns the
            // line and leaves pos_ at 2; the next such call passes over the last shape and returns
            // a null object.
            while (pos_ < c->objects.size()) {
                HostObject& o = c->objects[pos_++];
                if ((id == 8 && o.type != 1) || (id == 9 && o.type != 0) || (id == 10 && !o.selected)) continue;
                SetDisp(r, MakeObjectDisp(c, o.uid));
                return S_OK;
            }
            SetDisp(r, nullptr);
            return S_OK;
        }
        case 13:
            KIND(Kind::Method);
            CHECK(Want(args, {VT_I4}));
            // An unknown uid gives a null object and success, so the caller has to test the
            // result.
            SetDisp(r, c->Find(args[0].v.lVal) ? MakeObjectDisp(c, args[0].v.lVal) : nullptr);
            return S_OK;
        case 14:
            KIND(Kind::Method);
            CHECK(Want(args, {}));
            // The only way to start again: once the walk has reached the end, the stepping members
            // stay there.
            pos_ = 0;
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
private:
    std::weak_ptr<Chart> chart_;
    size_t pos_ = 0;
};

// A call on a chart object; c is the chart, still open unless the member answers for a closed one.
struct ChartCall : Call {
    HostState& h;
    // A strong reference for the length of the call, so the chart outlives even a member that
    // closes it.
    ChartPtr c;
};
// An object-specific flag, kept below kNoArgs so that both fit in the same flags word.
constexpr unsigned kEvenClosed = 1;

// Each row gives the DISPID, the accepted call kinds, the function and the flags. With kNoArgs,
// RunMember has already refused arguments. Without it, the function must call Want or check the
// arguments itself before reading them, and a member with both get and put does so for each kind.
const MemberRow<ChartCall> kChartMembers[] = {
    {54, kGet, [](ChartCall& x) {  // Valid
        // The null test comes first, as this row also runs for charts that are gone. A chart still
        // held in memory but no longer known to the host also counts as invalid.
        SetBool(x.r, x.c && x.h.ChartOf(x.c.get()));
        return S_OK;
    }, kEvenClosed | kNoArgs},
    {2, kGet | kPut, [](ChartCall& x) {  // DrawMode
        if (x.kind == Kind::Get) { CHECK(x.Want({})); SetI2(x.r, x.c->drawMode); return S_OK; }
        CHECK(x.Want({VT_I2}));
        x.c->drawMode = x.args[0].v.iVal;
        return S_OK;
    }},
    {6, kPut, [](ChartCall& x) {  // CurrentX
        CHECK(x.Want({VT_R8}));
        // CurrentX and CurrentY set the point from which DrawLineTo starts its line; they draw
        // nothing themselves.
        x.c->curX = x.args[0].v.dblVal;
        return S_OK;
    }},
    {7, kPut, [](ChartCall& x) {  // CurrentY
        CHECK(x.Want({VT_R8}));
        x.c->curY = x.args[0].v.dblVal;
        return S_OK;
    }},
    {17, kGet, [](ChartCall& x) { SetStr(x.r, x.c->fullName); return S_OK; }, kNoArgs},  // FullName
    {108, kGet, [](ChartCall& x) { SetStr(x.r, x.c->filePath); return S_OK; }, kNoArgs},  // FilePath
    {19, kGet, [](ChartCall& x) { SetBool(x.r, !x.c->filePath.empty()); return S_OK; }, kNoArgs},  // HasPath
    {31, kGet | kPut, [](ChartCall& x) {  // Locked
        if (x.kind == Kind::Get) { CHECK(x.Want({})); SetBool(x.r, x.c->locked); return S_OK; }
        CHECK(x.Want({VT_BOOL}));
        x.h.SetLocked(*x.c, Bool(x.args[0]));
        return S_OK;
    }},
    {41, kGet | kPut, [](ChartCall& x) {  // Saved
        if (x.kind == Kind::Get) { CHECK(x.Want({})); SetBool(x.r, x.c->saved); return S_OK; }
        CHECK(x.Want({VT_BOOL}));
        // A caller may set this flag directly, for instance to mark a chart as saved without
        // writing a file.
        x.c->saved = Bool(x.args[0]);
        return S_OK;
    }},
    {34, kGet, [](ChartCall& x) { SetDisp(x.r, new ObjectsDisp(x.c)); return S_OK; }, kNoArgs},  // Objects
    {40, kGet, [](ChartCall& x) { SetBool(x.r, x.c->readOnly); return S_OK; }, kNoArgs},  // ReadOnly
    {45, kGet, [](ChartCall& x) { SetI4(x.r, x.c->SelectedCount()); return S_OK; }, kNoArgs},  // SelectionCount
    {50, kPut, [](ChartCall& x) {  // ChartID
        CHECK(x.Want({VT_BSTR}));
        x.c->chartId = Str(x.args[0]);
        return S_OK;
    }},
    {53, kGet, [](ChartCall& x) { SetI2(x.r, x.h.metricUnits ? 1 : 0); return S_OK; }, kNoArgs},  // MetricUnits
    {56, kGet, [](ChartCall& x) {  // WindowHandle
        // Window handles have only 32 significant bits even in 64-bit Windows, so narrowing to a
        // LONG loses nothing.
        SetI4(x.r, static_cast<LONG>(reinterpret_cast<INT_PTR>(x.c->wnd)));
        return S_OK;
    }, kNoArgs},
    {64, kCall, [](ChartCall& x) {  // Close
        // A refused close is as a host whose person answered Cancel to its own close prompt.
        if (!x.h.TakeFailure(HostState::kFailClose, "Close")) x.h.CloseChart(x.c);
        return S_OK;
    }, kNoArgs},
    {65, kCall, [](ChartCall& x) {  // CopySelection
        // The failure check comes first, so a forced failure returns False without copying
        // anything. The call itself still succeeds.
        SetBool(x.r, !x.h.TakeFailure(HostState::kFailCopySelection, "CopySelection") && x.h.CopySelection(*x.c));
        return S_OK;
    }, kNoArgs},
    {68, kCall, [](ChartCall& x) {  // DrawLineTo(x, y)
        CHECK(x.Want({VT_R8, VT_R8}));
        Chart& c = *x.c;
        LONG uid = x.h.AddLine(c, {{c.curX, c.curY}, {x.args[0].v.dblVal, x.args[1].v.dblVal}}, 0, 0);
        SetDisp(x.r, MakeObjectDisp(x.c, uid));
        return S_OK;
    }},
    {84, kCall, [](ChartCall& x) { x.h.Redraw(*x.c); return S_OK; }, kNoArgs},  // Refresh
    {87, kCall, [](ChartCall& x) {  // SaveAs(path, optional format)
        Args& a = x.args;
        // Checked by hand because Want takes a single type per argument, while the format may be a
        // short, empty, or the error value that stands for an omitted argument. The count must be
        // two all the same.
        if (a.size() != 2) return DISP_E_BADPARAMCOUNT;
        if (a[0].vt() != VT_BSTR) return DISP_E_TYPEMISMATCH;
        VARTYPE f = a[1].vt();
        if (f != VT_I2 && f != VT_EMPTY && f != VT_ERROR) return DISP_E_TYPEMISMATCH;
        std::string path = Str(a[0]);
        int format = f == VT_I2 ? a[1].v.iVal : 0;
        // Zero, whether passed or left out, means that the path decides: "a.abc" gives 6 and other
        // endings give 7.
        if (format == 0) format = FormatForPath(path);
        // The order counts: a format such as 5 returns False before TakeFailure is asked, so it
        // does not use up a forced failure.
        SetBool(x.r, (format == 6 || format == 7) && !x.h.TakeFailure(HostState::kFailSaveAs, "SaveAs") &&
                         x.h.SaveChartAs(x.c, path, format));
        return S_OK;
    }},
    {89, kCall, [](ChartCall& x) {  // Select(2 all, 3 none)
        CHECK(x.Want({VT_I2}));
        if (x.args[0].v.iVal == 2) x.h.SelectAll(*x.c, true);
        else if (x.args[0].v.iVal == 3) x.h.SelectAll(*x.c, false);
        else return E_INVALIDARG;
        return S_OK;
    }},
    {104, kCall, [](ChartCall& x) {  // DeleteSelection
        SetBool(x.r, x.h.DeleteSelection(*x.c, false));
        return S_OK;
    }, kNoArgs},
};

class ChartDisp : public DispBase {
public:
    explicit ChartDisp(const ChartPtr& c) : chart_(c) {}
protected:
    const char* KindName() const override { return "Chart"; }
    HRESULT Member(DISPID id, Kind kind, Args& args, VARIANT* r) override {
        ChartCall call{{*this, kind, args, r}, Host(), chart_.lock()};
        const MemberRow<ChartCall>* row = FindMember(kChartMembers, id);
        // Unless the row allows closed charts, the chart must exist and still be known to the
        // host. An unknown id therefore gives E_FAIL on a closed chart but DISP_E_MEMBERNOTFOUND
        // on an open one.
        if (!(row && row->flags & kEvenClosed) && (!call.c || !call.h.ChartOf(call.c.get()))) return E_FAIL;
        return RunMember(row, call);
    }
private:
    std::weak_ptr<Chart> chart_;
};

// Used only inside this module, to get from a client's IDispatch back to the MenuItemDisp behind
// it and to turn down foreign objects.
const IID IID_StandinMenuItem = {0x5E0C7A23, 0x3B44, 0x4C1D, {0x9A, 0x57, 0x7D, 0x2B, 0x1E, 0x6F, 0x0A, 0x10}};

// Names a menu item by its command id, or by position when the id is zero, as for separators. It
// holds no menu handle and looks the menu up on each call.
class MenuItemDisp : public DispBase {
public:
    MenuItemDisp(int menu, UINT id, int position) : menu_(menu), id_(id), position_(position) {}
    STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
        // Hands out a pointer to the class itself, not to a COM interface, so the caller must
        // store it as a MenuItemDisp pointer. The added reference has to be released as usual.
        if (out && IsEqualIID(riid, IID_StandinMenuItem)) {
            *out = this;
            AddRef();
            return S_OK;
        }
        return DispBase::QueryInterface(riid, out);
    }
    int menu_;
    UINT id_;
    int position_;
protected:
    const char* KindName() const override { return "MenuItem"; }
    HRESULT Member(DISPID id, Kind kind, Args& args, VARIANT* r) override {
        auto& menus = Host().Menus();
        if (menu_ < 0 || menu_ >= static_cast<int>(menus.size())) return E_FAIL;
        HMENU m = menus[menu_].menu;
        if (id == 5) {
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            char buf[1024] = "";
            // Items without a command id cannot be found this way, so their text reads as empty.
            if (id_) GetMenuStringA(m, id_, buf, sizeof buf, MF_BYCOMMAND);
            SetStr(r, buf);
            return S_OK;
        }
        if (id == 3) {
            KIND(Kind::Put);
            CHECK(Want(args, {VT_BOOL}));
            // Without a command id there is nothing to address, so the put succeeds and has no
            // effect.
            if (id_) {
                UINT flag = MF_BYCOMMAND | (Bool(args[0]) ? MF_ENABLED : MF_GRAYED);
                EnableMenuItem(m, id_, flag);
                // Items copied into the host's own menus carry the same command.
                if (HMENU bar = GetMenu(Host().MainWnd())) EnableMenuItem(bar, id_, flag);
            }
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
};

class MenuDisp : public DispBase {
public:
    explicit MenuDisp(int menu) : menu_(menu) {}
protected:
    const char* KindName() const override { return "Menu"; }
    // Indexes the menu list directly, so Member must have checked menu_ first. A position outside
    // the menu gives null.
    IDispatch* Item(int position) {  // 1-based
        HMENU m = Host().Menus()[menu_].menu;
        if (position < 1 || position > GetMenuItemCount(m)) return nullptr;
        UINT id = GetMenuItemID(m, position - 1);
        // GetMenuItemID returns -1 for an item that opens a submenu; it is stored as zero, so such
        // an item is handled by position like a separator.
        return MakeMenuItemDisp(menu_, id == static_cast<UINT>(-1) ? 0 : id, position);
    }
    HRESULT Member(DISPID id, Kind kind, Args& args, VARIANT* r) override {
        HostState& h = Host();
        if (menu_ < 0 || menu_ >= static_cast<int>(h.Menus().size())) return E_FAIL;
        AddonMenu& am = h.Menus()[menu_];
        switch (id) {
        case 4:
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            SetStr(r, am.name);
            return S_OK;
        case 5:
            KIND(Kind::Put);
            CHECK(Want(args, {VT_BOOL}));
            h.ShowMenu(menu_, Bool(args[0]));
            return S_OK;
        case 6:
        case 9: {
            KIND(Kind::Method);
            int position;
            if (id == 6) {
                CHECK(Want(args, {VT_BSTR}));
                // One past the last item, so that the shared insertion code below appends.
                position = GetMenuItemCount(am.menu) + 1;
            } else {
                CHECK(Want(args, {VT_BSTR, VT_VARIANT}));
                // VT_VARIANT let any type through Want, so the position is converted here; a short
                // or the string "2" will do.
                if (FAILED(VariantChangeType(&args[1].v, &args[1].v, 0, VT_I4))) return DISP_E_TYPEMISMATCH;
                position = args[1].v.lVal;
                // One more than the item count is allowed and appends: with three items, 1 to 4
                // are valid.
                if (position < 1 || position > GetMenuItemCount(am.menu) + 1) return DISP_E_BADINDEX;
            }
            std::string text = Str(args[0]);
            // A lone dash makes a separator, which gets no command id; only text items take a new
            // one. Windows counts positions from zero, hence the subtraction.
            if (text == "-") InsertMenuA(am.menu, position - 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
            else InsertMenuA(am.menu, position - 1, MF_BYPOSITION | MF_STRING, h.NewCommandId(), text.c_str());
            DrawMenuBar(h.MainWnd());
            // The new item now stands at this position, so looking it up there also picks up its
            // command id.
            SetDisp(r, Item(position));
            return S_OK;
        }
        case 8: {
            KIND(Kind::Method);
            CHECK(Want(args, {VT_DISPATCH}));
            MenuItemDisp* item = nullptr;
            if (!args[0].v.pdispVal ||
                FAILED(args[0].v.pdispVal->QueryInterface(IID_StandinMenuItem, reinterpret_cast<void**>(&item))))
                return E_INVALIDARG;
            // With a command id the item is found wherever it has moved to. Without one, the
            // position noted when the item object was made is used, so that must still be current.
            BOOL ok = item->id_ ? RemoveMenu(am.menu, item->id_, MF_BYCOMMAND)
                                : RemoveMenu(am.menu, item->position_ - 1, MF_BYPOSITION);
            // Drops the reference taken by QueryInterface, and only after the item's fields have
            // been read.
            item->Release();
            DrawMenuBar(h.MainWnd());
            return ok ? S_OK : E_INVALIDARG;
        }
        case 10: {
            KIND(Kind::Get);
            CHECK(Want(args, {VT_VARIANT}));
            if (FAILED(VariantChangeType(&args[0].v, &args[0].v, 0, VT_I4))) return DISP_E_TYPEMISMATCH;
            IDispatch* item = Item(args[0].v.lVal);
            // Asking for an item outside the menu is an error here, not a null result.
            if (!item) return DISP_E_BADINDEX;
            SetDisp(r, item);
            return S_OK;
        }
        }
        return DISP_E_MEMBERNOTFOUND;
    }
private:
    int menu_;
};

}  // namespace

// These functions return a new object whose single reference belongs to the caller, usually passed
// straight on to SetDisp. They are also the only way in from outside, as the classes are local to
// this file.
IDispatch* MakeChartDisp(const ChartPtr& c) { return new ChartDisp(c); }
IDispatch* MakeObjectDisp(const ChartPtr& c, LONG uid) { return new ObjectDisp(c, uid); }
IDispatch* MakeMenuDisp(int menu) { return new MenuDisp(menu); }
IDispatch* MakeMenuItemDisp(int menu, UINT id, int position) { return new MenuItemDisp(menu, id, position); }
IDispatch* MakeOptionsDisp() { return new OptionsDisp(); }

}  // namespace standin
