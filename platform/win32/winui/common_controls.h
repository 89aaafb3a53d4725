// Registers the common control classes (list view, tab, progress, ...) once per process.
#pragma once

namespace tv::win {
void EnsureCommonControls();
}
