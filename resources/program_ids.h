// Ids of the program's icon; the splash picture is the bitmap named "INTRO_BMP".
#pragma once

#define IDI_PROGRAM 128
