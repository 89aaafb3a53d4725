/*
 * Gives the property window's operations empty bodies and answers null for the shown symbol, so
 * showing, hiding or refreshing has no effect here.
 */
#include "session/prop_window.h"

PROP_WINDOW::PROP_WINDOW(tv::WindowHandle parent) { Create(parent); }

PROP_WINDOW::~PROP_WINDOW() = default;

void PROP_WINDOW::Create(tv::WindowHandle) {}

bool PROP_WINDOW::FrameWindowExists() const { return frame != nullptr; }

void PROP_WINDOW::Show() {}

void PROP_WINDOW::Hide() {}

SYMBOL* PROP_WINDOW::GetSymbol() const { return nullptr; }

void PROP_WINDOW::ShowSymbol(SYMBOL*) {}

void PROP_WINDOW::ShowNoSelection() {}

void PROP_WINDOW::RefreshSymbol() {}
