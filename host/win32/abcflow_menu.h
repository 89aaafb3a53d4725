// A host menu made for the add-on, or handed over by the menu-popup event. Positions count from 1.
#pragma once

#include "host/win32/abcflow_menu_item.h"
#include "host/win32/dispatch_driver.h"
#include "host/win32/host_dispids.h"

class ABCFlowMenu : public DispatchDriver {
public:
    using DispatchDriver::DispatchDriver;
    CString GetName() const { return GetString(MenuDispid::Name); }
    void SetVisible(BOOL visible) const { SetProperty(MenuDispid::Visible, VT_BOOL, static_cast<int>(visible)); }
    ABCFlowMenuItem AddItem(const char* text) const;  // "-" makes a separator
    void RemoveItem(const ABCFlowMenuItem& item) const;
    ABCFlowMenuItem InsertItem(const char* text, long position) const;
    ABCFlowMenuItem GetItem(long position) const;
};
