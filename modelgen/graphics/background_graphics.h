// The chart's drawing as background elements of the model: LoadBackground reads the chart's
// enhanced metafile (the chart path with extension "emf") and turns its rectangles, ellipses,
// polygons, lines, texts and pictures into QV_BACKGROUND_GRAPHIC elements at the same place;
// pictures are written as bitmap files beside the active chart. Also the packed-DIB helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/geometry.h"
#include "platform/cstring.h"

class CHART;
class MODEL;

// Plays the chart's metafile into the model with the offset added to every mapped point. A
// missing metafile is reported and thrown as xMODEL "Error: No metafile for chart"; a damaged
// one is thrown as xMODEL naming the file, and adds no element.
void LoadBackground(CHART* chart, MODEL* model, LPOINT offset);

// Writes one bitmap file (full path, whole bytes); failures throw CFileException*.
using BitmapFileWriter = std::function<void(const CString& path, const std::string& bytes)>;
void WriteBitmapFile(const CString& path, const std::string& bytes);

// What LoadBackground does once the metafile's bytes are read. Bitmap files are named after
// bitmapChartPath (folder and base name) and numbered on from the bitmaps the model already
// holds, so the metafiles of one generation never share a name. Throws EmfFormatError for a
// damaged metafile, having added nothing; a bitmap file's failure passes out once the elements
// made so far are in the model.
void PlayBackgroundBytes(const std::uint8_t* data, std::size_t size, MODEL& model, LPOINT offset,
                         const CString& bitmapChartPath, const BitmapFileWriter& writeBitmap = WriteBitmapFile);

// Packed DIBs: the colour-table size, the offset of the pixel bits, and the colour table as
// red, green, blue, flags. A header shorter than it says, or a table past the bytes, gives 0 or
// an empty table.
std::uint32_t DibColorCount(const std::uint8_t* dib, std::size_t size);
std::size_t LocateDibBits(const std::uint8_t* dib, std::size_t size);
struct DibPaletteEntry {
    std::uint8_t red, green, blue, flags;
};
std::vector<DibPaletteEntry> MakeDibPalette(const std::uint8_t* dib, std::size_t size);
