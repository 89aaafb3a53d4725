/*
 * Saves and loads a chart through one set of field lists: each Fields template names a class's
 * stored fields in file order, and runs with a Writer to append them or with a Reader to fill
 * them. A visit picks the direction and calls the Fields of the object's class; a derived class's
 * Fields runs its base's first and then adds its own versioned record. Nested objects come back
 * through Accept to further visits, which share one ChartRecordFraming holding the bytes and the
 * position. Saved bytes go to the target file only in Commit, so it has to follow the chart's
 * visit.
 */
#include "chart/write_visitor.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_file_error.h"
#include "chart/chart_file_format.h"
#include "chart/chart_items.h"
#include "chart/conn_symbols.h"
#include "chart/symbol_kinds.h"
#include "chart/entity_node_graphic.h"
#include "chart/general_options.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "foundation/byte_order.h"
#include "foundation/geometry.h"
#include "foundation/time_values.h"
#include "platform/services/app_services.h"
#include "platform/safe_file_writer.h"

using namespace chart_file;

namespace {

// The least a stored element can take, for checking counts before reading the elements.
constexpr std::size_t kMinSymbolBytes = 2 + 2 + 4 * 3 + 4 * 2;  // tag, version, id, kind, names
// The length word is left out of this minimum because records older than the framed versions have
// none; counting it would refuse valid old lists.
constexpr std::size_t kMinRecordBytes = 2;                      // a version word
// Three string lengths, a time (string length and flag) and the weekday: 12 + 8 + 4 = 24 bytes
// with all texts empty. A stored count of 10 therefore needs at least 240 bytes to follow.
constexpr std::size_t kMinSchedItemBytes = 4 * 3 + 8 + 4;
// One string length and two times: 4 + 8 + 8 = 20 bytes with all texts empty.
constexpr std::size_t kMinDailyItemBytes = 4 + 8 + 8;
// A version 0 value is a single string, so its length word is the least. Later versions store 16
// bytes or more, but the check runs for old files too.
constexpr std::size_t kMinScenValueBytes = 4;

// A save walks thousands of symbols that are mostly out of the processor's cache, so each field
// waits for memory; asking for the first lines of a symbol a few ahead while this one is written
// hides much of that wait (a fifth of a save's processor time for 10,000 symbols).
constexpr std::uint32_t kPrefetchAhead = 3;
// The lines of the largest symbols (an activity takes some 720 bytes); for the smaller ones the
// rest is mostly what was made with them (their texts, links and points), written next.
constexpr int kPrefetchLines = 12;

// Covers 12 lines of 64 bytes, 768 in all. A prefetch is only a hint and does not fault, so
// running past the end of a smaller symbol does no harm.
void Prefetch(const SYMBOL* symbol) {
    const char* at = reinterpret_cast<const char*>(symbol);
    for (int line = 0; line < kPrefetchLines; ++line) __builtin_prefetch(at + 64 * line);
}

// Takes the raw stored number, so that it is tested before it is cast to SYMBOL_CATEGORY. A
// category added to the enumeration has to be added here too, or a loaded symbol falls back to the
// category its class gave it.
bool IsSymbolCategory(std::int32_t code) {
    switch (code) {
        case SC_NODE:
        case SC_ARRIVAL:
        case SC_ROUTE:
        case SC_RESOURCE_CONN:
        case SC_ORDER_SIG:
        case SC_UNKNOWN_CONN: return true;
        default: return false;
    }
}

// The lambdas holding a record's fields are inlined into the record, so that its version is a
// constant there and the fields' version tests fold away.
#define TV_FIELDS_INLINE __attribute__((always_inline))

}  // namespace

// Writing starts with an empty framing in memory; nothing is created on disk here. For reading,
// file stays null after this constructor.
WRITE_VISITOR::WRITE_VISITOR(const char* fileName, int writingFlag) : writing(writingFlag != 0), path(fileName) {
    if (writing) file = std::make_unique<ChartRecordFraming>();
}

WRITE_VISITOR::~WRITE_VISITOR() = default;

// Hands the whole image to the file writer in one Write and then commits it. When reading, or with
// no framing, it does nothing. A save that throws before this point has not touched the target
// through this function.
void WRITE_VISITOR::Commit() {
    if (!writing || !file) return;
    tv::SafeFileWriter target(path, static_cast<std::int64_t>(file->GetWrittenSize()));
    target.Write(file->GetWritten(), static_cast<std::uint32_t>(file->GetWrittenSize()));
    target.Commit();
}

const std::vector<std::uint8_t>& WRITE_VISITOR::GetImage() const {
    // The function returns a reference, so the empty result for a missing file has to outlive the
    // call.
    static const std::vector<std::uint8_t> none;
    return file ? file->GetImage() : none;
}

// Does not return: it throws an IOEXCEPTION carrying the path, with the recorded open problem as
// its text or a general sentence if none was recorded.
void WRITE_VISITOR::NoFile() const {
    IOEXCEPTION error(openProblem.IsEmpty() ? "the file could not be opened" : openProblem.c_str());
    error.SetFileName(path);
    throw error;
}

// ---- the writing direction ----

// Appends each field to the buffer. A save moves some forty fields a symbol, so every step is
// inline and the cursor, the end of the room and the buffer's start are held here, in registers
// when a visit's fields are compiled into one function (WriteFields): a store then costs a
// store, where through the buffer's own cursor each field loaded and stored it again. Anything
// else that writes (another visit, through the visitor) gets the cursor back first.
class WRITE_VISITOR::Writer {
public:
    // Known at compile time, so a field list can drop the steps of the other direction, and with
    // if constexpr may even name members that only one of the two classes has.
    static constexpr bool writing = true;

