/*
 * Adds, inserts, removes and fetches the items of a host menu by dispatch id.
 */
#include "host/win32/abcflow_menu.h"

ABCFlowMenuItem ABCFlowMenu::AddItem(const char* text) const {
    Arguments args;
    return ABCFlowMenuItem(ObjectMethod(MenuDispid::AddItem, args.AddText(text)), false);
}

void ABCFlowMenu::RemoveItem(const ABCFlowMenuItem& item) const {
    Arguments args;
    Method(MenuDispid::RemoveItem, args.AddDispatch(item.GetDispatch()));
}

ABCFlowMenuItem ABCFlowMenu::InsertItem(const char* text, long position) const {
    Arguments args;
    args.AddText(text).AddI4(position);
    return ABCFlowMenuItem(ObjectMethod(MenuDispid::InsertItem, args), false);
}

ABCFlowMenuItem ABCFlowMenu::GetItem(long position) const {
    Arguments args;
    args.AddI4(position);
    // Item is a property that takes an argument, so it is read with a direct Invoke. The pointer
    // stays null if the call sets nothing.
    IDispatch* d = nullptr;
    Invoke(MenuDispid::Item, DISPATCH_PROPERTYGET, args, VT_DISPATCH, &d);
    return ABCFlowMenuItem(d, false);
}
