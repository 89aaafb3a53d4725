// The stand-in host's state: its charts with their shapes and lines, its windows and menus, the
// add-on registrations and event delivery, the message box and the logs the test control reads.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include "standins/host/disp_base.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace standin {

// The main window's timer that delivers delayed saved events.
constexpr UINT_PTR kSavedEventTimer = 1;

struct HostObject {
    int type = 0;  // 0 shape, 1 line
    LONG uid = 0;
    LONG symbolId = 0;
    double left = 0, top = 0, right = 0, bottom = 0;  // inches, y grows downwards
    std::string text;
    std::string shapeType;  // palette name of a shape
    bool selected = false;
    // Line part.
    LONG startUid = 0, endUid = 0;  // 0: that end is free
    std::vector<std::pair<double, double>> points;
    short startArrow = 0, endArrow = 0, pattern = 1, weight = 1, color = 0;
    void FitToPoints();
};

struct Chart {
    std::string fullName;  // a bare name ("Chart1") until the chart has a file
    std::string filePath;  // empty until saved; during a Save As already the new path
    LONG nextUid = 1;
    std::vector<HostObject> objects;
    bool saved = true, locked = false, readOnly = false;
    // A change while locked: the host draws the chart once, when it is unlocked.
    bool redrawWhenUnlocked = false;
    short drawMode = 1;
    double curX = 0, curY = 0;
    std::string chartId;
    HWND wnd = nullptr;
    // Callers ask one object many times in a row and walk the objects in order: the last one
    // found, and the one after it, are looked at first.
    HostObject* Find(LONG uid);
    int SelectedCount() const;
    LONG FirstSelected() const;

private:
    size_t lastFound_ = 0;
};
using ChartPtr = std::shared_ptr<Chart>;

struct AddonMenu {
    std::string name;
    HMENU menu = nullptr;
    IDispatch* sink = nullptr;  // one reference held
    int kind = 0;               // 0 top-level, 1 and 2 the two "Properties" popups
    bool visible = true;
};

// Arguments of one event, by the positions of the add-on's "Call".
struct EventArgs {
    Chart* chart = nullptr;             // 3
    LONG obj = 0;                       // 4 (uid in chart)
    LONG obj2 = 0;                      // 5 (uid in chart)
    Chart* linkedChart = nullptr;       // 5 for a link
    LONG obj3 = 0;                      // 6
    int menu = -1;                      // 7 (index of AddonMenu)
    UINT item = 0;                      // 8 (command id)
    int itemMenu = -1;                  // menu of item 8
    short shortValue = 0;               // 9
    LONG longValue = 0;                 // 10
};

class HostState {
public:
    bool Running() const { return running_; }
    void Start();
    void Stop();
    IDispatch* App() const { return app_; }  // not AddRef'd
    void SetApp(IDispatch* app) { app_ = app; }
    HINSTANCE Module() const { return module_; }
    void SetModule(HINSTANCE h) { module_ = h; }
    HWND MainWnd() const { return main_; }

    // Charts.
    ChartPtr Active() const { return active_; }
    ChartPtr ChartOf(const Chart* c) const;
    ChartPtr ChartByName(const std::string& name) const;
    const std::vector<ChartPtr>& Charts() const { return charts_; }
    ChartPtr NewChart();
    // A chart opened in the background (activate false) raises its open event only and leaves the
    // active chart as it was, as an open by another program through the host's objects does.
    ChartPtr OpenChart(const std::string& path, bool readOnly, bool activate = true);
    bool SaveChartAs(const ChartPtr& c, const std::string& path, int format);
    // A person's close (byPerson) asks first whether an unsaved chart is saved: Yes saves it, No
    // discards the changes, Cancel (or a save that cannot be done) keeps the chart open.
    bool CloseChart(const ChartPtr& c, bool byPerson = false);
    // Every chart closed in turn, as the host's own "close all" does; a Cancel stops it there.
    void CloseAll();
    // The host's question for an unsaved chart before a person closes it or quits; true when the
    // close or quit may go on.
    bool AskToSave(const ChartPtr& c);
    // The saved events that a delay held back (the main window's timer).
    void DeliverDelayedSaves();
    void Activate(const ChartPtr& c);
    void Changed(Chart& c);
    // The chart window drawn again, or once at its unlock while the chart is locked.
    void Redraw(Chart& c);
    void SetLocked(Chart& c, bool locked);

