/*
 * Turns the bytes of a model file into a Model, and a Model into readable text. ReadModelFile
 * loads the bytes, and ReadModel walks them once with a single Cursor: the header, the general
 * element, then one counted section per type id, whose records go to the reader that kSections
 * names. The readers are linked only by the cursor's position, so each must consume exactly its
 * record's bytes in file order; one field too few or too many shifts everything behind it. Many
 * fields are read just to check them or move past them. A mismatch ends the whole read through an
 * exception, so no partly filled Model is returned.
 */
#include "standins/simulator/mod_reader.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace modreader {

namespace {

using Scope = Cursor::Scope;

// Byte counts of the smallest record of each kind, for checking counts against the file.
constexpr std::size_t kMinGraphic = 36;
// The shortest location graphic is kind 7: a u16 kind and one point of two 32-bit values, 2 + 8 =
// 10 bytes.
constexpr std::size_t kMinLocationGraphic = 10;

// Takes a zero-based loop index and gives a name counted from 1, for messages and labels:
// "graphic" with 0 becomes "graphic 1".
std::string Numbered(const char* what, std::size_t i) { return std::string(what) + " " + std::to_string(i + 1); }

// u16 4, standard font, fixed colours and two corners; the flag byte is given back.
std::uint8_t CounterBlockAfterTag(Cursor& c) {
    // The caller has already consumed the u16 tag 4, so reading starts at the font. The flag is
    // returned rather than checked here because the callers differ: ReadLocationGraphic insists on
    // 1, while ReadVariable accepts any value.
    c.Font("counter font");
    c.ExpectI32(0, "counter field");
    c.ExpectU16(5, "counter field");
    c.I32("counter colour");
    c.I32("counter colour");
    c.U8("counter byte");
    c.U8("counter byte");
    c.ReadPoint("counter corner");
    c.ReadPoint("counter corner");
    const std::uint8_t flag = c.U8("counter flag");
    c.ExpectU16(0, "counter end");
    return flag;
}

// The first part of a location graphic of kind 5, read after its kind. Nothing is kept; the calls
// move the cursor to the corners that ReadLocationGraphic reads next.
void ReadFrameAndText(Cursor& c) {
    c.Font("text font");
    c.Str("text");
    c.I32("frame colour");
    c.I32("frame colour");
    c.U8("frame byte");
    c.U8("frame byte");
}

// The general element has no count before it and is not stored in a Section: ReadModel calls this
// once, straight after the header. The order of the calls is the layout itself, so fields that are
// merely checked or dropped cannot be moved or left out.
void ReadGeneral(Cursor& c, General& g) {
    Scope scope(c, "general element");
    g.text = c.Str("text");
    c.ExpectU16(0, "field 2");
    g.runLength = c.Str("run length");
    g.warmupName = c.Str("warm-up name");
    c.ExpectZeros(8, "field 5");
    g.graphicsLibrary = c.Str("graphics library");
    g.replications = c.Str("replications");
    c.ExpectU16(0, "field 8");
    g.timeUnit = c.U16("time unit");
    c.ExpectU16(4, "field 10");
    g.setting = c.U16("setting");
    c.ExpectU8(0, "field 12");
    c.ExpectU8(0, "field 13");
    const std::uint8_t noAnimation = c.U8("animation switch");
    // The file stores the opposite of showAnimation: 0 gives true, 1 gives false, and a value such
    // as 2 is refused instead of being taken as "off".
    if (noAnimation > 1) c.Fail("animation switch is " + std::to_string(noAnimation));
    g.showAnimation = noAnimation == 0;
    c.ExpectZeros(4, "field 15");
    c.ExpectU16(1, "field 16");
    // The cast keeps the 32 bits as they are, so a stored -1 becomes 4294967295.
    g.windowColour = static_cast<std::uint32_t>(c.I32("window colour"));
    c.ExpectU16(10, "field 18");
    c.ExpectU16(0, "field 19");
    g.initLogic = c.Logic("initialization logic");
    c.ExpectU16(0, "second logic");
    c.ExpectU16(1, "field 22");
    c.ExpectU16(15, "field 23");
    c.ExpectI32(0, "field 24");
    c.ExpectI32(255, "field 25");
    // These values are free to vary: they are read to advance the cursor and then dropped, unlike
    // the Expect fields around them.
    c.F64("field 26");
    c.F64("field 27");
    c.ExpectU8(0, "field 28");
    c.ExpectZeros(20, "field 29");
    c.F32("field 30");
    c.ExpectU16(0, "field 31");
    c.ExpectU16(0, "field 32");
}

// The record has two lengths. A prompt flag of 0 ends it at once; any other value means that the
// prompt text and five u16 fields follow. Reading them without the flag would eat into the next
// macro.
void ReadMacro(Cursor& c, Element& e) {
    e.name = c.Str("name");
    e.logic.push_back({"text", c.Logic("text")});
    if (c.U16("prompt flag") == 0) return;
    c.Str("prompt");
    for (int i = 0; i < 4; ++i) c.ExpectU16(0, "prompt field");
    c.ExpectU16(3, "prompt field");
}

void ReadArray(Cursor& c, Element& e) {
    e.name = c.Str("name");
    c.ExpectU16(1, "dimensions");
    const std::uint16_t size = c.U16("size");
    c.ExpectU16(1, "array field");
    c.ExpectU16(0, "array field");
    // The size is stored twice with two fixed fields between. Comparing the copies catches a
    // reader that has lost its place: 10 followed later by 12 is refused.
    if (c.U16("size again") != size) c.Fail("the two sizes of the array differ");
    c.U16("type");
}

// Only the name and the body are kept. Parameters are still read one by one, since their names
// vary in length and the return type can be found only behind the last of them.
void ReadSubroutine(Cursor& c, Element& e) {
    e.name = c.Str("name");
    e.logic.push_back({"body", c.Logic("body")});
    // A parameter takes at least 4 bytes: the u16 length of an empty name and the u16 type.
    const std::uint16_t params = c.Count("parameter count", 4);
    for (std::uint16_t i = 0; i < params; ++i) {
        Scope scope(c, Numbered("parameter", i));
        c.Str("name");
        c.U16("type");
    }
    c.U16("return type");
}

// Summary will show the record's name and logic only; the file name is read past and not stored in
// the Element.
void ReadExtFile(Cursor& c, Element& e) {
    e.name = c.Str("name");
    c.Str("file name");
    c.Str("text");
    e.logic.push_back({"logic", c.Logic("logic")});
    c.U16("kind");
}

void ReadVariable(Cursor& c, Element& e) {
    e.name = c.Str("name");
    c.Str("initial value");
    c.ExpectU16(0, "variable field");
    const std::uint16_t displayed = c.U16("displayed");
    // The counter block is present only for a nonzero value. Its tag is checked here because
    // CounterBlockAfterTag starts behind it; the flag it returns is ignored.
    if (displayed != 0) {
        Scope scope(c, "counter");
        c.ExpectU16(4, "counter tag");
        CounterBlockAfterTag(c);
    }
    c.U16("type");
    c.U16("statistics");
}

void ReadAttribute(Cursor& c, Element& e) {
    e.name = c.Str("name");
    c.ExpectU16(0, "attribute field");
    c.U16("classification");
    c.U16("type");
}

// Each entry is two texts, so 4 bytes is the least it can take: two empty texts of one u16 length
// each. An Element for a cycle ends up with a name and no logic.
void ReadArrivalCycles(Cursor& c, Element& e) {
    e.name = c.Str("name");
    const std::uint16_t entries = c.Count("entry count", 4);
    for (std::uint16_t i = 0; i < entries; ++i) {
        Scope scope(c, Numbered("entry", i));
        c.Str("second");
        c.Str("first");
    }
    c.ExpectU8(0, "cycles field");
    c.ExpectU8(1, "cycles field");
}

// Shared by ReadEntity and ReadResource, which both have this list in the middle of their records.
// It reads its own count, so a caller must not read one first, and a count of 0 leaves just those
// two bytes consumed.
void ReadGraphics(Cursor& c) {
    const std::uint16_t count = c.Count("graphic count", kMinGraphic);
    for (std::uint16_t i = 0; i < count; ++i) {
        Scope scope(c, Numbered("graphic", i));
        c.ExpectU16(1, "graphic field");
        c.ExpectU16(1, "graphic field");
        c.U16("first size");
        c.U16("second size");
        c.ExpectI32(0, "graphic field");
        c.U16("graphic number");
        c.ExpectZeros(20, "graphic fill");
        c.ExpectU16(0, "graphic field");
        c.ExpectU16(0, "graphic field");
    }
}

void ReadEntity(Cursor& c, Element& e) {
    e.name = c.Str("name");
    for (int i = 0; i < 4; ++i) c.ExpectU16(0, "entity field");
    ReadGraphics(c);
    c.ExpectU16(30, "entity field");
    c.ExpectU16(0, "entity field");
    c.ExpectU16(0, "entity field");
    c.ExpectU16(2, "entity field");
}

// Reads the kind and then the fields that belong to it.
void ReadLocationGraphic(Cursor& c) {
    const std::uint16_t tag = c.U16("graphic kind");
    switch (tag) {
    case 4:
        if (CounterBlockAfterTag(c) != 1) c.Fail("a location counter's flag is not 1");
        return;
    case 7:
        c.ReadPoint("spot position");
        return;
    case 5:
        ReadFrameAndText(c);
        c.ReadPoint("text corner");
        c.ReadPoint("text corner");
        c.ExpectI32(0, "text field");
        c.U16("text style");
        c.ExpectU16(0, "text field");
        c.ExpectI32(0, "text field");
        c.U16("text length");
        c.ExpectU16(2, "text field");
        c.ExpectU16(1, "text field");
        c.ExpectU16(0, "text field");
        return;
    default:
        // A graphic carries no length of its own, so an unknown kind cannot be skipped: there is
        // no way to tell where the next one starts.
        c.Fail("unknown location graphic kind " + std::to_string(tag));
    }
}

void ReadLocation(Cursor& c, Element& e) {
    e.name = c.Str("name");
    c.ExpectZeros(8, "location fill");
    c.ExpectU16(0, "location field");
    const std::uint16_t hasGraphics = c.U16("graphics flag");
    if (hasGraphics > 1) c.Fail("graphics flag is " + std::to_string(hasGraphics));
    // The flag governs the whole block, including the position, width, height and zero field after
    // the loop. With flag 1 and a count of 0 those are still read; with flag 0 the capacity
    // follows directly.
    if (hasGraphics == 1) {
        const std::uint16_t count = c.Count("graphic count", kMinLocationGraphic);
        for (std::uint16_t i = 0; i < count; ++i) {
            Scope scope(c, Numbered("graphic", i));
            ReadLocationGraphic(c);
        }
        c.ReadPoint("first graphic position");
        c.U16("first graphic width");
        c.U16("first graphic height");
        c.ExpectU16(0, "location field");
    }
    c.Str("capacity");
    c.ExpectU16(0, "location field");
    c.ExpectU16(0, "location field");
    c.ExpectU16(1, "location field");
    c.U16("second setting");
    c.ExpectU16(1, "location field");
    c.ExpectU16(1, "location field");
    c.U16("first setting");
    c.ExpectU16(1, "location field");
    c.ExpectU16(0, "location field");
}

// An arrival has no name in the file, so one is built from its two numbers, for instance "entity 2
// at location 5". The numbers are used as read and are not checked against the entity and location
// sections.
void ReadArrival(Cursor& c, Element& e) {
    const std::uint16_t entity = c.U16("entity");
    c.ExpectU16(1, "arrival field");
    const std::uint16_t location = c.U16("location");
    c.Str("frequency");
    c.Str("occurrences");
    c.Str("quantity");
    c.Str("first time");
    e.name = "entity " + std::to_string(entity) + " at location " + std::to_string(location);
    e.logic.push_back({"logic", c.Logic("logic")});
    c.U16("cycle");
    c.ExpectU8(0, "arrival field");
}

// Unlike the other named records, this one has a fixed field before its name.
void ReadResource(Cursor& c, Element& e) {
    c.ExpectU16(0, "resource field");
    e.name = c.Str("name");
    c.ExpectU16(0, "resource field");
    c.Str("units");
    c.ExpectU16(0, "resource field");
    const std::uint16_t downtimes = c.Count("downtime count", 12);
    for (std::uint16_t i = 0; i < downtimes; ++i) {
        Scope scope(c, Numbered("downtime", i));
        // Each downtime's logic gets its own label, "downtime 1", "downtime 2" and so on, because
        // they all land in the same list of the Element.
        e.logic.push_back({Numbered("downtime", i), c.Logic("logic")});
        c.Str("first time");
        c.Str("frequency");
        if (c.Str("scope") != "ALL") c.Fail("a downtime's scope is not ALL");
        c.Str("priority");
        c.ExpectU8(0, "downtime field");
        c.ExpectU8(0, "downtime field");
    }
    for (int i = 0; i < 4; ++i) c.ExpectU16(0, "resource field");
    ReadGraphics(c);
    for (int i = 0; i < 6; ++i) c.ExpectU16(0, "resource field");
    // A point entry is a zero u16 and a position of two 32-bit values, 2 + 8 = 10 bytes.
    const std::uint16_t points = c.Count("point count", 10);
    for (std::uint16_t i = 0; i < points; ++i) {
        Scope scope(c, Numbered("point", i));
        c.ExpectU16(0, "point field");
        c.ReadPoint("position");
    }
    for (int i = 0; i < 3; ++i) c.ExpectU16(0, "resource field");
    c.ExpectU16(2, "resource field");
    c.ExpectU16(3, "resource field");
    c.ExpectU8(0, "resource field");
    c.ExpectU16(1, "resource field");
    c.ExpectI32(0, "resource field");
    c.ExpectU8(0, "resource field");
}

void ReadProcess(Cursor& c, Element& e) {
    const std::uint16_t entity = c.U16("entity");
    const std::uint16_t kind = c.U16("entity kind");
    // Entity number 0 must come with kind 3 and every other number with kind 1. Entity 2 with kind
    // 3 is therefore refused.
    if (kind != (entity != 0 ? 1 : 3)) c.Fail("entity kind " + std::to_string(kind) + " does not fit entity " + std::to_string(entity));
    const std::uint16_t location = c.U16("location");
    e.name = "entity " + std::to_string(entity) + " at location " + std::to_string(location);
    e.logic.push_back({"operation", c.Logic("operation logic")});
    const std::uint16_t routings = c.Count("routing count", 36);
    // Counts the blocks opened so far. New-block marks of 1, 0, 1 give the three routings blocks
    // 1, 1 and 2.
    int block = 0;
    for (std::uint16_t i = 0; i < routings; ++i) {
        Scope scope(c, Numbered("routing", i));
        Routing routing;
        routing.destination = c.U16("destination");
        c.Str("condition");
        c.ExpectU16(0, "routing field");
        c.F64("probability");
        for (int k = 0; k < 6; ++k) c.ExpectU16(0, "routing field");
        c.ExpectU16(3, "routing field");
        c.Points("path");
        routing.lines = c.Logic("move logic");
        c.Str("quantity");
        c.U8("move logic flag");
        routing.rule = c.U16("rule");
        c.ExpectZeros(2, "routing field");
        const std::uint8_t newBlock = c.U8("new block");
        // Without this check a first routing with mark 0 would be filed under block 0, though
        // blocks count from 1. Later routings open a block with any nonzero mark.
        if (i == 0 && newBlock != 1) c.Fail("the first routing does not start a block");
        if (newBlock) ++block;
        routing.block = block;
        // The move logic is stored twice: here under a label such as "routing 2 to 5 in block 1",
        // which is what Summary prints, and in e.routings with the rule and block as numbers. This
        // copy must be made before the move below empties routing.lines.
        e.logic.push_back({"routing " + std::to_string(i + 1) + " to " + std::to_string(routing.destination) +
                               " in block " + std::to_string(block),
                           routing.lines});
        e.routings.push_back(std::move(routing));
    }
    c.ExpectU8(0, "process field");
    c.ExpectU8(0, "process field");
}

void ReadBackgroundGraphic(Cursor& c, Element& e) {
    const std::uint8_t kind = c.U8("kind");
    // Kind 13 has a layout of its own and must branch off before the parameters below, which the
    // other kinds share.
    if (kind == 13) {
        c.ExpectZeros(13, "bitmap fill");
        c.ReadPoint("corner");
        c.ReadPoint("corner");
        c.U16("width");
        c.U16("height");
        e.name = "bitmap " + c.Str("file name");
        return;
    }
    c.U8("param1");
    c.U8("param2");
    c.I32("param3");
    c.U8("param4");
    c.I32("param5");
    c.U16("param6");
    switch (kind) {
    case 2:
    case 3:
    case 4:
        c.ReadPoint("corner");
        c.ReadPoint("corner");
        e.name = kind == 2 ? "ellipse" : kind == 3 ? "rectangle" : "rounded rectangle";
        return;
    case 5:
    case 8:
        // The points themselves are dropped and only their number goes into the name, as in
        // "polygon of 4 points".
        e.name = std::string(kind == 5 ? "polygon" : "polyline") + " of " + std::to_string(c.Points("points").size()) +
                 " points";
        return;
    case 6: {
        c.ReadPoint("corner");
        c.ReadPoint("corner");
        c.Font("font");
        const std::string text = c.Str("text");
        c.ExpectI32(0x00FFFFFF, "text field");
        c.ExpectI32(0x00FFFFFF, "text field");
        c.ExpectU8(1, "text field");
        c.ExpectU8(1, "text field");
        c.ReadPoint("corner");
        c.ReadPoint("corner");
        c.I32("colour");
        c.ExpectU16(1, "text field");
        c.U16("setting");
        c.F32("text field");
        // The length comes long after the text it describes, so the text is held in a local until
        // both can be compared. The comparison is in bytes.
        if (c.U16("text length") != text.size()) c.Fail("the text's length field differs from its text");
        c.ExpectU16(2, "text field");
        c.ExpectU16(1, "text field");
        c.ExpectU16(0, "text field");
        e.name = "text '" + text + "'";
        return;
    }
    default:
        // A kind without a case is taken to end after the shared parameters, 14 bytes with the
        // kind itself, and is kept under its number. Nothing fails here; if more fields did
        // follow, the next record would start at the wrong place.
        e.name = "drawing of kind " + std::to_string(kind);
        return;
    }
}

// Three counted lists follow each other: locations, resources, files. Their entries are read past
// and only the counts survive, in the name, with files put first: "1 files, 2 locations, 0
// resources".
void ReadShift(Cursor& c, Element& e) {
    const std::uint16_t locations = c.Count("location count", 4);
    for (std::uint16_t i = 0; i < locations; ++i) {
        c.U16("location");
        c.ExpectU16(0, "shift location field");
    }
    const std::uint16_t resources = c.Count("resource count", 4);
    for (std::uint16_t i = 0; i < resources; ++i) {
        c.U16("resource");
        c.Str("resource text");
    }
    const std::uint16_t files = c.Count("file count", 4);
    for (std::uint16_t i = 0; i < files; ++i) {
        c.U16("file");
        c.Str("file text");
    }
    for (int i = 0; i < 4; ++i) c.Str("priority");
    for (int i = 0; i < 4; ++i) c.ExpectU16(0, "shift field");
    c.ExpectU8(0, "shift field");
    e.name = std::to_string(files) + " files, " + std::to_string(locations) + " locations, " +
             std::to_string(resources) + " resources";
}

// Keeps the name alone. The macro numbers and values are read past, and the enabled byte is
// checked to be 0 or 1 but not stored.
void ReadScenario(Cursor& c, Element& e) {
    e.name = c.Str("name");
    const std::uint16_t params = c.Count("parameter count", 4);
    for (std::uint16_t i = 0; i < params; ++i) {
        Scope scope(c, Numbered("parameter", i));
        c.U16("macro");
        c.Str("value");
    }
    const std::uint8_t enabled = c.U8("enabled");
    if (enabled > 1) c.Fail("enabled is " + std::to_string(enabled));
}

// The four 32-bit values are dropped; with the u16 length of an empty name they make up the 18
// bytes that kSections gives as the minimum.
void ReadView(Cursor& c, Element& e) {
    e.name = c.Str("name");
    for (int i = 0; i < 4; ++i) c.I32("view field");
}

// How ReadModel treats one type id. A null read marks a section that must be empty. minimumBytes
// must not be larger than the smallest valid record, or Count would refuse good files: a macro
// needs 6 bytes, for an empty name, an empty text and the prompt flag. A change to a reader's
// fields may need a change here.
struct SectionForm {
    const char* title;
    void (*read)(Cursor&, Element&);
    std::size_t minimumBytes;  // of one record
};

// Index = type id; ids without a kind carry an empty section.
const SectionForm kSections[23] = {
    {"general", nullptr, 0},
    {"macros", ReadMacro, 6},
    {"(unused)", nullptr, 0},
    {"arrays", ReadArray, 14},
    {"subroutines", ReadSubroutine, 8},
    {"external files", ReadExtFile, 10},
    {"(unused)", nullptr, 0},
    {"variables", ReadVariable, 12},
    {"attributes", ReadAttribute, 8},
    {"(unused)", nullptr, 0},
    {"arrival cycles", ReadArrivalCycles, 6},
    {"(unused)", nullptr, 0},
    {"entities", ReadEntity, 20},
    {"locations", ReadLocation, 34},
    {"arrivals", ReadArrival, 18},
    {"(unused)", nullptr, 0},
    {"resources", ReadResource, 44},
    {"processes", ReadProcess, 12},
    {"background graphics", ReadBackgroundGraphic, 14},
    {"(unused)", nullptr, 0},
    {"shifts", ReadShift, 23},
    {"scenarios", ReadScenario, 5},
    {"views", ReadView, 18},
};

}  // namespace

