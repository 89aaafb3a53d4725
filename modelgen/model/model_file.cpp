/*
 * Gathers a model's bytes in one growing malloc block and passes them on for the file replacement
 * in Commit. A record is measured first, which is where counts over 16 bits are refused, then its
 * room is taken, and only then do the Put functions store into it, without checks of their own. A
 * finished writer may leave its block in the thread's KeptBuffer, from which a later Grow takes it
 * back.
 */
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

namespace {

// The buffer of the last model written on the thread, up to a size worth keeping: a fresh
// block of megabytes has every page faulted in (and cleared by the system) anew each time.
constexpr std::size_t kKeptBufferLimit = std::size_t{32} << 20;

struct KeptBuffer {
    KeptBuffer() = default;
    KeptBuffer(const KeptBuffer&) = delete;
    KeptBuffer& operator=(const KeptBuffer&) = delete;
    ~KeptBuffer() { std::free(bytes); }
    char* bytes = nullptr;
    std::size_t capacity = 0;
};

KeptBuffer& Kept() {
    thread_local KeptBuffer kept;
    return kept;
}

}  // namespace

MODEL_FILE::MODEL_FILE(const char* path) : path(path), hasPath(path != nullptr) {}

// The block is kept only when it is larger than the one already kept, so a small model does not
// displace a larger buffer.
MODEL_FILE::~MODEL_FILE() {
    if (!storage) return;
    KeptBuffer& kept = Kept();
    if (capacity <= kKeptBufferLimit && capacity > kept.capacity) {
        std::free(kept.bytes);
        kept.bytes = storage;
        kept.capacity = capacity;
    } else {
        std::free(storage);
    }
}

// Doubles the capacity, or goes straight to used + n when that is not enough: with capacity 65536,
// used 60000 and n 100000, doubling gives 131072, so 160000 is requested. The first test keeps
// used + n from wrapping.
void MODEL_FILE::Grow(std::size_t n) {
    if (n > SIZE_MAX / 4 - used) throw std::bad_alloc();
    std::size_t size = capacity < 65536 ? 65536 : capacity * 2;
    if (size - used < n) size = used + n;
    KeptBuffer& kept = Kept();
    if (kept.bytes && kept.capacity >= size) {
        if (used) std::memcpy(kept.bytes, storage, used);
        std::free(storage);
        storage = kept.bytes;
        capacity = kept.capacity;
        // Ownership has moved to the writer; left set, this pointer would lead to a second free.
        kept.bytes = nullptr;
        kept.capacity = 0;
        return;
    }
    void* larger = std::realloc(storage, size);
    // On failure realloc leaves the old block valid, so storage still holds it for the destructor
    // to free.
    if (!larger) throw std::bad_alloc();
    storage = static_cast<char*>(larger);
    capacity = size;
}

// Five 4-byte numbers and eight single bytes make 28; the face name fills the other 32 of
// kLogFontSize.
char* MODEL_FILE::Block::PutFont(char* at, const tv::TextFont& font) {
    for (const std::int32_t value : {font.height, font.width, font.escapement, font.orientation, font.weight}) {
        Store32(at, static_cast<std::uint32_t>(value));
        at += 4;
    }
    for (const std::uint8_t value : {font.italic, font.underline, font.strikeOut, font.charSet, font.outPrecision,
                                     font.clipPrecision, font.quality, font.pitchAndFamily})
        *at++ = static_cast<char>(value);
    std::memcpy(at, font.faceName, sizeof font.faceName);
    return at + sizeof font.faceName;
}

char* MODEL_FILE::Block::PutStandardFont(char* at) {
    // Built on the first call and copied from then on, as the standard font does not vary.
    static const struct Image {
        Image() { PutFont(bytes, ::StandardFont()); }
        char bytes[kLogFontSize];
    } image;
    std::memcpy(at, image.bytes, sizeof image.bytes);
    return at + sizeof image.bytes;
}

void MODEL_FILE::WriteByteFill(std::uint8_t value, std::size_t n) {
    if (n) std::memset(Extend(n), value, n);
}

// Here n counts values, not bytes, and each value is widened: 0xFF is stored as FF 00, not FF FF.
void MODEL_FILE::WriteShortFill(std::uint8_t value, std::size_t n) {
    char* at = Extend(2 * n);
    for (std::size_t i = 0; i < n; ++i) tv::PutLe16(at + 2 * i, value);
}

void MODEL_FILE::WriteLongFill(std::uint8_t value, std::size_t n) {
    char* at = Extend(4 * n);
    for (std::size_t i = 0; i < n; ++i) tv::PutLe32(at + 4 * i, value);
}

void MODEL_FILE::WriteString(const char* text) { WriteChars(text, text ? std::strlen(text) : 0); }

// Two bytes for the line count, two for each line's length, then the characters: lines of 2 and 3
// characters take 2 + 4 + 5 = 11.
std::size_t MODEL_FILE::LogicSize(const MLOGIC& logic) {
    const std::size_t lines = CheckCount(logic.GetCount(), "lines in one logic text");
    const std::size_t chars = logic.CharCount();
    // Only a text of that many characters can hold a line too long for its length.
    if (chars > kMaxModelCount) {
        logic.ForEachLine([](std::string_view line) { CheckCount(line.size(), "characters in one text"); });
    }
    return 2 + 2 * lines + chars;
}

// The narrowing casts rely on LogicSize having accepted this same logic, unchanged since.
char* MODEL_FILE::Block::PutLogic(char* at, const MLOGIC& logic) {
    Store16(at, static_cast<std::uint16_t>(logic.GetCount()));
    at += 2;
    logic.ForEachLine([&at](std::string_view line) {
        Store16(at, static_cast<std::uint16_t>(line.size()));
        CopyChars(at + 2, line.data(), line.size());
        at += 2 + line.size();
    });
    return at;
}

void MODEL_FILE::RefuseCount(std::size_t n, const char* what) {
    CString message;
    message.Format("The model file cannot hold %lu %s: at most %lu fit.", static_cast<unsigned long>(n), what,
                   static_cast<unsigned long>(kMaxModelCount));
    throw xModelWrite(message);
}

void MODEL_FILE::Commit() {
    // The flag, not the path's text, decides: it is false for a default-built writer or a null
    // path.
    if (!hasPath) throw xModelWrite("Error writing to model file: no file name was given.");
    tv::detail::CommitModelBytes(path, Bytes());
}
