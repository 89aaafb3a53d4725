// The host's automation contract as the program uses it: the DISPID of every host member the
// wrappers call, named for the member (a property's get and put share one), the members of the
// program's add-on sink, and the locale of every call into the host.
#pragma once

#include <windows.h>
#include <oaidl.h>

// The locale of the wrappers' calls into the host, and of the sink's "_UnRegAll" look-up and call.
constexpr LCID kHostLocale = 0;
constexpr LCID kUnRegAllLocale = LOCALE_SYSTEM_DEFAULT;

struct ApplicationDispid {
    enum : DISPID {
        ActiveChart = 1,
        Bottom = 3,
        Caption = 4,
        DefaultDirectory = 6,
        Height = 10,
        Busy = 11,
        Left = 14,
        Options = 22,
        Right = 24,
        StartupFlag = 25,
        Top = 28,
        Visible = 31,
        Width = 32,
        WindowHandle = 33,
        Activate = 52,
        AddMenu = 59,
        StatusText = 62,
        Maximize = 64,
        MessageBox = 66,
        NewChart = 67,
        OpenChart = 69,
        Quit = 72,
        RegisterEvent = 73,
        UnregisterEvent = 79,
        AddPopupMenuA = 84,
        AddPopupMenuB = 85,
    };
};

struct ChartDispid {
    enum : DISPID {
        DrawMode = 2,
        CurrentX = 6,
        CurrentY = 7,
        FullName = 17,
        HasPath = 19,
        Locked = 31,
        Objects = 34,
        ReadOnly = 40,
        Saved = 41,
        SelectionCount = 45,
        ChartID = 50,
        MetricUnits = 53,
        Valid = 54,
        WindowHandle = 56,
        Close = 64,
        CopySelection = 65,
        DrawLineTo = 68,
        Refresh = 84,
        SaveAs = 87,
        Select = 89,
        DeleteSelection = 104,
        FilePath = 108,
    };
};

struct ObjectsDispid {
    enum : DISPID {
        Count = 2,
        NextObject = 5,
        NextLine = 8,
        NextShape = 9,
        NextSelected = 10,
        FindByUniqueID = 13,
        ResetIteration = 14,
    };
};

struct ObjectDispid {
    enum : DISPID {
        Bottom = 2,
        Left = 9,
        Line = 10,
        Right = 13,
        Selected = 14,
        ShapeType = 15,
        Text = 17,
        Top = 21,
        Type = 22,
        UniqueID = 23,
        Valid = 24,
        LineFormat = 29,
        SymbolID = 38,
    };
};

struct LineDispid {
    enum : DISPID {
        EndArrow = 5,
        EndObject = 6,
        StartObject = 9,
        StartArrow = 11,
        Pattern = 15,
        Weight = 16,
        PointCount = 24,
        PointX = 25,
        PointY = 26,
        Color = 28,
    };
};

struct MenuDispid {
    enum : DISPID {
        Name = 4,
        Visible = 5,
        AddItem = 6,
        RemoveItem = 8,
        InsertItem = 9,
        Item = 10,
    };
};

struct MenuItemDispid {
    enum : DISPID { Enabled = 3, Text = 5 };
};

struct OptionsDispid {
    enum : DISPID { MetricUnits = 13 };
};

struct ShapeTypeDispid {
    enum : DISPID { Name = 23 };
};

// The add-on sink's members, which the host finds by name.
struct SinkDispid {
    enum : DISPID { Call = 1, GetVersion = 2, RegisterAck = 3, UniqueFlowID = 4, UnRegisterAck = 5 };
};