    // Dereferences owner.file without a test, so a Writer may be made only in the writing
    // direction. Reload then takes the cursor over from the framing.
    explicit Writer(WRITE_VISITOR& owner) : visitor(owner), file(*owner.file) { Reload(); }
    // Without this hand-back the framing would not learn of the bytes stored since the cursor was
    // taken, and the next writer would start over them.
    ~Writer() { file.ReturnRoom(cursor); }
    // Two copies would each hold a cursor into the same buffer, overwrite one another and both
    // return their own position.
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    [[gnu::always_inline]] void Long(const std::int32_t& field) { Put32(static_cast<std::uint32_t>(field)); }
    [[gnu::always_inline]] void Long(const std::uint32_t& field) { Put32(field); }
    [[gnu::always_inline]] void Short(const std::uint16_t& field) { Put16(field); }
    [[gnu::always_inline]] void Short(const std::int16_t& field) { Put16(static_cast<std::uint16_t>(field)); }
    [[gnu::always_inline]] void Byte(const std::uint8_t& field) { *Extend(1) = field; }
    // A four-byte length and then the characters, without a closing NUL: "Dock" takes 8 bytes.
    // Length and text share one Extend, so there is one room check for both.
    [[gnu::always_inline]] void String(const CString& field) {
        const auto count = static_cast<std::uint32_t>(field.GetLength());
        std::uint8_t* at = Extend(std::size_t{4} + count);
        ChartRecordFraming::Store32(at, count);
        ChartRecordFraming::CopyShort(at + 4, field.c_str(), count);
    }
    // The range and the fallback are ignored: a value is written as it stands, and the range is
    // enforced when it is read. The parameters are there so that the field lists can make the same
    // call in both directions.
    [[gnu::always_inline]] void Code(const std::int32_t& field, std::int32_t, std::int32_t, std::int32_t) { Long(field); }
    // Element size and description serve only the reader's check; the count itself has the same
    // form as any four-byte field.
    [[gnu::always_inline]] void Count(const std::uint32_t& count, std::size_t, const char*) { Long(count); }
    [[gnu::always_inline]] void TimeUnit(const TIME_UNIT& field) {
        String(field.value);
        Long(field.unit);
    }
    [[gnu::always_inline]] void RunTime(const RUN_TIME& field) {
        String(field.value);
        Long(field.unit);
    }
    [[gnu::always_inline]] void TimeAmPm(const TIME_AMPM& field) {
        String(field.text);
        Long(field.afternoon);
    }
    [[gnu::always_inline]] void Point(const LPOINT& field) {
        Long(field.x);
        Long(field.y);
    }
    // Reserves the whole list at once. Three points take 4 + 24 = 28 bytes; point 1 has its x at
    // offset 12 and its y at offset 16. The address stays valid through the loop because nothing
    // in it extends the buffer.
    [[gnu::always_inline]] void PointList(const PLIST<LPOINT>& list) {
        const std::uint32_t points = list.GetCount();
        std::uint8_t* at = Extend(4 + std::size_t{8} * points);
        ChartRecordFraming::Store32(at, points);
        for (std::uint32_t i = 0; i < points; ++i) {
            const LPOINT& point = *list.GetAt(i);
            ChartRecordFraming::Store32(at + 4 + 8 * std::size_t{i}, static_cast<std::uint32_t>(point.x));
            ChartRecordFraming::Store32(at + 8 + 8 * std::size_t{i}, static_cast<std::uint32_t>(point.y));
        }
    }
    // Seven words, 28 bytes: reserved words at offsets 0, 4 and 16, the first corner at 8 and 12,
    // the second at 20 and 24. The reserved words hold places in the layout and cannot be left
    // out.
    [[gnu::always_inline]] void RectBlock(const LRECT& field) {
        const std::uint32_t words[7] = {kRectReserved[0],
                                        kRectReserved[1],
                                        static_cast<std::uint32_t>(field.first.x),
                                        static_cast<std::uint32_t>(field.first.y),
                                        kRectReserved[2],
                                        static_cast<std::uint32_t>(field.second.x),
                                        static_cast<std::uint32_t>(field.second.y)};
        std::uint8_t* at = Extend(sizeof words);
        for (std::size_t i = 0; i < 7; ++i) ChartRecordFraming::Store32(at + 4 * i, words[i]);
    }
    // A size word and then that many bytes. An entity without a picture gets a size of 0 and
    // nothing more.
    void GlobalBlock(const EntityNodeGraphic& graphic) {
        // Only the picture's own bytes: nothing uninitialised reaches the file.
        const std::vector<std::uint8_t>& bits = graphic.GetBits();
        Put32(static_cast<std::uint32_t>(bits.size()));
        Bytes(bits.data(), bits.size());
    }
    // The count and then four bytes for each id, again reserved in one step: three links take 16
    // bytes.
    [[gnu::always_inline]] void LinkList(const SYMBOL& symbol) {
        const std::uint32_t links = symbol.links.GetCount();
        std::uint8_t* at = Extend(4 + std::size_t{4} * links);
        ChartRecordFraming::Store32(at, links);
        for (std::uint32_t i = 0; i < links; ++i)
            ChartRecordFraming::Store32(at + 4 + 4 * std::size_t{i}, symbol.links.GetAt(i));
    }
    // Item is not used in this direction. It has to be named because the reader, called by the
    // same line of a field list, needs to know which class to create.
    template <class Item, class List>
    void ItemList(List& list) {
        const std::uint32_t count = list.GetCount();
        Long(count);
        for (std::uint32_t i = 0; i < count; ++i) Visit(*list.GetAt(i));
    }
    // Another object's visit, which writes through the visitor: it gets the cursor, and this
    // writer takes it back after.
    template <class Object>
    void Visit(Object& object) {
        // The visited object makes a Writer of its own, which takes its cursor from the framing;
        // an outdated one there would make it overwrite this writer's last fields.
        file.ReturnRoom(cursor);
        object.Accept(visitor);
        // The nested visit has moved the position and may have moved the buffer, so all three
        // pointers are taken afresh.
        Reload();
    }
    // The symbol's kind goes before its record; a reader has read it to choose the class.
    [[gnu::always_inline]] void TypeTag(std::uint16_t type) { Put16(type); }
    // The version written is the current one, so the fields' version tests fold away.
    template <class Fields>
    [[gnu::always_inline]] void Record(std::uint16_t current, std::uint16_t framedFrom, Fields&& fields) {
        // The old form is a bare version word followed by the fields. It must agree with the
        // reader's test, which looks for a length word only from framedFrom on.
        if (current < framedFrom) {
            Put16(current);
            fields(current);
            return;
        }
        // The version word, then the length word, filled when the fields are written. The
        // buffer may move meanwhile, so the length word is found again from its offset.
        std::uint8_t* at = Extend(6);
        ChartRecordFraming::Store16(at, current);
        // Kept as an offset from start, not an address: the fields may grow the buffer, which
        // leaves the address in at useless.
        const std::size_t lengthAt = static_cast<std::size_t>(at + 2 - start);
        fields(current);
        // Counts the bytes after the length word. For a record starting at offset 100, lengthAt is
        // 102 and the fields begin at 106; if the cursor then stands at 130, the length is 24.
        // Nested records are included in it.
        const std::size_t length = static_cast<std::size_t>(cursor - start) - (lengthAt + 4);
        // Checked before the cast below, which would otherwise silently drop the upper bits.
        if (length > 0xFFFFFFFFu) Fail("a record is larger than its length word can say");
        ChartRecordFraming::Store32(start + lengthAt, static_cast<std::uint32_t>(length));
    }
    // For a class that adds no fields of its own. The record is still written, six bytes with a
    // length of 0, because the reader expects a version word for each class in the chain.
    [[gnu::always_inline]] void EmptyRecord(std::uint16_t current) {
        if (current < kFramedFrom) {
            Put16(current);
            return;
        }
        std::uint8_t* at = Extend(6);
        ChartRecordFraming::Store16(at, current);
        ChartRecordFraming::Store32(at + 2, 0);
    }
    // Stands before the first record and has no version or frame, so a reader can reject a foreign
    // file before it interprets anything else.
    void Banner() {
        Put32(kBannerLength);
        Bytes(kBanner, kBannerLength);
    }
    void SetChart(CHART* target) { visitor.chart = target; }
    void SetStoredPath(const CString& stored) { visitor.storedChartPath = stored; }
    [[noreturn]] void Fail(const char* problem) const {
        // Hands the cursor back first, so that the framing is up to date when it reports the
        // problem.
        file.ReturnRoom(cursor);
        file.Fail(problem);
    }

private:
    // Reserves count bytes and returns their address, which the caller must fill. The address
    // holds only until the next Extend, since growing can move the buffer.
    [[gnu::always_inline]] std::uint8_t* Extend(std::size_t count) {
        // As addresses, so that the sum is also the next cursor: an add and a compare a field.
        if (reinterpret_cast<std::uintptr_t>(cursor) + count > reinterpret_cast<std::uintptr_t>(end)) [[unlikely]] {
            // Through values, not this writer, so that it can stay in registers.
            const ChartRecordFraming::Room room = file.GrowRoom(cursor, count);
            cursor = room.cursor;
            end = room.end;
            // Start has to follow the move together with the other two: Record finds its length
            // word from it, and an old start would put the length into the former buffer.
            start = file.GetWrittenStart();
        }
        std::uint8_t* at = cursor;
        cursor += count;
        return at;
    }
    [[gnu::always_inline]] void Put16(std::uint16_t value) { ChartRecordFraming::Store16(Extend(2), value); }
    [[gnu::always_inline]] void Put32(std::uint32_t value) { ChartRecordFraming::Store32(Extend(4), value); }
    void Bytes(const void* data, std::size_t count) {
        // An empty vector may give a null data pointer, which memcpy must not receive even for
        // zero bytes.
        if (count != 0) std::memcpy(Extend(count), data, count);
    }
    // Run at construction and after another object's visit, the two moments when the framing's
    // position is newer than this writer's.
    [[gnu::always_inline]] void Reload() {
        const ChartRecordFraming::Room room = file.TakeRoom();
        cursor = room.cursor;
        end = room.end;
        start = file.GetWrittenStart();
    }