    // Objects; the user flag raises the events a person's action raises.
    LONG AddShape(Chart& c, const std::string& type, const std::string& text, double l, double t, double r, double b);
    LONG AddLine(Chart& c, std::vector<std::pair<double, double>> points, LONG startUid, LONG endUid);
    bool Attach(Chart& c, LONG line, int end, LONG shape);
    bool Detach(Chart& c, LONG line, int end);
    void SetSelected(Chart& c, LONG uid, bool on);
    void SelectAll(Chart& c, bool on);
    bool DeleteSelection(Chart& c, bool askFirst);
    // A person's cut: asked first, then copied and deleted.
    void Cut(Chart& c);
    bool CopySelection(Chart& c);
    bool Paste(Chart& c);
    bool SetText(Chart& c, LONG uid, const std::string& text);
    bool SetShapeType(Chart& c, LONG uid, const std::string& type);
    void Click(Chart& c, LONG uid);
    void UserCopy(Chart& c);
    void RightClick(Chart& c, LONG uid, POINT at);
    void UserQuit();
    void DoubleClick(Chart& c, LONG uid);

    // Add-on protocol.
    bool Register(IDispatch* sink, const std::string& event);
    bool Unregister(IDispatch* sink, const std::string& event);
    void UnregisterAll(IDispatch* sink);
    bool IsRegistered(IDispatch* sink, int code) const;
    // The names of the events registered, in the order they were registered (all sinks).
    std::string DescribeRegistrations() const;
    // Delivers an event to every sink registered for it (or only to one); true when a sink answered TRUE.
    bool Raise(int code, const EventArgs& a, IDispatch* onlySink = nullptr);

    // Menus.
    std::vector<AddonMenu>& Menus() { return menus_; }
    int AddMenu(const std::string& name, IDispatch* sink, int kind);
    UINT NewCommandId() { return nextCommand_++; }
    int MenuOfCommand(UINT id) const;
    int MenuOfHandle(HMENU h) const;
    void ShowMenu(int index, bool visible);
    bool ChooseMenuItem(const std::string& text);
    bool OpenMenu(const std::string& text);
    bool HoverMenuItem(const std::string& text);
    // Shows a top-level menu open on the screen, its items as they stand after the menu's popup
    // event (the stand-in draws it itself, over its charts: Wine's popup windows stay unpainted under Xvfb);
    // CloseMenus takes it away.
    bool ShowMenu(const std::string& text);
    void CloseMenus();
    std::string DescribeMenuBar() const;
    // The items of one "Properties" popup (1 the shape's, 2 the line's) as DescribeMenuBar lists them.
    std::string DescribePopup(int which) const;
    void OnCommand(UINT id);
    void OnMenuPopup(HMENU menu, int position);
    void OnMenuSelect(UINT id, HMENU menu);

    // The host's message box: real for a person, answered from a script in tests.
    int MessageBox(const std::string& text, int flags, const std::string& caption);
    void SetScripted(bool on) { scripted_ = on; }
    void PushAnswer(int answer) { answers_.push_back(answer); }

    // Status bar and caption.
    std::string status, caption = "ABC FlowCharter";
    bool busy = false, startupFlag = false, metricUnits = false;

