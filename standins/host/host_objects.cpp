// The host's automation objects below the application: chart, objects, object, line, shape type,
// options, menu and menu item, each answering exactly its DISPIDs, call kinds and argument types.
#include "standins/host/host_state.h"

namespace standin {

namespace {

#define CHECK(expr) do { HRESULT hr_ = (expr); if (FAILED(hr_)) return hr_; } while (0)
#define KIND(k) do { if (kind != (k)) return DISP_E_MEMBERNOTFOUND; } while (0)

inline std::string Str(Arg& a) { return ToAnsi(a.v.bstrVal); }
inline bool Bool(Arg& a) { return a.v.boolVal != VARIANT_FALSE; }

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
        SetI2(r, Host().metricUnits ? 1 : 0);
        return S_OK;
    }
};

// Base of the objects that belong to one chart; the chart may close while they live.
class InChart : public DispBase {
public:
    InChart(const ChartPtr& c, LONG uid) : chart_(c), uid_(uid) {}
protected:
    HostObject* Obj() {
        ChartPtr c = chart_.lock();
        return c ? c->Find(uid_) : nullptr;
    }
    std::weak_ptr<Chart> chart_;
    LONG uid_;
};

class LineDisp : public InChart {
public:
    using InChart::InChart;
protected:
    const char* KindName() const override { return "Line"; }
    HRESULT Member(DISPID id, Kind kind, Args& args, VARIANT* r) override {
        HostObject* o = Obj();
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
            if (n < 1 || n > static_cast<short>(o->points.size())) return DISP_E_BADINDEX;
            SetR8(r, id == 25 ? o->points[n - 1].first : o->points[n - 1].second);
            return S_OK;
        }
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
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
        if (HostObject* o = Obj()) type_ = static_cast<short>(o->type);
    }
protected:
    const char* KindName() const override { return "Object"; }
    HRESULT Member(DISPID id, Kind kind, Args& args, VARIANT* r) override {
        HostObject* o = Obj();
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
            SetDisp(r, o->type == 1 ? new LineDisp(c, uid_) : nullptr);
            return S_OK;
        case 14:
            if (kind == Kind::Get) {
                CHECK(Want(args, {}));
                SetBool(r, o->selected);
                return S_OK;
            }
            KIND(Kind::Put);
            CHECK(Want(args, {VT_BOOL}));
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
            SetDisp(r, c->Find(args[0].v.lVal) ? MakeObjectDisp(c, args[0].v.lVal) : nullptr);
            return S_OK;
        case 14:
            KIND(Kind::Method);
            CHECK(Want(args, {}));
            pos_ = 0;
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
private:
    std::weak_ptr<Chart> chart_;
    size_t pos_ = 0;
};