    WRITE_VISITOR& visitor;
    ChartRecordFraming& file;
    // The bytes from start to cursor are written, those from cursor to end are free room. While
    // this writer is active the framing's own position lags behind, so whoever else writes must
    // get the cursor through ReturnRoom first.
    std::uint8_t* cursor = nullptr;
    std::uint8_t* end = nullptr;
    std::uint8_t* start = nullptr;
};

// ---- the reading direction ----

// Takes each field from the file, checking every count and length against what is left.
class WRITE_VISITOR::Reader {
public:
    static constexpr bool writing = false;

    // Unlike the Writer, it keeps no position of its own: each field is taken straight from the
    // framing, so nested readers need no hand-over.
    explicit Reader(WRITE_VISITOR& owner) : visitor(owner), file(owner.File()) {}

    WRITE_VISITOR& visitor;
    ChartRecordFraming& file;

    void Long(std::int32_t& field) { field = static_cast<std::int32_t>(file.Get32()); }
    void Long(std::uint32_t& field) { field = file.Get32(); }
    void Short(std::uint16_t& field) { field = file.Get16(); }
    void Short(std::int16_t& field) { field = static_cast<std::int16_t>(file.Get16()); }
    void Byte(std::uint8_t& field) { field = file.Get8(); }
    void String(CString& field) {
        const std::uint32_t length = file.Get32();
        // CString takes its length as an int; a larger value would turn negative in the cast
        // below.
        if (length > 0x7FFFFFFFu) file.Fail("a string is longer than any text can be");
        const std::uint8_t* text = file.GetBytes(length, "a string");
        // Texts are C strings everywhere else: a stored NUL ends the text, so what is read is what
        // the rest of the program sees and writes back.
        const void* nul = std::memchr(text, 0, length);
        // A stored length of 6 with a NUL in third place gives a text of 2 characters. All 6 bytes
        // have been taken from the file by then, so the next field is still found.
        const std::size_t used = nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - text) : length;
        field = CString(reinterpret_cast<const char*>(text), static_cast<int>(used));
    }
    // An unknown code does not fail the load. With a range of 0 to 2 and a fallback of 1, a stored
    // 7 becomes 1. The fallback comes by value, so a caller may pass the field itself to keep what
    // it held before.
    void Code(std::int32_t& field, std::int32_t first, std::int32_t last, std::int32_t fallback) {
        Long(field);
        if (field < first || field > last) field = fallback;
    }
    // A count of elements of at least elementBytes each (checked against the bytes left).
    void Count(std::uint32_t& count, std::size_t elementBytes, const char* what) {
        Long(count);
        // Refuses an impossible count before any element is made: a claimed million points of 8
        // bytes needs 8,000,000 bytes still to come. Without this a damaged count would start a
        // huge loop of allocations.
        file.RequireElements(count, elementBytes, what);
    }
    // The unit is read unchecked and then left to the type's own ValidateUnit, where RunTime below
    // uses a range and a fallback instead.
    void TimeUnit(TIME_UNIT& field) {
        String(field.value);
        Long(field.unit);
        field.ValidateUnit();
    }
    // A unit outside MIN to DAY is read as hours.
    void RunTime(RUN_TIME& field) {
        String(field.value);
        Code(field.unit, RUN_TIME::MIN, RUN_TIME::DAY, RUN_TIME::HR);
    }
    void TimeAmPm(TIME_AMPM& field) {
        String(field.text);
        // A flag other than morning or afternoon keeps the field's value (a new item's default).
        Code(field.afternoon, 0, 1, field.afternoon);
    }
    void Point(LPOINT& field) {
        Long(field.x);
        Long(field.y);
    }
    // Adds to whatever the list already holds, so it has to start empty if the result is to match
    // the file.
    void PointList(PLIST<LPOINT>& list) {
        std::uint32_t count = 0;
        Count(count, 8, "points");
        for (std::uint32_t i = 0; i < count; ++i) {
            LPOINT point;
            Point(point);
            list.Add(new LPOINT(point));
        }
    }
    void RectBlock(LRECT& field) {
        // The reserved words are read only to move past them; their stored values are neither
        // checked nor kept, and the writer puts its constants back.
        std::uint32_t reserved[3] = {kRectReserved[0], kRectReserved[1], kRectReserved[2]};
        Long(reserved[0]);
        Long(reserved[1]);
        Long(field.first.x);
        Long(field.first.y);
        Long(reserved[2]);
        Long(field.second.x);
        Long(field.second.y);
    }
    void GlobalBlock(EntityNodeGraphic& graphic) {
        const std::uint32_t size = file.Get32();
        const std::uint8_t* bits = file.GetBytes(size, "a picture block");
        // Copies the bytes out of the framing, so the picture does not depend on the file's
        // memory. A size of 0 replaces the picture with an empty one.
        graphic.SetBits(std::vector<std::uint8_t>(bits, bits + size));
    }
    // A list of link ids added to the symbol's links.
    void LinkList(SYMBOL& symbol) {
        std::uint32_t count = 0;
        Count(count, 4, "link ids");
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t id = 0;
            Long(id);
            // The test runs against the links the symbol already has, not just this list. It
            // therefore also catches an id repeated across the several lists that old node
            // versions store.
            if (symbol.links.Contains(id)) file.Fail("a link id appears twice in one symbol");
            symbol.links.Add(id);
        }
    }
    // A list whose items are records: emptied before reading, one new item per stored entry.
    template <class Item, class List>
    void ItemList(List& list) {
        // A newly made object may come with default items; the stored ones would otherwise be
        // appended after them.
        if (list.GetCount() != 0) list.DeleteAll();
        std::uint32_t count = 0;
        Count(count, kMinRecordBytes, "list items");
        for (std::uint32_t i = 0; i < count; ++i) {
            // The item joins the list before it is read, so it belongs to the list already if
            // reading it fails. The Accept on the next line fills it in place with its own record.
            list.Add(new Item);
            list.GetAt(i)->Accept(visitor);
        }
    }
    template <class Object>
    void Visit(Object& object) {
        object.Accept(visitor);
    }
    SYMBOL* ReadSymbol() { return visitor.ReadSymbol(); }
    // Read before the symbol was made (ReadSymbol).
    void TypeTag(std::uint16_t) {}
    template <class Fields>
    void Record(std::uint16_t, std::uint16_t framedFrom, Fields&& fields) {
        // The stored version, not the current one passed in, decides which fields follow.
        const std::uint16_t v = file.Get16();
        // Nested records overwrite this member, so after a nested visit it no longer describes the
        // outer record. The field lists therefore test their parameter v.
        visitor.version = v;
        const bool framed = v >= framedFrom;
        // Only versions from framedFrom on have a length word to take here. An older record has no
        // stated end: its field list must read exactly what that version wrote, or everything
        // after it is misread.
        if (framed) file.BeginRecord();
        fields(v);
        if (framed) file.EndRecord();
    }
    // Goes through Record so that the version word, and the frame if there is one, are still
    // consumed.
    void EmptyRecord(std::uint16_t current) {
        Record(current, kFramedFrom, [](std::uint16_t) {});
    }
    void Banner() {
        const std::uint32_t length = file.Get32();
        // The length is tested first, so that the comparison below has exactly kBannerLength bytes
        // to look at. A wrong banner is reported as INVALIDVERSION, apart from the framing's Fail
        // used for damaged contents.
        if (length != kBannerLength) throw INVALIDVERSION();
        const std::uint8_t* banner = file.GetBytes(length, "the banner");
        if (std::memcmp(banner, kBanner, kBannerLength) != 0) throw INVALIDVERSION();
    }
    void SetChart(CHART* target) { visitor.chart = target; }
    void SetStoredPath(const CString& stored) { visitor.storedChartPath = stored; }
    [[noreturn]] void Fail(const char* problem) const { file.Fail(problem); }
};