    // Set by the test control: the next request of a caller of that kind fails as the host's own
    // failure does (SaveAs and CopySelection answer FALSE, OpenChart no chart, Close leaves the
    // chart open). TakeFailure clears the mark and logs "<what> refused".
    enum Failure { kFailSaveAs = 1, kFailCopySelection = 2, kFailOpenChart = 4, kFailClose = 8 };
    int failNext = 0;
    bool TakeFailure(int which, const char* what);
    // When the next save's saved event comes: 0 inside the save, -1 never, n > 0 n ms after it.
    int nextSavedEventDelay = 0;
    // Whether the menu bar has "&Window": kWindowMenuAlways; kWindowMenuWithCharts, only while a
    // chart is open, the bar replaced by a new one whenever that changes (as a frame that shows
    // another bar once a document is open); kWindowMenuNever.
    enum WindowMenuRule { kWindowMenuAlways = 0, kWindowMenuWithCharts = 1, kWindowMenuNever = 2 };
    void SetWindowMenuRule(int rule);

    // Logs for the test control.
    void LogCall(const std::string& s);
    void LogEvent(const std::string& s) { events_.push_back(s); }
    std::vector<std::string>& EventLog() { return events_; }
    std::vector<std::string>& CallLog() { return calls_; }
    std::vector<std::string>& MessageLog() { return messages_; }

    // Windows.
    void LayoutCharts();
    void Paint(HWND wnd, HDC dc);
    HostObject* HitTest(Chart& c, int x, int y);
    static int Px(double inches) { return static_cast<int>(inches * 96.0 + 0.5); }

private:
    struct Reg {
        IDispatch* sink;  // one reference held
        IUnknown* identity;
        int code;
    };
    void CreateWindows();
    void DestroyChartWindow(Chart& c);
    HMENU FindItem(const std::string& text, UINT* id, HMENU* owner) const;
    void RaiseSelection(Chart& c);
    void RaiseLineEnd(int code, Chart& c, LONG line, LONG shape, int end);
    bool RaiseChart(int code, Chart& c);
    bool RaiseObject(int code, Chart& c, LONG uid);
    void DropRegistration(size_t index);
    void DrawObjects(HDC dc, Chart& c, bool selectedOnly, int perInch);
    void FollowWindowMenuRule();

    bool running_ = false, scripted_ = false;
    IDispatch* app_ = nullptr;
    HINSTANCE module_ = nullptr;
    HWND main_ = nullptr;
    HMENU bar_ = nullptr;
    HMENU popups_[2] = {nullptr, nullptr};
    HMENU windowPopup_ = nullptr;
    int windowMenuRule_ = kWindowMenuAlways;
    HWND shownMenu_ = nullptr;
    int shownMenuPosition_ = -1;
    std::vector<ChartPtr> charts_;
    ChartPtr active_;
    int untitled_ = 0;
    std::vector<Reg> regs_;
    std::vector<AddonMenu> menus_;
    UINT nextCommand_ = 40000;
    std::deque<int> answers_;
    std::vector<std::string> events_, calls_, messages_;
    struct DelayedSave {
        std::weak_ptr<Chart> chart;
        std::string path;
    };
    std::vector<DelayedSave> delayedSaves_;
};

HostState& Host();

// Makers of the host's automation objects; each returns one reference.
IDispatch* MakeChartDisp(const ChartPtr& c);
IDispatch* MakeObjectDisp(const ChartPtr& c, LONG uid);
IDispatch* MakeMenuDisp(int menu);
IDispatch* MakeMenuItemDisp(int menu, UINT id, int position);
IDispatch* MakeOptionsDisp();
IDispatch* MakeApplication();
IDispatch* MakeTestControl();
// Ends the host: its windows, charts and registrations, and the application object's own reference.
void QuitHost();

// The chart file format of the stand-in (see README.md); 6 for an ".abc" path, else 7.
int FormatForPath(const std::string& path);
bool WriteChartFile(const Chart& c, const std::string& path, int format);
bool ReadChartFile(Chart& c, const std::string& path);
std::string SerializeObjects(const Chart& c, bool selectedOnly);
bool ParseObjects(const std::string& text, std::vector<HostObject>& out, LONG* nextUid, std::string* chartId);

}  // namespace standin
