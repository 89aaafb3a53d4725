// Charts, objects, the add-on registrations and event delivery of the stand-in host.
#include "standins/host/host_state.h"

#include "standins/host/host_ids.h"

#include <algorithm>
#include <cstdio>

namespace standin {

// Every caller gets the same object, built on the first call and kept until the program ends.
HostState& Host() {
    static HostState host;
    return host;
}

// Makes the bounding box the smallest that holds all points, starting from the first one. Points
// (1,5) and (3,2) give left 1, right 3, top 2, bottom 5. Without points the old box stays.
void HostObject::FitToPoints() {
    if (points.empty()) return;
    left = right = points[0].first;
    top = bottom = points[0].second;
    for (auto& p : points) {
        left = std::min(left, p.first);
        right = std::max(right, p.first);
        top = std::min(top, p.second);
        bottom = std::max(bottom, p.second);
    }
}

// Returns a pointer into the objects vector, so it goes stale as soon as an object is added or
// erased. Look the uid up again after anything that can run a handler.
HostObject* Chart::Find(LONG uid) {
    // Tries the last hit and its successor first, which makes a walk over objects in stored order
    // cheap. The index may be out of date after an erase, so both the bound and the uid are
    // checked before it is believed.
    for (size_t at : {lastFound_, lastFound_ + 1})
        if (at < objects.size() && objects[at].uid == uid) {
            lastFound_ = at;
            return &objects[at];
        }
    for (size_t at = 0; at < objects.size(); ++at)
        if (objects[at].uid == uid) {
            lastFound_ = at;
            return &objects[at];
        }
    return nullptr;
}

int Chart::SelectedCount() const {
    int n = 0;
    for (auto& o : objects) n += o.selected ? 1 : 0;
    return n;
}

// First in stored order, not in the order of selecting; 0 stands for no selection.
LONG Chart::FirstSelected() const {
    for (auto& o : objects)
        if (o.selected) return o.uid;
    return 0;
}

void HostState::LogCall(const std::string& s) {
    // Bounded so a long-running person's session does not grow without end.
    if (calls_.size() > 20000) calls_.erase(calls_.begin(), calls_.begin() + 10000);
    calls_.push_back(s);
}

// Turns a raw pointer into an owning one, but only while the chart is in the open list. The
// pointer is compared and not dereferenced, so one to a chart already closed just gives null.
ChartPtr HostState::ChartOf(const Chart* c) const {
    for (auto& p : charts_)
        if (p.get() == c) return p;
    return nullptr;
}

// Either name matches, exactly and with case. The two differ while a saved event is pending, and
// the chart is then found under both.
ChartPtr HostState::ChartByName(const std::string& name) const {
    for (auto& p : charts_)
        if (p->fullName == name || p->filePath == name) return p;
    return nullptr;
}

void HostState::Changed(Chart& c) {
    c.saved = false;
    Redraw(c);
}

// A locked chart only notes that it needs painting; however many changes come in, SetLocked asks
// for one repaint at the unlock.
void HostState::Redraw(Chart& c) {
    if (c.locked) c.redrawWhenUnlocked = true;
    else if (c.wnd) InvalidateRect(c.wnd, nullptr, TRUE);
}

void HostState::SetLocked(Chart& c, bool locked) {
    c.locked = locked;
    if (locked || !c.redrawWhenUnlocked) return;
    // Cleared before the repaint, so the next lock starts with nothing owed.
    c.redrawWhenUnlocked = false;
    Redraw(c);
}

// Activating the chart that is already active raises nothing. A null chart is allowed and leaves
// none active.
void HostState::Activate(const ChartPtr& c) {
    if (active_ == c) return;
    ChartPtr old = active_;
    if (old) {
        // Raised while active_ still names the old chart, so a handler that asks for the active
        // chart sees the one being left.
        RaiseChart(evChartDeActivateNOTIFY, *old);
    }
    active_ = c;
    LayoutCharts();
    if (c) {
        RaiseChart(evChartActivateNOTIFY, *c);
    }
}

ChartPtr HostState::NewChart() {
    auto c = std::make_shared<Chart>();
    c->fullName = "Chart" + std::to_string(++untitled_);
    // The chart must be in the list before its event goes out, because Raise looks it up there and
    // passes no chart argument for one it can't find.
    charts_.push_back(c);
    CreateWindows();
    FollowWindowMenuRule();
    RaiseChart(evChartNewNOTIFY, *c);
    Activate(c);
    return c;
}

// A chart that is already open is returned as it is: the file isn't read again, readOnly is
// ignored and no open event is raised.
ChartPtr HostState::OpenChart(const std::string& path, bool readOnly, bool activate) {
    if (ChartPtr open = ChartByName(path)) {
        if (activate) Activate(open);
        return open;
    }
    auto c = std::make_shared<Chart>();
    // A file that can't be read leaves no trace, since the chart joins the list only after this.
    if (!ReadChartFile(*c, path)) return nullptr;
    c->fullName = c->filePath = path;
    c->readOnly = readOnly;
    charts_.push_back(c);
    CreateWindows();
    FollowWindowMenuRule();
    RaiseChart(evChartOpenNOTIFY, *c);
    if (activate) Activate(c);
    return c;
}

// Needs a path with a slash or backslash in it; a bare file name is refused before anything is
// written. A failed write leaves the chart's names and flags as they were.
bool HostState::SaveChartAs(const ChartPtr& c, const std::string& path, int format) {
    if (path.find('\\') == std::string::npos && path.find('/') == std::string::npos) return false;
    if (!WriteChartFile(*c, path, format)) return false;
    // During the saved event the chart still answers its old full name and already its new path.
    c->filePath = path;
    c->saved = true;
    c->readOnly = false;
    // The setting holds for one save only. Above zero it is a delay in milliseconds, below zero
    // the event is withheld, and zero raises it at once. Without a main window there is no timer,
    // so a positive delay also raises it at once.
    const int delay = nextSavedEventDelay;
    nextSavedEventDelay = 0;
    if (delay > 0 && main_) {
        // The full name follows the path only with the event, as in a save that ends later.
        delayedSaves_.push_back({c, path});
        // Setting the same timer again restarts it, so a second delayed save before the first is
        // delivered puts both off to the later moment.
        SetTimer(main_, kSavedEventTimer, static_cast<UINT>(delay), nullptr);
        LogEvent("saved event delayed");
        return true;
    }
    if (delay < 0) LogEvent("saved event withheld");
    else RaiseChart(evChartSavedNOTIFY, *c);
    c->fullName = path;
    if (main_) InvalidateRect(main_, nullptr, TRUE);
    return true;
}

void HostState::DeliverDelayedSaves() {
    // A window timer repeats until it is killed.
    if (main_) KillTimer(main_, kSavedEventTimer);
    std::vector<DelayedSave> due;
    // The list is emptied before any handler runs, so a save made by a handler waits for its own
    // timer and doesn't disturb this loop.
    due.swap(delayedSaves_);
    for (auto& d : due) {
        ChartPtr c = d.chart.lock();
        // The queue doesn't keep a chart alive. One that was closed meanwhile gets no event, even
        // if something else still holds it.
        if (!c || !ChartOf(c.get())) continue;
        RaiseChart(evChartSavedNOTIFY, *c);
        c->fullName = d.path;
    }
    if (main_) InvalidateRect(main_, nullptr, TRUE);
}

// Uses up an armed failure: the bits in which are cleared, so the next try goes through. With
// failNext 5 and which 4 it returns true and leaves 1.
bool HostState::TakeFailure(int which, const char* what) {
    if (!(failNext & which)) return false;
    failNext &= ~which;
    LogEvent(std::string(what) + " refused");
    return true;
}

void HostState::CloseAll() {
    // A copy, because CloseChart erases from charts_. The first chart that refuses ends the run
    // and leaves the rest open.
    std::vector<ChartPtr> all = charts_;
    for (auto& c : all)
        if (!CloseChart(c, true)) return;
}

// True means the close may go on. Any answer but Yes or No stops it, and so does Yes for a chart
// without a file path.
bool HostState::AskToSave(const ChartPtr& c) {
    if (c->saved) return true;
    // No is the default: a test that answers nothing loses the changes, as before the question.
    const int answer = MessageBox("Save changes to \"" + c->fullName + "\"?",
                                  MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, "ABC FlowCharter");
    if (answer == IDNO) return true;
    if (answer != IDYES) return false;
    if (c->filePath.empty()) {
        LogEvent("untitled chart not saved");
        return false;
    }
    // The flag is read again after the save because a handler of the saved event may have changed
    // the chart, and closing then would lose that change.
    return SaveChartAs(c, c->filePath, FormatForPath(c->filePath)) && c->saved;
}

// The handlers can veto first, then the person is asked, and only then does anything change. With
// byPerson false, unsaved changes go without a question.
bool HostState::CloseChart(const ChartPtr& c, bool byPerson) {
    if (RaiseChart(evChartCloseSUBCLASS, *c)) return false;
    if (byPerson && !AskToSave(c)) {
        LogEvent("close cancelled");
        return false;
    }
    const bool wasActive = active_ == c;
    if (wasActive) {
        RaiseChart(evChartDeActivateNOTIFY, *c);
        active_ = nullptr;
    }
    // The chart is still in the list here, so Raise can still hand it to the handlers; it is
    // erased only afterwards.
    RaiseChart(evChartCloseNOTIFY, *c);
    DestroyChartWindow(*c);
    charts_.erase(std::remove(charts_.begin(), charts_.end(), c), charts_.end());
    FollowWindowMenuRule();
    // Another chart comes forward only in place of the active one; a background chart's close
    // leaves the charts as they were, also when none of them was active.
    if (wasActive && !active_ && !charts_.empty()) Activate(charts_.back());
    LayoutCharts();
    return true;
}

// The object is complete and stored before the event. The uid is returned from the local copy,
// since a handler may already have moved or removed the stored one.
LONG HostState::AddShape(Chart& c, const std::string& type, const std::string& text, double l, double t, double r,
                         double b) {
    HostObject o;
    o.type = 0;
    o.uid = c.nextUid++;
    o.shapeType = type;
    o.text = text;
    o.left = l; o.top = t; o.right = r; o.bottom = b;
    c.objects.push_back(o);
    Changed(c);
    RaiseObject(evNewShapeNOTIFY, c, o.uid);
    return o.uid;
}

// The new-line event comes before the attach events, so handlers know the line before they hear
// about its ends. A uid of 0 leaves that end free.
LONG HostState::AddLine(Chart& c, std::vector<std::pair<double, double>> points, LONG startUid, LONG endUid) {
    HostObject o;
    o.type = 1;
    o.uid = c.nextUid++;
    o.points = std::move(points);
    o.endArrow = 3;
    o.FitToPoints();
    c.objects.push_back(o);
    Changed(c);
    RaiseObject(evNewLineNOTIFY, c, o.uid);
    if (startUid) Attach(c, o.uid, 0, startUid);
    if (endUid) Attach(c, o.uid, 1, endUid);
    return o.uid;
}

bool HostState::RaiseChart(int code, Chart& c) {
    EventArgs a;
    a.chart = &c;
    return Raise(code, a);
}

bool HostState::RaiseObject(int code, Chart& c, LONG uid) {
    EventArgs a;
    a.chart = &c;
    a.obj = uid;
    return Raise(code, a);
}

// The line goes in the second object's place, the object at that end in the first.
void HostState::RaiseLineEnd(int code, Chart& c, LONG line, LONG shape, int end) {
    EventArgs a;
    a.chart = &c;
    a.obj = shape;
    a.obj2 = line;
    a.shortValue = static_cast<short>(end);
    Raise(code, a);
}

// Type 0 is a shape and type 1 a line; other pairings are refused. End 0 is the line's start,
// anything else its end.
bool HostState::Attach(Chart& c, LONG line, int end, LONG shape) {
    HostObject* l = c.Find(line);
    HostObject* s = c.Find(shape);
    if (!l || l->type != 1 || !s || s->type != 0) return false;
    (end ? l->endUid : l->startUid) = shape;
    // The line's end goes to the middle of the shape: a box from (1,2) to (3,4) puts it at (2,3).
    auto centre = std::make_pair((s->left + s->right) / 2, (s->top + s->bottom) / 2);
    // A line with fewer than two points is filled up with the centre, so front and back are
    // separate points.
    if (l->points.size() < 2) l->points.resize(2, centre);
    (end ? l->points.back() : l->points.front()) = centre;
    l->FitToPoints();
    Changed(c);
    RaiseLineEnd(evObjectLineAttachNOTIFY, c, line, shape, end);
    return true;
}

bool HostState::Detach(Chart& c, LONG line, int end) {
    HostObject* l = c.Find(line);
    if (!l || l->type != 1) return false;
    // Kept because the event has to name the shape after the link is cleared. The line's points
    // stay where they are.
    LONG was = end ? l->endUid : l->startUid;
    if (!was) return false;
    (end ? l->endUid : l->startUid) = 0;
    Changed(c);
    RaiseLineEnd(evObjectLineDeAttachNOTIFY, c, line, was, end);
    return true;
}

// Sends the first selected uid as the object and the number selected as the short value; an empty
// selection sends 0 for both.
void HostState::RaiseSelection(Chart& c) {
    EventArgs a;
    a.chart = &c;
    a.obj = c.FirstSelected();
    a.shortValue = static_cast<short>(c.SelectedCount());
    Redraw(c);
    Raise(evSelectionChangeNOTIFY, a);
}

void HostState::SetSelected(Chart& c, LONG uid, bool on) {
    HostObject* o = c.Find(uid);
    if (!o || o->selected == on) return;
    o->selected = on;
    RaiseSelection(c);
}

// Raises one selection event for the whole change, and none if every object was already in the
// wanted state.
void HostState::SelectAll(Chart& c, bool on) {
    bool changed = false;
    for (auto& o : c.objects) {
        changed |= o.selected != on;
        o.selected = on;
    }
    if (changed) RaiseSelection(c);
}

// Returns false when nothing is selected or a handler vetoes.
bool HostState::DeleteSelection(Chart& c, bool askFirst) {
    if (c.SelectedCount() == 0) return false;
    if (askFirst && RaiseChart(evDeleteSUBCLASS, c)) {
        LogEvent("host delete cancelled");
        return false;
    }
    // Uids are collected up front because the handlers run below may add or remove objects, which
    // would break a loop over the vector.
    std::vector<LONG> doomed;
    for (auto& o : c.objects)
        if (o.selected) doomed.push_back(o.uid);
    for (LONG uid : doomed) {
        HostObject* o = c.Find(uid);
        if (!o) continue;
        if (o->type == 0) {
            // Lines that end on the shape come free first.
            std::vector<std::pair<LONG, int>> ends;
            for (auto& l : c.objects) {
                if (l.type != 1) continue;
                if (l.startUid == uid) ends.push_back({l.uid, 0});
                if (l.endUid == uid) ends.push_back({l.uid, 1});
            }
            // Detach raises events, so it runs only after the scan of the objects is done. A line
            // with both ends on this shape is detached twice, once for each end.
            for (auto& e : ends) Detach(c, e.first, e.second);
        }
        o = c.Find(uid);  // a handler of the detach may have removed it already
        if (!o) continue;
        // Read before the erase, which makes the pointer stale; the type then picks the event.
        int type = o->type;
        c.objects.erase(c.objects.begin() + (o - c.objects.data()));
        Changed(c);
        RaiseObject(type == 0 ? evDeleteShapeNOTIFY : evDeleteLineNOTIFY, c, uid);
    }
    return true;
}

void HostState::Cut(Chart& c) {
    if (c.SelectedCount() == 0) return;
    // Asked before the copy, so a vetoed cut leaves the clipboard alone. DeleteSelection is then
    // told not to ask a second time.
    if (RaiseChart(evDeleteSUBCLASS, c)) {
        LogEvent("host cut cancelled");
        return;
    }
    UserCopy(c);
    DeleteSelection(c, false);
}

bool HostState::SetText(Chart& c, LONG uid, const std::string& text) {
    HostObject* o = c.Find(uid);
    if (!o) return false;
    o->text = text;
    Changed(c);
    RaiseObject(evObjectTextChangedNOTIFY, c, uid);
    return true;
}

bool HostState::SetShapeType(Chart& c, LONG uid, const std::string& type) {
    HostObject* o = c.Find(uid);
    if (!o || o->type != 0) return false;
    o->shapeType = type;
    Changed(c);
    RaiseObject(evReplaceShapeNOTIFY, c, uid);
    return true;
}

// A handler that returns true keeps the selection as it was. Otherwise this object becomes the
// only one selected, and both selection events go out even if it already was.
void HostState::Click(Chart& c, LONG uid) {
    if (!c.Find(uid)) return;
    if (RaiseObject(evObjectClickSUBCLASS, c, uid)) return;
    for (auto& o : c.objects) o.selected = o.uid == uid;
    Redraw(c);
    RaiseObject(evExclusiveSelectionNOTIFY, c, uid);
    RaiseSelection(c);
}

void HostState::DoubleClick(Chart& c, LONG uid) {
    if (!c.Find(uid)) return;
    // The click comes first, and its veto doesn't stop the double-click event.
    Click(c, uid);
    if (!RaiseObject(evDoubleClickSUBCLASS, c, uid)) LogEvent("host double-click action " + std::to_string(uid));
}

bool HostState::Paste(Chart& c) {
    static UINT format = RegisterClipboardFormatA("ABCFlow Stand-in Objects");
    std::string text;
    if (!OpenClipboard(c.wnd ? c.wnd : main_)) return false;
    if (HANDLE h = GetClipboardData(format)) {
        if (const char* p = static_cast<const char*>(GlobalLock(h))) {
            // The length is capped by the size of the memory block, so text without a closing zero
            // isn't read past its end.
            text.assign(p, strnlen(p, GlobalSize(h)));
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    std::vector<HostObject> objects;
    if (!ParseObjects(text, objects, nullptr, nullptr) || objects.empty()) return false;
    // New ids for the pasted objects; the symbol ids travel unchanged.
    std::vector<std::pair<LONG, LONG>> renumber;
    for (auto& o : objects) renumber.push_back({o.uid, c.nextUid++});
    auto map = [&](LONG old) {
        for (auto& r : renumber)
            if (r.first == old) return r.second;
        // A line end whose shape wasn't pasted along becomes 0, that is, unattached.
        return 0L;
    };
    for (auto& o : c.objects) o.selected = false;
    std::vector<LONG> added;
    for (auto& o : objects) {
        o.uid = map(o.uid);
        if (o.type == 1) {
            o.startUid = map(o.startUid);
            o.endUid = map(o.endUid);
        }
        o.left += 0.25; o.right += 0.25; o.top += 0.25; o.bottom += 0.25;
        for (auto& p : o.points) { p.first += 0.25; p.second += 0.25; }
        o.selected = true;
        c.objects.push_back(o);
        added.push_back(o.uid);
    }
    Changed(c);
    // All objects are in place before the first event. Shapes are announced before lines, so the
    // shapes a line refers to have been announced by then. Each uid is looked up again because a
    // handler may have removed it.
    for (int pass = 0; pass < 2; ++pass)
        for (LONG uid : added) {
            HostObject* o = c.Find(uid);
            if (!o || o->type != pass) continue;
            RaiseObject(pass == 0 ? evNewShapeNOTIFY : evNewLineNOTIFY, c, uid);
        }
    RaiseChart(evChartPasteNOTIFY, c);
    RaiseSelection(c);
    return true;
}

namespace {

// The COM identity of a sink, one reference held; null when it has none.
IUnknown* Identity(IDispatch* sink) {
    IUnknown* id = nullptr;
    // COM gives the same IUnknown pointer for an object whichever interface is asked, so comparing
    // these pointers recognises a sink that comes in through another one. The caller releases it.
    if (!sink || FAILED(sink->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&id)))) return nullptr;
    return id;
}

}  // namespace

// Erases the entry before releasing its two references, because a last Release can run the sink's
// own code, which may call back in here.
void HostState::DropRegistration(size_t index) {
    Reg r = regs_[index];
    regs_.erase(regs_.begin() + index);
    r.sink->Release();
    r.identity->Release();
}

// Unknown event names and sinks without an identity are refused. Registering the same sink twice
// for one event succeeds but keeps one entry, so it is called once.
bool HostState::Register(IDispatch* sink, const std::string& event) {
    int code = EventCodeOf(event.c_str());
    IUnknown* id = code < 0 ? nullptr : Identity(sink);
    if (!id) return false;
    for (auto& r : regs_)
        if (r.identity == id && r.code == code) {
            id->Release();
            return true;
        }
    sink->AddRef();
    // The entry takes over the reference that Identity returned, besides the one just added to the
    // sink.
    regs_.push_back({sink, id, code});
    return true;
}

bool HostState::Unregister(IDispatch* sink, const std::string& event) {
    int code = EventCodeOf(event.c_str());
    IUnknown* id = code < 0 ? nullptr : Identity(sink);
    if (!id) return false;
    bool found = false;
    for (size_t i = 0; i < regs_.size() && !found; ++i)
        if (regs_[i].identity == id && regs_[i].code == code) {
            DropRegistration(i);
            found = true;
        }
    id->Release();
    return found;
}

void HostState::UnregisterAll(IDispatch* sink) {
    IUnknown* id = Identity(sink);
    if (!id) return;
    for (size_t i = 0; i < regs_.size();) {
        // The index stays put after a drop, because the next entry has moved into its place.
        if (regs_[i].identity == id) DropRegistration(i);
        else ++i;
    }
    id->Release();
    LogEvent("_UnRegAll");
}

std::string HostState::DescribeRegistrations() const {
    std::string out;
    for (auto& r : regs_) out += (out.empty() ? "" : ",") + std::string(kEventNames[r.code]);
    return out;
}

bool HostState::IsRegistered(IDispatch* sink, int code) const {
    IUnknown* id = Identity(sink);
    if (!id) return false;
    bool found = false;
    for (auto& r : regs_) found |= r.identity == id && r.code == code;
    id->Release();
    return found;
}

// Calls each sink registered for the event, or just onlySink's, and returns true if any answered
// true. One that answers true doesn't stop the others. Handlers can call back into the host, so
// callers must not rely on object pointers taken before.
bool HostState::Raise(int code, const EventArgs& a, IDispatch* onlySink) {
    // Copy the sinks first: a handler may register or unregister while it runs.
    std::vector<IDispatch*> sinks;
    IUnknown* only = onlySink ? Identity(onlySink) : nullptr;
    if (onlySink && !only) return false;
    for (auto& r : regs_)
        if (r.code == code && (!only || r.identity == only)) {
            // The extra reference keeps a sink alive until its turn, even if an earlier handler
            // unregisters it; it is still called this time.
            r.sink->AddRef();
            sinks.push_back(r.sink);
        }
    std::string entry = kEventNames[code];
    char buf[96];
    if (a.obj) { std::snprintf(buf, sizeof buf, " obj=%ld", static_cast<long>(a.obj)); entry += buf; }
    if (a.obj2) { std::snprintf(buf, sizeof buf, " obj2=%ld", static_cast<long>(a.obj2)); entry += buf; }
    if (code == evObjectLineAttachNOTIFY || code == evObjectLineDeAttachNOTIFY || code == evSelectionChangeNOTIFY ||
        code == evSpecialKeySUBCLASS) {
        std::snprintf(buf, sizeof buf, " short=%d", a.shortValue);
        entry += buf;
    }
    if (only) only->Release();
    if (sinks.empty()) {
        LogEvent(entry + " (not registered)");
        return false;
    }

    // Holding the chart here keeps it alive if a handler closes it during delivery.
    ChartPtr chart = a.chart ? ChartOf(a.chart) : nullptr;
    ChartPtr linked = a.linkedChart ? ChartOf(a.linkedChart) : nullptr;
    bool handled = false;
    for (IDispatch* sink : sinks) {
        VARIANT v[10];
        // Slots not filled below stay empty, so the handler gets ten arguments whatever the event
        // carries.
        for (auto& x : v) VariantInit(&x);
        // rgvarg holds the arguments last first: v[9] is the first.
        v[9].vt = VT_I2; v[9].iVal = static_cast<short>(code);
        if (chart) SetDisp(&v[7], MakeChartDisp(chart));
        if (chart && a.obj) SetDisp(&v[6], MakeObjectDisp(chart, a.obj));
        // A linked chart and a second object share this slot, and the chart wins.
        if (linked) SetDisp(&v[5], MakeChartDisp(linked));
        else if (chart && a.obj2) SetDisp(&v[5], MakeObjectDisp(chart, a.obj2));
        if (chart && a.obj3) SetDisp(&v[4], MakeObjectDisp(chart, a.obj3));
        if (a.menu >= 0) SetDisp(&v[3], MakeMenuDisp(a.menu));
        if (a.item) SetDisp(&v[2], MakeMenuItemDisp(a.itemMenu, a.item, 0));
        v[1].vt = VT_I2; v[1].iVal = a.shortValue;
        v[0].vt = VT_I4; v[0].lVal = a.longValue;
        DISPPARAMS p = {v, nullptr, 10, 0};
        OLECHAR name[] = L"Call";
        LPOLESTR names[] = {name};
        DISPID id = DISPID_UNKNOWN;
        VARIANT result;
        VariantInit(&result);
        if (SUCCEEDED(sink->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) {
            EXCEPINFO ex = {};
            UINT err = 0;
            if (SUCCEEDED(sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &p, &result, &ex, &err)) &&
                SUCCEEDED(VariantChangeType(&result, &result, 0, VT_BOOL)) && result.boolVal)
                handled = true;
        }
        VariantClear(&result);
        for (auto& x : v) VariantClear(&x);
        sink->Release();
    }
    // Logged after the handlers have returned, so events they raised themselves stand before this
    // one in the log.
    LogEvent(entry + (handled ? " -> TRUE" : ""));
    return handled;
}

// Scripted answers are used up in order, and once they run out the default button is pressed. Only
// an unscripted host shows a real box and waits.
int HostState::MessageBox(const std::string& text, int flags, const std::string& caption) {
    int answer;
    if (scripted_) {
        if (!answers_.empty()) {
            answer = answers_.front();
            answers_.pop_front();
        } else {
            // The default button of the box's kind: the first, or the one MB_DEFBUTTON names.
            static const int buttons[7][3] = {{IDOK, IDOK, IDOK},         {IDOK, IDCANCEL, IDCANCEL},
                                              {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
                                              {IDYES, IDNO, IDNO},         {IDRETRY, IDCANCEL, IDCANCEL},
                                              {IDCANCEL, IDTRYAGAIN, IDCONTINUE}};
            const int kind = flags & MB_TYPEMASK;
            // The default button's number sits in bits 8 to 11. The save question has flags 0x123:
            // kind 3 and button 1, which gives IDNO. A fourth button has no column and falls back
            // to the first.
            const int def = (flags & MB_DEFMASK) >> 8;
            answer = kind < 7 ? buttons[kind][def < 3 ? def : 0] : IDOK;
        }
    } else {
        answer = ::MessageBoxA(main_, text.c_str(), caption.c_str(), static_cast<UINT>(flags));
    }
    messages_.push_back(caption + "|" + std::to_string(flags) + "|" + text + "|" + std::to_string(answer));
    return answer;
}

}  // namespace standin