// The step is a generic lambda compiled for both Writer and Reader. A Writer made here lives for
// one step and gives its cursor back at the end. While another Writer is active, this must not be
// called before that one has returned its cursor, or both would write at the same place.
template <class Step>
void WRITE_VISITOR::InDirection(Step&& step) {
    if (writing) {
        Writer writer(*this);
        step(writer);
    } else {
        Reader reader(*this);
        step(reader);
    }
}

// ---- primitives ----

void WRITE_VISITOR::Long(std::int32_t& field) {
    // The field's type picks the overload, and both directions offer the same set, so one lambda
    // serves for saving and loading.
    InDirection([&](auto& m) { m.Long(field); });
}
void WRITE_VISITOR::Long(std::uint32_t& field) {
    InDirection([&](auto& m) { m.Long(field); });
}
void WRITE_VISITOR::Short(std::uint16_t& field) {
    InDirection([&](auto& m) { m.Short(field); });
}
void WRITE_VISITOR::Short(std::int16_t& field) {
    InDirection([&](auto& m) { m.Short(field); });
}
void WRITE_VISITOR::Byte(std::uint8_t& field) {
    InDirection([&](auto& m) { m.Byte(field); });
}
void WRITE_VISITOR::String(CString& field) {
    InDirection([&](auto& m) { m.String(field); });
}
void WRITE_VISITOR::TimeUnit(TIME_UNIT& field) {
    InDirection([&](auto& m) { m.TimeUnit(field); });
}
void WRITE_VISITOR::RunTime(RUN_TIME& field) {
    InDirection([&](auto& m) { m.RunTime(field); });
}
void WRITE_VISITOR::TimeAmPm(TIME_AMPM& field) {
    InDirection([&](auto& m) { m.TimeAmPm(field); });
}
void WRITE_VISITOR::Point(LPOINT& field) {
    InDirection([&](auto& m) { m.Point(field); });
}
void WRITE_VISITOR::PointList(PLIST<LPOINT>& list) {
    InDirection([&](auto& m) { m.PointList(list); });
}
void WRITE_VISITOR::RectBlock(LRECT& field) {
    InDirection([&](auto& m) { m.RectBlock(field); });
}
void WRITE_VISITOR::GlobalBlock(EntityNodeGraphic& graphic) {
    InDirection([&](auto& m) { m.GlobalBlock(graphic); });
}
// Out-of-range values are replaced only when reading; writing passes the field through.
void WRITE_VISITOR::Code(std::int32_t& field, std::int32_t first, std::int32_t last, std::int32_t fallback) {
    InDirection([&](auto& m) { m.Code(field, first, last, fallback); });
}

// Moves a bare version word without a length. When writing, current goes out and is returned; when
// reading, the stored version replaces it, and callers must test the returned value.
std::uint16_t WRITE_VISITOR::SerializeVersion(std::uint16_t current) {
    version = current;
    Short(version);
    return version;
}

// Does nothing when reading, where the tag has to be taken beforehand with ReadTypeTag to choose
// the class.
void WRITE_VISITOR::WriteTypeTag(std::uint16_t type) {
    if (!writing) return;
    typeTag = type;
    file->Put16(type);
}

std::uint16_t WRITE_VISITOR::ReadTypeTag() {
    typeTag = File().Get16();
    return typeTag;
}

// Takes the tag, makes an object of that class and lets its Accept lead back into the visit that
// reads its records. The new symbol starts with id 0 and gets its stored id in the SYMBOL record.
// The caller owns the result.
SYMBOL* WRITE_VISITOR::ReadSymbol() {
    const std::uint16_t tag = ReadTypeTag();
    std::unique_ptr<SYMBOL> symbol = NewSymbolOfType(tag, 0);
    if (!symbol) {
        CString problem;
        problem.Format("a symbol of the unknown kind %u", static_cast<unsigned>(tag));
        File().Fail(problem);
    }
    symbol->Accept(*this);
    // Released only after the whole symbol is read: if Accept throws, the unique_ptr still deletes
    // the unfinished symbol.
    return symbol.release();
}