// The cursor refers to the caller's bytes and does not copy them, so they must stay alive and
// unchanged until this returns. The Model owns its strings and does not depend on them afterwards.
Model ReadModel(const std::string& bytes) {
    Cursor c(bytes);
    Model model;
    model.size = bytes.size();
    {
        // The braces end this scope before ReadGeneral opens its own; otherwise later messages
        // would still name the header.
        Scope scope(c, "header");
        model.header = static_cast<std::uint32_t>(c.I32("header"));
        if (model.header != kModelHeader) {
            c.Fail("the file does not begin with the model header");
        }
        c.ExpectZeros(16, "header fill");
    }
    ReadGeneral(c, model.general);
    // Id 0 is the general element, already read above. Each id from 1 to 22 has a count in the
    // file, even those without a reader, so none may be skipped.
    for (int typeId = 1; typeId < 23; ++typeId) {
        const SectionForm& form = kSections[typeId];
        Section section;
        section.typeId = typeId;
        section.title = form.title;
        Scope scope(c, "section " + std::to_string(typeId) + " (" + form.title + ")");
        const std::uint16_t count = c.Count("element count", form.minimumBytes);
        // This also guards the call below: with a null reader the count is 0 and the loop never
        // runs.
        if (!form.read && count != 0) c.Fail("an unused section holds " + std::to_string(count) + " elements");
        for (std::uint16_t i = 0; i < count; ++i) {
            // The scope must be a named object so that it lasts through the read. Nested scopes
            // then add up to a place such as section 13, element 2, graphic 1.
            Scope element(c, Numbered("element", i));
            // The element is created first and filled in place. The reference passed on is valid
            // during the read because no other element is added meanwhile.
            section.elements.emplace_back();
            form.read(c, section.elements.back());
        }
        model.sections.push_back(std::move(section));
    }
    // Leftover bytes mean that some record was read with the wrong layout or that the file has
    // something appended, so the result is not accepted.
    if (c.Remaining() != 0) c.Fail(std::to_string(c.Remaining()) + " bytes follow the last section");
    return model;
}

