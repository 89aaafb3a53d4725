// The name rule of the General pages of nodes: a shape's name is a model identifier and never a
// reserved word of the simulator's language.
#pragma once

class SYMBOL;

// Makes the name an identifier (SYMBOL::SanitizeName); a reserved word (any case) is reported in
// the host's message box "Object Name Check" and gets "_" appended. True when the stored name
// changed.
bool CheckObjectName(SYMBOL& symbol);
