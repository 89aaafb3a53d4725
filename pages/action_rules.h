// Decisions of the action-logic page apart from its window.
#pragma once

class SYMBOL;

// Help context of the action page: 11 for routings and arrivals, 72 for activities and storages,
// -2 for anything else.
int ActionHelpId(SYMBOL* symbol);
// Whether the logic may be edited: not for ordered and scheduled arrivals, whose logic the
// arrival's own data decides.
bool ActionLogicEditable(const SYMBOL* symbol);
