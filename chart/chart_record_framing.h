// ChartRecordFraming: the record framing of one chart data file, over the file's bytes, which it
// keeps in memory (the writer stores them in one piece, the reader takes the whole file first).
// Writing appends little-endian values and fills each record's length word when the record ends;
// reading takes values from the front and never reads past the end of the innermost open record
// (or of the file): every count is checked against what is left before anything is allocated.
//
// A record of version 10 or above is framed: a 4-byte length word, then its bytes. The length is
// the number of bytes after the word up to the record's end, nested records included. A reader
// passes over trailing bytes a later version added by going on at the record's end. A record
// whose fields run past its length word is damage: going on would read the next record's bytes
// as its fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/byte_order.h"

#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define TV_LITTLE_ENDIAN_STORES 1
#else
#define TV_LITTLE_ENDIAN_STORES 0
#endif

class ChartRecordFraming {
#if TV_LITTLE_ENDIAN_STORES
    // Unaligned stores of the file's own values, and loads of text that may be any type.
    typedef std::uint16_t Unaligned16 __attribute__((aligned(1)));
    typedef std::uint32_t Unaligned32 __attribute__((aligned(1)));
    typedef unsigned long long Piece64;
    typedef Piece64 Unaligned64 __attribute__((aligned(1)));
    typedef std::uint16_t Loose16 __attribute__((aligned(1), may_alias));
    typedef std::uint32_t Loose32 __attribute__((aligned(1), may_alias));
    typedef Piece64 LoosePiece64 __attribute__((aligned(1), may_alias));
#endif

public:
    // An empty buffer for writing.
    ChartRecordFraming() = default;
    // A file's bytes for reading.
    explicit ChartRecordFraming(std::vector<std::uint8_t> image);
    ChartRecordFraming(const ChartRecordFraming&) = delete;
    ChartRecordFraming& operator=(const ChartRecordFraming&) = delete;
    // A writer's buffer is kept for the next writer, which then neither grows nor faults in a
    // fresh one: saving a chart again writes about as many bytes as before.
    ~ChartRecordFraming();

    bool IsWriting() const { return writing; }
    std::size_t GetOffset() const { return writing ? WrittenSize() : offset; }
    // Writing: a copy of the bytes written so far; reading: the file.
    const std::vector<std::uint8_t>& GetImage() const;
    // Writing: the bytes written so far, in place.
    const std::uint8_t* GetWritten() const { return written.get(); }
    std::size_t GetWrittenSize() const { return writing ? WrittenSize() : 0; }
    // Reading: the bytes between here and the end of the innermost open record.
    std::size_t GetRemaining() const { return limit - offset; }
    int GetDepth() const { return static_cast<int>(frames.size()); }

    // Writing.
    [[gnu::always_inline]] void Put8(std::uint8_t value) { *Extend(1) = value; }
    [[gnu::always_inline]] void Put16(std::uint16_t value) { Store16(Extend(2), value); }
    [[gnu::always_inline]] void Put32(std::uint32_t value) { Store32(Extend(4), value); }
    void PutBytes(const void* data, std::size_t count) {
        if (count != 0) std::memcpy(Extend(count), data, count);
    }
    // A 4-byte count, then the count bytes of text.
    [[gnu::always_inline]] void PutCounted(const char* text, std::uint32_t count) {
        std::uint8_t* at = Extend(std::size_t{4} + count);
        Store32(at, count);
        CopyShort(at + 4, text, count);
    }
    // Room for count bytes the caller fills at once (a list of values, a rectangle block).
    [[gnu::always_inline]] std::uint8_t* PutRoom(std::size_t count) { return Extend(count); }
    // A writer may keep the cursor in hand: it takes the cursor and the end of the room after it,
    // fills the room and hands the cursor back before anything else writes. GrowRoom hands the
    // cursor back and returns room for at least count bytes from there (the buffer may move).
    struct Room {
        std::uint8_t* cursor;
        std::uint8_t* end;
    };
    Room TakeRoom() const { return {cursor, end}; }
    std::uint8_t* GetWrittenStart() const { return written.get(); }
    void ReturnRoom(std::uint8_t* at) { cursor = at; }
    Room GrowRoom(std::uint8_t* at, std::size_t count);
    // Little-endian values into room PutRoom gave. On a little-endian machine each is one typed
    // store: a byte store may alias any object, so after each the compiler would load the
    // buffer's cursor and end and the fields of the record being written all over again.
    [[gnu::always_inline]] static void Store16(std::uint8_t* at, std::uint16_t value) {
#if TV_LITTLE_ENDIAN_STORES
        *reinterpret_cast<Unaligned16*>(at) = value;
#else
        tv::PutLe16(at, value);
#endif
    }
    [[gnu::always_inline]] static void Store32(std::uint8_t* at, std::uint32_t value) {
#if TV_LITTLE_ENDIAN_STORES
        *reinterpret_cast<Unaligned32*>(at) = value;
#else
        tv::PutLe32(at, value);
#endif
    }

