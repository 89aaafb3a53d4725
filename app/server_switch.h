// The command-line switches of the process: the registration switches it answers before the
// application starts, and the switches with which COM starts a server for an automation client.
#pragma once

enum class ServerSwitch { None, RegServer, UnregServer };

// The registration switch: the first "-" or "/" whose rest of the line equals "UnregServer" or
// "RegServer" (ignoring case, as a whole), so the switch counts only as the last thing on the line.
ServerSwitch FindServerSwitch(const char* commandLine);

// True when an argument of the line is "-Embedding", "/Embedding", "-Automation" or
// "/Automation" (ignoring case): COM started the program for an automation client.
bool IsAutomationLaunch(const char* commandLine);
