/*
 * Turns the host window's rectangle into the saved text and a saved text back into a placement;
 * both sides keep the order x, y, width, height.
 */
#include "app/host_window_position.h"

#include "session/window_locations.h"

CString FormatHostWindowPos(long left, long top, long right, long bottom) {
    CString text;
    text.Format("%d,%d,%d,%d  (x,y,cx,cy)", static_cast<int>(left), static_cast<int>(top),
                static_cast<int>(right - left), static_cast<int>(bottom - top));
    return text;
}

HostWindowPlacement DecideHostWindowPlacement(const char* saved, int screenWidth, int screenHeight) {
    const char* cursor = saved ? saved : "";
    HostWindowPlacement p;
    // The four reads share one cursor, so their order has to be that of the text.
    p.x = ParseNextInt(cursor);
    p.y = ParseNextInt(cursor);
    p.width = ParseNextInt(cursor);
    p.height = ParseNextInt(cursor);
    if (p.width <= 0 || p.height <= 0) p.action = HostWindowPlacement::Leave;
    else if (p.width <= screenWidth && p.height <= screenHeight) p.action = HostWindowPlacement::Place;
    else p.action = HostWindowPlacement::Maximize;
    return p;
}