class ChartDisp : public DispBase {
public:
    explicit ChartDisp(const ChartPtr& c) : chart_(c) {}
protected:
    const char* KindName() const override { return "Chart"; }
    HRESULT Member(DISPID id, Kind kind, Args& args, VARIANT* r) override {
        ChartPtr c = chart_.lock();
        HostState& h = Host();
        if (id == 54) {
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            SetBool(r, c && h.ChartOf(c.get()));
            return S_OK;
        }
        if (!c || !h.ChartOf(c.get())) return E_FAIL;
        switch (id) {
        case 2:
            if (kind == Kind::Get) { CHECK(Want(args, {})); SetI2(r, c->drawMode); return S_OK; }
            KIND(Kind::Put);
            CHECK(Want(args, {VT_I2}));
            c->drawMode = args[0].v.iVal;
            return S_OK;
        case 6: case 7:
            KIND(Kind::Put);
            CHECK(Want(args, {VT_R8}));
            (id == 6 ? c->curX : c->curY) = args[0].v.dblVal;
            return S_OK;
        case 17: case 108:
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            SetStr(r, id == 17 ? c->fullName : c->filePath);
            return S_OK;
        case 19:
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            SetBool(r, !c->filePath.empty());
            return S_OK;
        case 31: case 41: {
            bool& flag = id == 31 ? c->locked : c->saved;
            if (kind == Kind::Get) { CHECK(Want(args, {})); SetBool(r, flag); return S_OK; }
            KIND(Kind::Put);
            CHECK(Want(args, {VT_BOOL}));
            if (id == 31) h.SetLocked(*c, Bool(args[0]));
            else flag = Bool(args[0]);
            return S_OK;
        }
        case 34:
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            SetDisp(r, new ObjectsDisp(c));
            return S_OK;
        case 40:
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            SetBool(r, c->readOnly);
            return S_OK;
        case 45:
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            SetI4(r, c->SelectedCount());
            return S_OK;
        case 50:
            KIND(Kind::Put);
            CHECK(Want(args, {VT_BSTR}));
            c->chartId = Str(args[0]);
            return S_OK;
        case 53:
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            SetI2(r, h.metricUnits ? 1 : 0);
            return S_OK;
        case 56:
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            SetI4(r, static_cast<LONG>(reinterpret_cast<INT_PTR>(c->wnd)));
            return S_OK;
        case 64:
            KIND(Kind::Method);
            CHECK(Want(args, {}));
            // A refused close is as a host whose person answered Cancel to its own close prompt.
            if (!h.TakeFailure(HostState::kFailClose, "Close")) h.CloseChart(c);
            return S_OK;
        case 65:
            KIND(Kind::Method);
            CHECK(Want(args, {}));
            SetBool(r, !h.TakeFailure(HostState::kFailCopySelection, "CopySelection") && h.CopySelection(*c));
            return S_OK;
        case 68: {
            KIND(Kind::Method);
            CHECK(Want(args, {VT_R8, VT_R8}));
            LONG uid = h.AddLine(*c, {{c->curX, c->curY}, {args[0].v.dblVal, args[1].v.dblVal}}, 0, 0);
            SetDisp(r, MakeObjectDisp(c, uid));
            return S_OK;
        }
        case 84:
            KIND(Kind::Method);
            CHECK(Want(args, {}));
            h.Redraw(*c);
            return S_OK;
        case 87: {
            KIND(Kind::Method);
            if (args.size() != 2) return DISP_E_BADPARAMCOUNT;
            if (args[0].vt() != VT_BSTR) return DISP_E_TYPEMISMATCH;
            VARTYPE f = args[1].vt();
            if (f != VT_I2 && f != VT_EMPTY && f != VT_ERROR) return DISP_E_TYPEMISMATCH;
            std::string path = Str(args[0]);
            int format = f == VT_I2 ? args[1].v.iVal : 0;
            if (format == 0) {
                format = FormatForPath(path);
            }
            SetBool(r, (format == 6 || format == 7) && !h.TakeFailure(HostState::kFailSaveAs, "SaveAs") &&
                           h.SaveChartAs(c, path, format));
            return S_OK;
        }
        case 89:
            KIND(Kind::Method);
            CHECK(Want(args, {VT_I2}));
            if (args[0].v.iVal == 2) h.SelectAll(*c, true);
            else if (args[0].v.iVal == 3) h.SelectAll(*c, false);
            else return E_INVALIDARG;
            return S_OK;
        case 104:
            KIND(Kind::Method);
            CHECK(Want(args, {}));
            SetBool(r, h.DeleteSelection(*c, false));
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
private:
    std::weak_ptr<Chart> chart_;
};

const IID IID_StandinMenuItem = {0x5E0C7A23, 0x3B44, 0x4C1D, {0x9A, 0x57, 0x7D, 0x2B, 0x1E, 0x6F, 0x0A, 0x10}};

class MenuItemDisp : public DispBase {
public:
    MenuItemDisp(int menu, UINT id, int position) : menu_(menu), id_(id), position_(position) {}
    STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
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
            if (id_) GetMenuStringA(m, id_, buf, sizeof buf, MF_BYCOMMAND);
            SetStr(r, buf);
            return S_OK;
        }
        if (id == 3) {
            KIND(Kind::Put);
            CHECK(Want(args, {VT_BOOL}));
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
    IDispatch* Item(int position) {  // 1-based
        HMENU m = Host().Menus()[menu_].menu;
        if (position < 1 || position > GetMenuItemCount(m)) return nullptr;
        UINT id = GetMenuItemID(m, position - 1);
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
                position = GetMenuItemCount(am.menu) + 1;
            } else {
                CHECK(Want(args, {VT_BSTR, VT_VARIANT}));
                if (FAILED(VariantChangeType(&args[1].v, &args[1].v, 0, VT_I4))) return DISP_E_TYPEMISMATCH;
                position = args[1].v.lVal;
                if (position < 1 || position > GetMenuItemCount(am.menu) + 1) return DISP_E_BADINDEX;
            }
            std::string text = Str(args[0]);
            if (text == "-") InsertMenuA(am.menu, position - 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
            else InsertMenuA(am.menu, position - 1, MF_BYPOSITION | MF_STRING, h.NewCommandId(), text.c_str());
            DrawMenuBar(h.MainWnd());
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
            BOOL ok = item->id_ ? RemoveMenu(am.menu, item->id_, MF_BYCOMMAND)
                                : RemoveMenu(am.menu, item->position_ - 1, MF_BYPOSITION);
            item->Release();
            DrawMenuBar(h.MainWnd());
            return ok ? S_OK : E_INVALIDARG;
        }
        case 10: {
            KIND(Kind::Get);
            CHECK(Want(args, {VT_VARIANT}));
            if (FAILED(VariantChangeType(&args[0].v, &args[0].v, 0, VT_I4))) return DISP_E_TYPEMISMATCH;
            IDispatch* item = Item(args[0].v.lVal);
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

IDispatch* MakeChartDisp(const ChartPtr& c) { return new ChartDisp(c); }
IDispatch* MakeObjectDisp(const ChartPtr& c, LONG uid) { return new ObjectDisp(c, uid); }
IDispatch* MakeMenuDisp(int menu) { return new MenuDisp(menu); }
IDispatch* MakeMenuItemDisp(int menu, UINT id, int position) { return new MenuItemDisp(menu, id, position); }
IDispatch* MakeOptionsDisp() { return new OptionsDisp(); }

}  // namespace standin