namespace {

// ---- chart record ----

template <class M>
void Fields(M& m, CHART* target) {
    // Set before anything is moved, so the visitor knows its chart during all the nested visits.
    m.SetChart(target);
    m.Banner();
    // This one record encloses the symbols and the options, so their records are nested in it and
    // its length covers them all. A version 0 chart has no origin and extent and keeps those it
    // was made with.
    m.Record(kChartVersion, kFramedFrom, [&](std::uint16_t v) {
        if (v >= 1) {
            // Origin and extent are reached through getters and setters, so locals carry them:
            // filled from the chart for writing, handed back to it after reading.
            LPOINT origin = target->GetOrigin();
            LRECT extent = target->GetExtent();
            m.Point(origin);
            m.RectBlock(extent);
            if (!M::writing) {
                target->SetOrigin(origin);
                target->SetExtent(extent);
            }
        }
        CString storedPath = target->GetPath();
        m.String(storedPath);
        // Loading does not change the chart's own path. The one found in the file is only noted in
        // the visitor, so a file that was moved or copied does not bring its old place back.
        m.SetStoredPath(storedPath);

        // Starts at 0 when reading and is replaced by the stored count on the next line.
        std::uint32_t count = M::writing ? target->GetSymbolCount() : 0;
        m.Count(count, kMinSymbolBytes, "symbols");
        AppServices& services = tv::Services();
        // The call with the count is followed by count + 1 plain steps, one before each symbol and
        // one ahead of the options: 10 symbols make 11.
        services.ProgressStep(static_cast<std::int32_t>(count));
        for (std::uint32_t i = 0; i < count; ++i) {
            services.ProgressStep();
            if constexpr (M::writing) {
                // The test keeps the index inside the list: with 10 symbols the last one asked for
                // is number 9, at i = 6.
                if (i + kPrefetchAhead < count) Prefetch(target->GetSymbol(i + kPrefetchAhead));
                m.Visit(*target->GetSymbol(i));
            } else {
                // ReadSymbol exists only on the Reader, hence if constexpr here where a plain if
                // does elsewhere. The symbol it released passes to the chart.
                target->AddSymbol(m.ReadSymbol());
            }
        }
        services.ProgressStep();
        m.Visit(target->options);
    });
}

// ---- symbols ----

template <class M>
void Fields(M& m, SYMBOL* symbol) {
    // Derived classes reach this through their base calls, so the tag is written once, ahead of
    // all records. A PERCENT_RTG is stored as the tag and four records: SYMBOL, CONN, ROUTE and
    // its own.
    m.TypeTag(static_cast<std::uint16_t>(symbol->GetType()));
    m.Record(kSymbolVersion, kFramedFrom, [&](std::uint16_t v) TV_FIELDS_INLINE {
        std::uint32_t id = symbol->GetId();
        m.Long(id);
        // The kind comes with the class the type tag chose; its stored copy is moved but not
        // taken. The category can differ from the class's own (a line given another family,
        // a shape that changed kind) and is kept, unless it is no category.
        std::int32_t category = symbol->GetCategory();
        std::int32_t type = symbol->GetType();
        m.Long(category);
        m.Long(type);
        if (!M::writing) {
            // The id is set only when reading. It replaces the 0 with which ReadSymbol made the
            // object, so that stored link ids can refer to it.
            symbol->SetId(id);
            if (IsSymbolCategory(category)) symbol->SetCategory(static_cast<SYMBOL_CATEGORY>(category));
        }
        m.String(symbol->name);
        m.String(symbol->logic);
        // In a version 0 record the links are absent here.
        if (v >= 1) m.LinkList(*symbol);
    });
}

template <class M>
void Fields(M& m, NODE* node) {
    Fields(m, static_cast<SYMBOL*>(node));
    m.Record(kNodeVersion, kFramedFrom, [&](std::uint16_t v) TV_FIELDS_INLINE {
        m.RectBlock(node->rect);
        // Older node records carry link lists of their own: version 2 has one, versions 0 and 1
        // have two in a row. All are added to the symbol's one set of links, and from version 3 on
        // nothing is stored here.
        if (v <= 2) m.LinkList(*node);
        if (v <= 1) m.LinkList(*node);
        // A field that a version lacks is not touched, so the node keeps the value it was
        // constructed with.
        if (v >= 1) m.Long(node->quantity);
        if (v >= 11) m.Long(node->quantityCopy);
    });
}

template <class M>
void Fields(M& m, LINK_NODE* node) {
    Fields(m, static_cast<NODE*>(node));
    // Adds no data, but leaving it out would make the next symbol's tag be read as this class's
    // version.
    m.EmptyRecord(kLinkNodeVersion);
}

template <class M>
void Fields(M& m, ENTITY_NODE* node) {
    Fields(m, static_cast<NODE*>(node));
    m.Record(kEntityNodeVersion, kFramedFrom, [&](std::uint16_t v) TV_FIELDS_INLINE {
        // A code outside 0 to 2 becomes 1, not 0.
        m.Code(node->statistics, 0, 2, 1);
        m.String(node->initialCost);
        m.String(node->waitingCost);
        if (v >= 11) m.GlobalBlock(node->graphic);
        if (v >= 12) {
            EntityNodeGraphic& g = node->graphic;
            // The flag and the three numbers are stored even for a picture without information, 13
            // bytes each time, so the layout does not depend on the flag. On reading, the numbers
            // are used only if the flag is set.
            std::uint8_t hasInfo = g.HasPictureInfo() ? 1 : 0;
            std::int32_t mode = g.GetMappingMode(), x = g.GetXExtent(), y = g.GetYExtent();
            m.Byte(hasInfo);
            m.Long(mode);
            m.Long(x);
            m.Long(y);
            if (!M::writing && hasInfo) g.SetPictureInfo(mode, x, y);
        }
        if (v >= 13) {
            // Stored as plain fields without a version word, and with count right after id,
            // whereas the GLIB_INFO record has count last. A visit of the member would therefore
            // not match this layout.
            GLIB_INFO& info = node->glibInfo;
            m.Long(info.id);
            m.Long(info.count);
            m.Short(info.width);
            m.Short(info.height);
        }
    });
}

template <class M>
void Fields(M& m, RESOURCE_NODE* node) {
    Fields(m, static_cast<NODE*>(node));
    // No field here depends on the version, so this order holds for every stored version; a new
    // field needs a higher version and a test of it.
    m.Record(kResourceNodeVersion, kFramedFrom, [&](std::uint16_t) TV_FIELDS_INLINE {
        m.String(node->quantity);
        m.String(node->percentage);
        m.String(node->hourlyCost);
        m.String(node->costPerUse);
        m.String(node->shiftFile);
        m.Long(node->interruptActivity);
        m.TimeUnit(node->timeBetween);
        m.TimeUnit(node->interruptionTime);
        m.Code(node->availType, 0, 1, 0);
    });
}

template <class M>
void Fields(M& m, ACTIVITY_NODE* node) {
    Fields(m, static_cast<NODE*>(node));
    m.Record(kActivityNodeVersion, kFramedFrom, [&](std::uint16_t v) TV_FIELDS_INLINE {
        m.String(node->text);
        // There is no PLACE_NODE record in the chain, which goes from NODE straight to this class,
        // so the capacity of that base is stored here. The qualified name makes sure that this
        // member is meant.
        m.String(node->PLACE_NODE::capacity);
        m.String(node->beforeBatchSize);
        // Later fields were put in the middle, not at the end. For a version 1 record the next
        // string is the activity cost, so reading without this test would shift every text after
        // it.
        if (v >= 2) m.String(node->afterBatchSize);
        m.String(node->activityCost);
        m.String(node->hourlyCost);
        m.String(node->shiftFile);
        m.String(node->inputQueueCap);
        m.String(node->outputQueueCap);
        m.Code(node->beforeActivity, 0, 3, 0);
        // Absent before version 2 like the batch size above; the two tests belong together.
        if (v >= 2) m.Code(node->afterActivity, 0, 3, 0);
        m.TimeUnit(node->activityTime);
        m.TimeUnit(node->maxWaitTime);
        // The activity time is stored twice; the second copy is the one kept.
        m.TimeUnit(node->activityTime);
        m.Long(node->hasInputQueue);
        m.Long(node->hasOutputQueue);
        m.Long(node->interruptActivity);
        m.String(node->subChart);
        m.String(node->mapName);
        m.Long(node->simulateSubChart);
        m.Long(node->animateSubChart);
        if (v >= 1) {
            m.template ItemList<MAP_ITEM>(node->mapping);
            if (!M::writing) {
                // The owner is not stored in a MAP_ITEM. ItemList makes the items without one, so
                // each gets the node it was read into here.
                for (std::uint32_t i = 0; i < node->mapping.GetCount(); ++i) node->mapping.GetAt(i)->owner = node;
            }
        }
        if (v >= 12) m.Long(node->statsOn);
    });
}

template <class M>
void Fields(M& m, STORAGE_NODE* node) {
    Fields(m, static_cast<NODE*>(node));
    m.Record(kStorageNodeVersion, kFramedFrom, [&](std::uint16_t v) TV_FIELDS_INLINE {
        m.String(node->capacity);
        // An unknown queue order is read as 0.
        m.Code(node->queueOrder, 0, 2, 0);
        if (v >= 11) m.Long(node->statsOn);
    });
}

// ---- connections ----

template <class M>
void Fields(M& m, CONN* conn) {
    Fields(m, static_cast<SYMBOL*>(conn));
    m.Record(kConnVersion, kFramedFrom, [&](std::uint16_t v) TV_FIELDS_INLINE {
        m.String(conn->parentName);
        // The ends are stored as symbol ids, not as positions in the file.
        m.Long(conn->sourceId);
        m.Long(conn->destId);
        // Version 0 has no points, so such a connection keeps the list it was made with.
        if (v >= 1) m.PointList(conn->points);
    });
}

// Shares kConnVersion with CONN and several arrival classes. Raising that constant changes the
// version written for all of them, so their field lists have to be looked at together.
template <class M>
void Fields(M& m, UNKNOWN_CONN* conn) {
    Fields(m, static_cast<CONN*>(conn));
    m.EmptyRecord(kConnVersion);
}

template <class M>
void Fields(M& m, ARRIVAL* conn) {
    Fields(m, static_cast<CONN*>(conn));
    m.EmptyRecord(kConnVersion);
}

// Each level keeps its own record even if it is empty: this class is stored as SYMBOL, CONN,
// ARRIVAL and CONT_ARV records, the last two without fields.
template <class M>
void Fields(M& m, CONT_ARV* conn) {
    Fields(m, static_cast<ARRIVAL*>(conn));
    m.EmptyRecord(kConnVersion);
}

template <class M>
void Fields(M& m, PERIODIC_ARV* conn) {
    Fields(m, static_cast<ARRIVAL*>(conn));
    m.Record(kPeriodicArvVersion, kFramedFrom, [&](std::uint16_t v) TV_FIELDS_INLINE {
        m.TimeUnit(conn->repeatEvery);
        m.String(conn->qtyPerArrival);
        // Before version 11 the first time is not stored and keeps its constructed value.
        if (v >= 11) m.TimeUnit(conn->firstTime);
    });
}

template <class M>
void Fields(M& m, ORDERED_ARV* conn) {
    Fields(m, static_cast<ARRIVAL*>(conn));
    m.Record(kConnVersion, kFramedFrom, [&](std::uint16_t) TV_FIELDS_INLINE { m.TimeUnit(conn->leadTime); });
}

template <class M>
void Fields(M& m, SCHED_ARV* conn) {
    Fields(m, static_cast<ARRIVAL*>(conn));
    m.Record(kConnVersion, kFramedFrom, [&](std::uint16_t) TV_FIELDS_INLINE {
        std::uint32_t count = M::writing ? conn->schedule.GetCount() : 0;
        m.Count(count, kMinSchedItemBytes, "schedule items");
        for (std::uint32_t i = 0; i < count; ++i) {
            SCHED_ITEM read;
            // Both choices are existing objects, so this binds without a copy: to the list's item
            // when writing, to the scratch item when reading.
            SCHED_ITEM& item = M::writing ? *conn->schedule.GetAt(i) : read;
            m.String(item.quantity);
            m.String(item.week);
            m.String(item.logic);
            m.TimeAmPm(item.time);
            m.Code(item.weekday, 0, 6, 0);
            // Added only when all its fields are read, so a failure halfway leaves no partial item
            // in the schedule.
            if (!M::writing) conn->schedule.Add(new SCHED_ITEM(read));
        }
    });
}

template <class M>
void Fields(M& m, DAILY_ARV* conn) {
    Fields(m, static_cast<ARRIVAL*>(conn));
    m.Record(kConnVersion, kFramedFrom, [&](std::uint16_t) TV_FIELDS_INLINE {
        // Each day has its own count, which may be 0, but the number of days is not stored. The
        // size of pattern is thus part of the format, and changing it would misread existing
        // files.
        for (auto& day : conn->pattern) {
            std::uint32_t count = M::writing ? day.GetCount() : 0;
            m.Count(count, kMinDailyItemBytes, "daily arrival items");
            for (std::uint32_t i = 0; i < count; ++i) {
                DAILY_ITEM read;
                DAILY_ITEM& item = M::writing ? *day.GetAt(i) : read;
                m.String(item.quantity);
                m.TimeAmPm(item.from);
                m.TimeAmPm(item.to);
                if (!M::writing) day.Add(new DAILY_ITEM(read));
            }
        }
    });
}

template <class M>
void Fields(M& m, ROUTE* conn) {
    Fields(m, static_cast<CONN*>(conn));
    // The classes derived from ROUTE write kRouteVersion for their own records as well, so a new
    // version here raises theirs too.
    m.Record(kRouteVersion, kFramedFrom, [&](std::uint16_t) TV_FIELDS_INLINE {
        m.TimeUnit(conn->moveTime);
        m.String(conn->quantity);
        m.String(conn->newName);
        m.String(conn->costPerMove);
        // A value other than 0 or 1 is read as 0.
        m.Code(conn->beforeAfter, 0, 1, 0);
    });
}

template <class M>
void Fields(M& m, PERCENT_RTG* conn) {
    Fields(m, static_cast<ROUTE*>(conn));
    m.Record(kRouteVersion, kFramedFrom, [&](std::uint16_t) TV_FIELDS_INLINE { m.String(conn->percentage); });
}

template <class M>
void Fields(M& m, CREATE_RTG* conn) {
    Fields(m, static_cast<ROUTE*>(conn));
    m.Record(kRouteVersion, kFramedFrom, [&](std::uint16_t) TV_FIELDS_INLINE { m.Long(conn->reunite); });
}

template <class M>
void Fields(M& m, ATTACH_RTG* conn) {
    Fields(m, static_cast<ROUTE*>(conn));
    // Here an unknown code becomes 1, unlike the 0 used in the ROUTE record.
    m.Record(kRouteVersion, kFramedFrom, [&](std::uint16_t) TV_FIELDS_INLINE { m.Code(conn->attachTo, 0, 1, 1); });
}

template <class M>
void Fields(M& m, DETACH_RTG* conn) {
    Fields(m, static_cast<ROUTE*>(conn));
    m.Record(kRouteVersion, kFramedFrom, [&](std::uint16_t v) TV_FIELDS_INLINE {
        // A version 0 record has no condition; the one from construction stays.
        if (v >= 1) m.String(conn->condition);
    });
}

template <class M>
void Fields(M& m, MERGE_RTG* conn) {
    Fields(m, static_cast<ROUTE*>(conn));
    m.EmptyRecord(kRouteVersion);
}

template <class M>
void Fields(M& m, CONDITIONAL_RTG* conn) {
    Fields(m, static_cast<ROUTE*>(conn));
    m.Record(kRouteVersion, kFramedFrom, [&](std::uint16_t) TV_FIELDS_INLINE { m.String(conn->condition); });
}

template <class M>
void Fields(M& m, PICKUP_RTG* conn) {
    Fields(m, static_cast<ROUTE*>(conn));
    // Falls back to 1, as the attach code does.
    m.Record(kRouteVersion, kFramedFrom, [&](std::uint16_t) TV_FIELDS_INLINE { m.Code(conn->pickup, 0, 1, 1); });
}

template <class M>
void Fields(M& m, ORDERED_RTG* conn) {
    Fields(m, static_cast<ROUTE*>(conn));
    m.EmptyRecord(kRouteVersion);
}

template <class M>
void Fields(M& m, ALTERNATE_RTG* conn) {
    Fields(m, static_cast<ROUTE*>(conn));
    m.EmptyRecord(kRouteVersion);
}

template <class M>
void Fields(M& m, RENEGE_RTG* conn) {
    Fields(m, static_cast<ROUTE*>(conn));
    m.Record(kRouteVersion, kFramedFrom, [&](std::uint16_t) TV_FIELDS_INLINE { m.TimeUnit(conn->renegeAfter); });
}

template <class M>
void Fields(M& m, ELSE_RTG* conn) {
    Fields(m, static_cast<ROUTE*>(conn));
    m.EmptyRecord(kRouteVersion);
}

template <class M>
void Fields(M& m, RESOURCE_CONN* conn) {
    Fields(m, static_cast<CONN*>(conn));
    // The four classes derived from this one add empty records with the same version constant;
    // what tells them apart in a file is the type tag.
    m.Record(kResourceConnVersion, kFramedFrom, [&](std::uint16_t) TV_FIELDS_INLINE {
        m.String(conn->quantity);
        m.String(conn->priority);
        m.Long(conn->useAsAlternate);
        m.Long(conn->respondImmediately);
    });
}

template <class M>
void Fields(M& m, GET_FREE_RES* conn) {
    Fields(m, static_cast<RESOURCE_CONN*>(conn));
    m.EmptyRecord(kResourceConnVersion);
}

template <class M>
void Fields(M& m, GET_KEEP_RES* conn) {
    Fields(m, static_cast<RESOURCE_CONN*>(conn));
    m.EmptyRecord(kResourceConnVersion);
}

template <class M>
void Fields(M& m, FREE_RES* conn) {
    Fields(m, static_cast<RESOURCE_CONN*>(conn));
    m.EmptyRecord(kResourceConnVersion);
}

template <class M>
void Fields(M& m, ALTERNATE_RES* conn) {
    Fields(m, static_cast<RESOURCE_CONN*>(conn));
    m.EmptyRecord(kResourceConnVersion);
}

template <class M>
void Fields(M& m, ORDER_SIG* conn) {
    Fields(m, static_cast<CONN*>(conn));
    // The three texts come before the flag, and no version of this record omits any of them.
    m.Record(kConnVersion, kFramedFrom, [&](std::uint16_t) TV_FIELDS_INLINE {
        m.String(conn->reorderLevel);
        m.String(conn->orderQuantity);
        m.String(conn->entityToOrder);
        m.Long(conn->orderAtStart);
    });
}

// ---- options and items ----

template <class M>
void Fields(M& m, GENERAL_OPTIONS* options) {
    m.Record(kGeneralOptionsVersion, kFramedFrom, [&](std::uint16_t v) TV_FIELDS_INLINE {
        m.String(options->text);
        // Run lengths have a type of their own: an unknown unit becomes hours here, without a
        // ValidateUnit call.
        m.RunTime(options->runLength);
        m.RunTime(options->warmupLength);
        if (v >= 2) m.Code(options->scoreboardUnit, 0, 2, 0);
        m.Long(options->replications);
        m.Long(options->disableSubprocesses);
        m.Long(options->showAnimation);
        m.Long(options->showScoreboard);
        m.Long(options->flag);

        // Only the two default shift files are stored; a reader lets the entries it has
        // read themselves and refuses more than it has.
        std::uint32_t count = M::writing ? std::min(options->extFiles.GetCount(), kStoredExtFiles) : 0;
        // Moved as a plain number and not through Count, because the limit is how many entries the
        // chart has and not how many bytes are left.
        m.Long(count);
        if (!M::writing && count > options->extFiles.GetCount()) m.Fail("more external files than a chart holds");
        // The existing entries are visited in place. If fewer are stored than the chart has, the
        // remaining ones stay as they were.
        for (std::uint32_t i = 0; i < count; ++i) m.Visit(*options->extFiles.GetAt(i));

        // The four lists are emptied and refilled when reading, in contrast to the external files
        // above. Their order is fixed by the format.
        m.template ItemList<ATTRIBUTE_ITEM>(options->attributes);
        m.template ItemList<VARIABLE_ITEM>(options->variables);
        m.template ItemList<PARAM_ITEM>(options->params);
        m.template ItemList<SCEN_ITEM>(options->scenarios);
        // An unknown unit, as opposed to a missing one, becomes minutes. Before version 11 the
        // field is not read at all.
        if (v >= 11) m.Code(options->timeUnit, GENERAL_OPTIONS::MODEL_SECONDS, GENERAL_OPTIONS::MODEL_DAYS,
                          GENERAL_OPTIONS::MODEL_MINUTES);
        // Options older than version 12 have no graphics record, not even a version word, so the
        // visit must be skipped for them.
        if (v >= 12) m.Visit(options->glib);
    });
}

template <class M>
void Fields(M& m, GLIB_OPTIONS* options) {
    // This record and GLIB_INFO have a framing threshold of their own, kGlibFramedFrom, in place
    // of the common one.
    m.Record(kGlibOptionsVersion, kGlibFramedFrom, [&](std::uint16_t v) TV_FIELDS_INLINE {
        // Such an old record consists of the version word alone, which Record has already taken;
        // the options keep their values.
        if (v < kGlibFramedFrom) return;
        m.Long(options->useCustom);
        m.String(options->fileName);
        m.Long(options->nextId);
        m.template ItemList<GLIB_INFO>(options->graphics);
    });
}

template <class M>
void Fields(M& m, GLIB_INFO* info) {
    m.Record(kGlibInfoVersion, kGlibFramedFrom, [&](std::uint16_t v) TV_FIELDS_INLINE {
        if (v < kGlibFramedFrom) return;
        m.Long(info->id);
        m.Short(info->width);
        m.Short(info->height);
        // Stored last because it came with version 13; versions before it end with the height.
        if (v >= 13) m.Long(info->count);
    });
}

template <class M>
void Fields(M& m, EXT_FILE* item) {
    m.Record(kItemVersion, kFramedFrom, [&](std::uint16_t v) TV_FIELDS_INLINE {
        m.String(item->fileName);
        m.Long(item->interrupt);
        if (v >= 1) {
            // The present kind is its own fallback: it is copied into the call before the field is
            // overwritten, so an unknown code leaves the kind that the entry had.
            m.Code(item->kind, EF_ARRIVAL_FILE, EF_RESOURCE_SHIFT_FILE, item->kind);
            m.Long(item->used);
        }
    });
}

template <class M>
void Fields(M& m, ATTRIBUTE_ITEM* item) {
    m.Record(kItemVersion, kFramedFrom, [&](std::uint16_t v) TV_FIELDS_INLINE {
        m.String(item->name);
        m.String(item->text);
        // An unknown type is read as 0.
        m.Code(item->type, 0, 2, 0);
        if (v >= 1) m.Long(item->userDefined);
    });
}

template <class M>
void Fields(M& m, VARIABLE_ITEM* item) {
    // A variable takes two records in its list, the attribute part and then its own, each with its
    // own version word.
    Fields(m, static_cast<ATTRIBUTE_ITEM*>(item));
    m.Record(kItemVersion, kFramedFrom, [&](std::uint16_t v) TV_FIELDS_INLINE {
        m.String(item->value);
        if (v >= 1) m.Long(item->userDefined);
    });
}

template <class M>
void Fields(M& m, PARAM_ITEM* item) {
    m.Record(kItemVersion, kFramedFrom, [&](std::uint16_t) TV_FIELDS_INLINE {
        m.String(item->name);
        m.String(item->value);
        m.Long(item->flag);
    });
}

template <class M>
void Fields(M& m, SCEN_ITEM* item) {
    m.Record(kItemVersion, kFramedFrom, [&](std::uint16_t v) TV_FIELDS_INLINE {
        m.String(item->name);
        // The loop below depends on this: it adds a value and then fetches number i. With two old
        // values left in the list, GetAt(0) would return an old one and the new ones would stay
        // empty.
        if (!M::writing && item->values.GetCount() != 0) item->values.DeleteAll();
        std::uint32_t count = M::writing ? item->values.GetCount() : 0;
        m.Count(count, kMinScenValueBytes, "scenario values");
        // The flag stands between the count and the values, so it cannot move into or behind the
        // loop without breaking files of version 1 and later.
        if (v >= 1) m.Long(item->flag);
        for (std::uint32_t i = 0; i < count; ++i) {
            if (!M::writing) item->values.Add(new SCEN_VALUE);
            // When reading, the value just added is number i, so both directions work on the
            // list's own object.
            SCEN_VALUE& value = *item->values.GetAt(i);
            m.String(value.value);
            if (v >= 1) {
                m.String(value.paramName);
                m.String(value.defaultValue);
                m.Long(value.flag);
            }
        }
        // Comes after all the values, which have to be read in full to reach it.
        if (v >= 2) m.Long(item->disabled);
    });
}

template <class M>
void Fields(M& m, MAP_ITEM* item) {
    // The item's owner is not among the fields; the activity that holds the mapping sets it after
    // reading.
    m.Record(kItemVersion, kFramedFrom, [&](std::uint16_t) TV_FIELDS_INLINE {
        m.Long(item->entityId);
        m.String(item->newName);
        m.Long(item->viaResource);
        m.Long(item->enabled);
        m.Long(item->flag);
    });
}

template <class M>
void Fields(M& m, TIME_UNIT* value) {
    // Used when the value is visited on its own. Inside other records the same fields are moved by
    // m.TimeUnit without a version word, so the two forms are not interchangeable in a file.
    m.Record(kTimeVersion, kFramedFrom, [&](std::uint16_t) TV_FIELDS_INLINE { m.TimeUnit(*value); });
}

template <class M>
void Fields(M& m, TIME_AMPM* value) {
    // The versioned form for a visit of the value itself; schedule and daily items use the bare
    // fields.
    m.Record(kTimeVersion, kFramedFrom, [&](std::uint16_t) TV_FIELDS_INLINE { m.TimeAmPm(*value); });
}

}  // namespace