    // count bytes of text into room already had. Texts are mostly a few characters, which are
    // copied here rather than through a call.
    [[gnu::always_inline]] static void CopyShort(std::uint8_t* to, const char* from, std::size_t count) {
#if TV_LITTLE_ENDIAN_STORES
        // Typed pieces, for the reason Store32 gives; the 8-byte type is not that of a size
        // (unsigned long on 64-bit Linux), so the lengths of the texts still to come survive it.
        if (count >= 8) {
            if (count > 16) {
                std::memcpy(to, from, count);
                return;
            }
            // Two 8-byte pieces, overlapping when the text is shorter than 16.
            const Piece64 head = *reinterpret_cast<const LoosePiece64*>(from);
            const Piece64 tail = *reinterpret_cast<const LoosePiece64*>(from + count - 8);
            *reinterpret_cast<Unaligned64*>(to) = head;
            *reinterpret_cast<Unaligned64*>(to + count - 8) = tail;
        } else if (count >= 4) {
            const std::uint32_t head = *reinterpret_cast<const Loose32*>(from);
            const std::uint32_t tail = *reinterpret_cast<const Loose32*>(from + count - 4);
            *reinterpret_cast<Unaligned32*>(to) = head;
            *reinterpret_cast<Unaligned32*>(to + count - 4) = tail;
        } else if (count >= 2) {
            const std::uint16_t head = *reinterpret_cast<const Loose16*>(from);
            const std::uint16_t tail = *reinterpret_cast<const Loose16*>(from + count - 2);
            *reinterpret_cast<Unaligned16*>(to) = head;
            *reinterpret_cast<Unaligned16*>(to + count - 2) = tail;
        } else if (count != 0) {
            to[0] = static_cast<std::uint8_t>(from[0]);
        }
#else
        if (count != 0) std::memcpy(to, from, count);
#endif
    }

    // Reading; each throws IOEXCEPTION when the value runs past the record or the file.
    std::uint8_t Get8();
    std::uint16_t Get16();
    std::uint32_t Get32();
    // A pointer to the next count bytes, which are then consumed.
    const std::uint8_t* GetBytes(std::size_t count, const char* what);
    // Checks that count elements of at least elementBytes each can still follow.
    void RequireElements(std::uint32_t count, std::size_t elementBytes, const char* what) const;

    // Opens a framed record: writing reserves its length word, reading takes it and checks it
    // against the enclosing record.
    void BeginRecord() {
        if (!writing) {
            BeginReadRecord();
            return;
        }
        frames.push_back({WrittenSize(), 0});
        Put32(0);
    }
    // Writing, for a record whose start the caller keeps (the visitor's records, which nest as
    // its calls do): reserves the length word and returns where it is; CloseWrittenRecord fills it.
    [[gnu::always_inline]] std::size_t OpenWrittenRecord() {
        const std::size_t start = WrittenSize();
        Extend(4);
        return start;
    }
    // The same after the record's version word, both reserved at once.
    [[gnu::always_inline]] std::size_t OpenWrittenRecord(std::uint16_t version) {
        std::uint8_t* at = Extend(6);
        Store16(at, version);
        return static_cast<std::size_t>(at + 2 - written.get());
    }
    // A version word and a framed record with nothing in it.
    [[gnu::always_inline]] void PutEmptyRecord(std::uint16_t version) {
        std::uint8_t* at = Extend(6);
        Store16(at, version);
        Store32(at + 2, 0);
    }
    [[gnu::always_inline]] void CloseWrittenRecord(std::size_t start) {
        const std::size_t length = WrittenSize() - (start + 4);
        if (length > 0xFFFFFFFFu) Fail("a record is larger than its length word can say");
        Store32(written.get() + start, static_cast<std::uint32_t>(length));
    }
    // Closes the innermost record: writing fills its length word, reading goes on at its end.
    void EndRecord() {
        if (!writing || frames.empty()) {
            EndReadRecord();
            return;
        }
        const std::size_t start = frames.back().start;
        frames.pop_back();
        CloseWrittenRecord(start);
    }

    // Throws IOEXCEPTION for damage found at the current offset.
    [[noreturn]] void Fail(const char* problem) const;

private:
    // Writing: room for count more bytes at the cursor, which then count as written. The buffer
    // grows ahead of the cursor, so a field costs a store and not a resize of its own. The writing
    // steps are forced inline: a save makes some forty of them a symbol, and the compiler leaves
    // them out of line in the larger visit functions, where a call costs more than the step.
    [[gnu::always_inline]] std::uint8_t* Extend(std::size_t count) {
        if (count > static_cast<std::size_t>(end - cursor)) Grow(count);
        std::uint8_t* at = cursor;
        cursor += count;
        return at;
    }
    void Grow(std::size_t count);
    std::size_t WrittenSize() const { return static_cast<std::size_t>(cursor - written.get()); }
    void BeginReadRecord();
    // Reading, or a record ended that was never begun.
    void EndReadRecord();
    void Require(std::size_t count, const char* what) const;

    struct Frame {
        std::size_t start;  // writing: offset of the length word; reading: the record's end
        std::size_t outerLimit;
    };

    // Reading: the file; writing: the copy GetImage last made.
    mutable std::vector<std::uint8_t> bytes;
    // Writing: the bytes before cursor are the file so far; from there to end is room, not yet
    // written. A field moves the cursor alone, which the compiler keeps in a register.
    std::unique_ptr<std::uint8_t[]> written;
    std::uint8_t* cursor = nullptr;
    std::uint8_t* end = nullptr;
    std::size_t capacity = 0;
    std::vector<Frame> frames;
    // Reading: the next byte's offset and the end of the innermost open record.
    std::size_t offset = 0;
    std::size_t limit = 0;
    bool writing = true;
};
