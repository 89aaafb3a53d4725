#include "modelgen/model/mlogic.h"

#include <cstring>

#include "modelgen/model/model_exceptions.h"

MLOGIC& MLOGIC::AddPiece(const char* piece) {
    if (!piece) return *this;
    if (piece[0] == '\n') {
        newLine = 1;
    } else if (newLine == 1 || lines.GetCount() == 0) {
        lines.AddCopy(CString(piece));
        newLine = 0;
    } else {
        *lines.GetAt(lines.GetCount() - 1) += piece;
    }
    return *this;
}

MLOGIC& MLOGIC::AppendText(const char* text) {
    if (!text) return *this;
    if (text[0] == '\n') return AddPiece(text);
    const char* start = text;
    for (;;) {
        const char* cut = std::strstr(start, "\r\n");
        if (!cut) {
            AddPiece(start);
            return *this;
        }
        AddPiece(CString(start, static_cast<int>(cut - start)));
        AddPiece(kLineMarker);
        start = cut + 2;
    }
}

MLOGIC& MLOGIC::operator<<(int value) {
    CString text;
    text.Format("%d", value);
    return AppendText(text);
}

MLOGIC& MLOGIC::operator<<(const MLOGIC& other) {
    // Counted first: appending a text to itself must not chase its own new lines.
    const std::uint32_t count = other.GetCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        CString line = other.Line(i);
        AddPiece(line);
        AddPiece(kLineMarker);
    }
    return *this;
}

const CString& MLOGIC::Line(std::uint32_t index) const {
    if (index >= lines.GetCount()) throw xMODEL("MLOGIC: index out of range", "Model Creation Error");
    return *lines.GetAt(index);
}
