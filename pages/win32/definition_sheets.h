// The three definition sheets as the application opens them: each runs modally over a chart's
// options from its first page.
#pragma once

class CWnd;
class GENERAL_OPTIONS;
class NAME_TABLE;

void RunOptionsDialog(GENERAL_OPTIONS& options, const char* caption, CWnd* parent);
// names: the chart's table of attribute and variable names, kept in step.
void RunAttributesVariablesDialog(GENERAL_OPTIONS& options, NAME_TABLE& names, const char* caption, CWnd* parent);
void RunScenariosDialog(GENERAL_OPTIONS& options, const char* caption, CWnd* parent);
