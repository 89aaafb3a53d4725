// Where the program keeps its window positions: section "WindowLocations" of "tallyvr3.ini" in
// the Windows folder, key "ABC" for the host's main window and "Properties" for the property
// window, and the reader of their texts.
#pragma once

namespace tv {

constexpr const char* kWindowLocationsFile = "tallyvr3.ini";
constexpr const char* kWindowLocationsSection = "WindowLocations";
constexpr const char* kHostWindowKey = "ABC";
constexpr const char* kPropertiesWindowKey = "Properties";

}  // namespace tv

// Reads the next number of a position text and moves the cursor past it: skips everything that
// is neither a digit nor "-", reads the number there, then moves past the next ",". At the end
// of the text it gives 0 and the cursor stays at the end; a number beyond int is held at its
// nearest end.
int ParseNextInt(const char*& cursor);
