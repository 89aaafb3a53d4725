#include "modelgen/model/model_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/byte_order.h"
#include "foundation/geometry.h"
#include "modelgen/model/mlogic.h"
#include "modelgen/model/model_exceptions.h"
#include "modelgen/model/model_file_commit.h"

MODEL_FILE::MODEL_FILE(const char* path) : path(path), hasPath(path != nullptr) {}

void MODEL_FILE::FreeBytes::operator()(char* bytes) const { std::free(bytes); }

void MODEL_FILE::Grow(std::size_t n) {
    if (n > SIZE_MAX / 4 - used) throw std::bad_alloc();
    std::size_t size = capacity < 65536 ? 65536 : capacity * 2;
    if (size - used < n) size = used + n;
    void* larger = std::realloc(storage.get(), size);
    if (!larger) throw std::bad_alloc();
    (void)storage.release();
    storage.reset(static_cast<char*>(larger));
    capacity = size;
}

void MODEL_FILE::WriteDouble(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    tv::PutLe64(Extend(8), bits);
}

void MODEL_FILE::WriteFloat(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteLong(static_cast<std::int32_t>(bits));
}

void MODEL_FILE::WriteByteFill(std::uint8_t value, std::size_t n) {
    if (n) std::memset(Extend(n), value, n);
}

void MODEL_FILE::WriteShortFill(std::uint8_t value, std::size_t n) {
    char* at = Extend(2 * n);
    for (std::size_t i = 0; i < n; ++i) tv::PutLe16(at + 2 * i, value);
}

void MODEL_FILE::WriteLongFill(std::uint8_t value, std::size_t n) {
    char* at = Extend(4 * n);
    for (std::size_t i = 0; i < n; ++i) tv::PutLe32(at + 4 * i, value);
}

void MODEL_FILE::WriteLogFont(const tv::TextFont& font) {
    WriteLong(font.height);
    WriteLong(font.width);
    WriteLong(font.escapement);
    WriteLong(font.orientation);
    WriteLong(font.weight);
    WriteByte(font.italic);
    WriteByte(font.underline);
    WriteByte(font.strikeOut);
    WriteByte(font.charSet);
    WriteByte(font.outPrecision);
    WriteByte(font.clipPrecision);
    WriteByte(font.quality);
    WriteByte(font.pitchAndFamily);
    WriteBytes(font.faceName, sizeof font.faceName);
}

void MODEL_FILE::WriteString(const char* text) { WriteChars(text, text ? std::strlen(text) : 0); }

void MODEL_FILE::WriteLogic(const MLOGIC& logic) {
    WriteCount(logic.GetCount(), "lines in one logic text");
    logic.ForEachLine([this](std::string_view line) { WriteChars(line.data(), line.size()); });
}

void MODEL_FILE::WritePoint(const LPOINT& point) {
    WriteLong(point.x);
    WriteLong(point.y);
}

void MODEL_FILE::WritePointList(const PLIST<LPOINT>& points) {
    WriteCount(points.GetCount(), "points in one point list");
    for (std::uint32_t i = 0; i < points.GetCount(); ++i) WritePoint(*points.GetAt(i));
}

void MODEL_FILE::WritePoints(const LPOINT* points, std::size_t count) {
    WriteCount(count, "points in one point list");
    for (std::size_t i = 0; i < count; ++i) WritePoint(points[i]);
}

void MODEL_FILE::RefuseCount(std::size_t n, const char* what) {
    CString message;
    message.Format("The model file cannot hold %lu %s: at most %lu fit.", static_cast<unsigned long>(n), what,
                   static_cast<unsigned long>(kMaxModelCount));
    throw xModelWrite(message);
}

void MODEL_FILE::Commit() {
    if (!hasPath) throw xModelWrite("Error writing to model file: no file name was given.");
    tv::detail::CommitModelBytes(path, Bytes());
}
