/*
 * Sends chart commands to the host by dispatch id and converts what comes back.
 */
#include "host/win32/abcflow_chart.h"

// The unsigned step stops sign extension where the handle type is wider: 0x80000010 keeps its
// value.
tv::WindowHandle ABCFlowChart::GetWindowHandle() const {
    // The host hands the handle over as a 32-bit integer.
    return static_cast<tv::WindowHandle>(static_cast<unsigned long>(GetI4(ChartDispid::WindowHandle)));
}

BOOL ABCFlowChart::CopySelection() const { return BoolMethod(ChartDispid::CopySelection); }

ABCFlowObject ABCFlowChart::DrawLineTo(double x, double y) const {
    Arguments args;
    args.AddR8(x).AddR8(y);
    return ABCFlowObject(ObjectMethod(ChartDispid::DrawLineTo, args), false);
}

BOOL ABCFlowChart::SaveAs(const char* path, short format) const {
    Arguments args;
    if (path) {
        args.AddText(path).AddI2(format);
    } else {
        // The format is left out here, so a format passed without a path has no effect.
        args.AddText(GetFullName()).AddEmpty();
    }
    return BoolMethod(ChartDispid::SaveAs, args);
}

void ABCFlowChart::Select(short mode) const {
    Arguments args;
    Method(ChartDispid::Select, args.AddI2(mode));
}

BOOL ABCFlowChart::DeleteSelection() const { return BoolMethod(ChartDispid::DeleteSelection); }
