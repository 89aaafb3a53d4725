// Checks of a type library against the class table, for the library the program carries and for
// the one /RegServer registered: the library's attributes, every class, interface and member with
// its DISPID, kind, parameters and help string, and the Application class with its events.
#pragma once

#include <windows.h>
#include <oaidl.h>

namespace tv::automation::testing {

// Each adds GoogleTest failures for what does not match.
void ExpectLibraryAttributes(ITypeLib* lib);
void ExpectEveryClassAndMember(ITypeLib* lib);
void ExpectApplicationClassAndEvents(ITypeLib* lib);

}  // namespace tv::automation::testing