Model ReadModelFile(const std::string& path) {
    // Binary mode matters on Windows, where text mode would turn CR LF into LF and so change the
    // lengths and offsets the reader depends on.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReadError("cannot open " + path, 0);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) throw ReadError("cannot read " + path, 0);
    // An empty file arrives here as an empty string and is refused at the header. The temporary
    // string lives until ReadModel has returned, which is as long as the cursor needs it.
    return ReadModel(bytes.str());
}

// Prints from the Model alone. Routings are shown through their labelled entries in
// Element::logic, so their rule numbers do not appear; the header value, setting and window colour
// are left out too.
std::string Summary(const Model& model) {
    std::ostringstream out;
    const General& g = model.general;
    out << "Model file: " << model.size << " bytes\n";
    out << "General: \"" << g.text << "\", run length \"" << g.runLength << "\", warm-up \"" << g.warmupName
        << "\", replications \"" << g.replications << "\", time unit " << g.timeUnit << ", graphics library \""
        << g.graphicsLibrary << "\", animation " << (g.showAnimation ? "on" : "off") << "\n";
    auto printLines = [&out](const std::string& label, const std::vector<std::string>& lines, const char* indent) {
        // Without lines the label is dropped as well, so an element with empty logic shows only
        // its name.
        if (lines.empty()) return;
        out << indent << label << ":\n";
        for (const std::string& line : lines) out << indent << "  | " << line << "\n";
    };
    printLines("initialization logic", g.initLogic, "  ");
    for (const Section& section : model.sections) {
        if (section.elements.empty()) continue;
        out << "Section " << section.typeId << " " << section.title << ": " << section.elements.size() << "\n";
        for (const Element& element : section.elements) {
            out << "  " << element.name << "\n";
            for (const LogicText& text : element.logic) printLines(text.label, text.lines, "    ");
        }
    }
    return out.str();
}

}  // namespace modreader