// ---- visits ----

template <class Object>
int WRITE_VISITOR::Visit(Object* object) {
    if (writing) {
        WriteFields(object);
    } else {
        // Reading is not flattened into one function: a Reader has no cursor that would gain from
        // staying in registers.
        Reader reader(*this);
        Fields(reader, object);
    }
    // The result carries no information: problems are thrown and do not come back as a code.
    return 0;
}

// One function per class with all its fields' steps in it, so that the writer's cursor stays in
// registers.
template <class Object>
[[gnu::flatten]] void WRITE_VISITOR::WriteFields(Object* object) {
    // Lives for the whole visit, so the room is taken once and returned once, apart from nested
    // visits. Its destructor returns the cursor after the last field.
    Writer writer(*this);
    Fields(writer, object);
}

// The pointer's type selects the Fields overload at compile time, so each class needs its own line
// although the bodies look alike. Without one, the base's default would return 0 and store
// nothing, and reading would lose its place in the same way.
int WRITE_VISITOR::VisitChart(CHART* target) { return Visit(target); }
int WRITE_VISITOR::VisitSymbol(SYMBOL* symbol) { return Visit(symbol); }
int WRITE_VISITOR::VisitNode(NODE* node) { return Visit(node); }
int WRITE_VISITOR::VisitLinkNode(LINK_NODE* node) { return Visit(node); }
int WRITE_VISITOR::VisitEntityNode(ENTITY_NODE* node) { return Visit(node); }
int WRITE_VISITOR::VisitResourceNode(RESOURCE_NODE* node) { return Visit(node); }
int WRITE_VISITOR::VisitActivityNode(ACTIVITY_NODE* node) { return Visit(node); }
int WRITE_VISITOR::VisitStorageNode(STORAGE_NODE* node) { return Visit(node); }
int WRITE_VISITOR::VisitConn(CONN* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitUnknownConn(UNKNOWN_CONN* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitArrival(ARRIVAL* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitContArv(CONT_ARV* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitPeriodicArv(PERIODIC_ARV* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitOrderedArv(ORDERED_ARV* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitSchedArv(SCHED_ARV* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitDailyArv(DAILY_ARV* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitRoute(ROUTE* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitPercentRtg(PERCENT_RTG* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitCreateRtg(CREATE_RTG* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitAttachRtg(ATTACH_RTG* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitDetachRtg(DETACH_RTG* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitMergeRtg(MERGE_RTG* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitConditionalRtg(CONDITIONAL_RTG* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitPickupRtg(PICKUP_RTG* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitOrderedRtg(ORDERED_RTG* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitAlternateRtg(ALTERNATE_RTG* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitRenegeRtg(RENEGE_RTG* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitElseRtg(ELSE_RTG* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitResourceConn(RESOURCE_CONN* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitGetFreeRes(GET_FREE_RES* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitGetKeepRes(GET_KEEP_RES* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitFreeRes(FREE_RES* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitAlternateRes(ALTERNATE_RES* conn) { return Visit(conn); }
int WRITE_VISITOR::VisitOrderSig(ORDER_SIG* conn) { return Visit(conn); }
// Reached from inside the chart's record, not as part of a symbol, so no type tag precedes it.
int WRITE_VISITOR::VisitGeneralOptions(GENERAL_OPTIONS* options) { return Visit(options); }
int WRITE_VISITOR::VisitGlibOptions(GLIB_OPTIONS* options) { return Visit(options); }
int WRITE_VISITOR::VisitGlibInfo(GLIB_INFO* info) { return Visit(info); }
int WRITE_VISITOR::VisitExtFile(EXT_FILE* item) { return Visit(item); }
int WRITE_VISITOR::VisitAttributeItem(ATTRIBUTE_ITEM* item) { return Visit(item); }
int WRITE_VISITOR::VisitVariableItem(VARIABLE_ITEM* item) { return Visit(item); }
int WRITE_VISITOR::VisitParamItem(PARAM_ITEM* item) { return Visit(item); }
int WRITE_VISITOR::VisitScenItem(SCEN_ITEM* item) { return Visit(item); }
int WRITE_VISITOR::VisitMapItem(MAP_ITEM* item) { return Visit(item); }
// The two time types have no Accept member; the free functions beside VISITOR lead here.
int WRITE_VISITOR::VisitTimeUnit(TIME_UNIT* value) { return Visit(value); }
int WRITE_VISITOR::VisitTimeAmPm(TIME_AMPM* value) { return Visit(value); }
