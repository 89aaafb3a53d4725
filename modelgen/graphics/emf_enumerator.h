// EmfEnumerator: walks the records of an enhanced metafile held in memory, in place of the
// system's enumeration. It checks the header and the framing of every record before any record
// is handed on, keeps the object table (pens, brushes, fonts, palettes as GDI reports them once
// created, stock objects included) and the mapping state, and passes each record to a handler.
// A damaged metafile gives an EmfFormatError that names the record and the field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "modelgen/graphics/emf_records.h"
#include "platform/os/text_metrics.h"

struct EmfPen {
    std::uint32_t style = 0;
    std::int32_t width = 0;
    std::uint32_t colour = 0;
};

struct EmfBrush {
    std::uint32_t style = 0;
    std::uint32_t colour = 0;
    std::uint32_t hatch = 0;
};

struct EmfObject {
    enum Kind { kNone, kPen, kExtPen, kBrush, kFont, kPalette };
    Kind kind = kNone;
    EmfPen pen;
    EmfBrush brush;
    tv::TextFont font;
};

// Window and viewport extents and viewport origin; all zero until the metafile sets them.
struct EmfMapping {
    std::int32_t windowX = 0, windowY = 0;
    std::int32_t viewportX = 0, viewportY = 0;
    std::int32_t originX = 0, originY = 0;
};

class EmfEnumerator;

class EmfRecordHandler {
public:
    virtual ~EmfRecordHandler() = default;
    // Called for every record, header and end record included, after the enumerator has taken
    // the record's objects and mapping into its state.
    virtual void OnRecord(const EmfRecord& record, const EmfEnumerator& metafile) = 0;
};

class EmfEnumerator {
public:
    // The bytes stay the caller's and must outlive the enumerator. Checks the header and the
    // framing of every record up to the end record.
    EmfEnumerator(const std::uint8_t* data, std::size_t size);

    // The record count the header declares.
    std::uint32_t DeclaredRecordCount() const { return declaredRecords_; }
    // The records found, header and end record included.
    std::uint32_t RecordCount() const { return static_cast<std::uint32_t>(records_.size()); }

    // Hands every record to the handler in order; may be run more than once.
    void Enumerate(EmfRecordHandler& handler);

    // The object a selection names: a stock object (top bit set) or an entry of the table. Null
    // for an empty entry or an unknown stock index; an index outside the table is a damaged record.
    const EmfObject* Object(std::uint32_t index, const EmfRecord& record) const;
    const EmfMapping& Mapping() const { return mapping_; }

private:
    struct Frame {
        std::size_t offset;
        std::uint32_t size;
    };
    void ReadHeader();
    void Track(const EmfRecord& record);
    EmfObject& Slot(const EmfRecord& record);

    const std::uint8_t* data_;
    std::size_t size_;
    std::uint32_t declaredRecords_ = 0;
    std::vector<Frame> records_;
    std::vector<EmfObject> table_;
    EmfMapping mapping_;
};

// The object GDI reports for a stock index (without the top bit); kind kNone when unknown.
EmfObject EmfStockObject(std::uint32_t index);
// A pen as GDI keeps it once created from a pen record: a null-style pen is the stock null
// pen, the width is made positive, styles GDI does not know become solid.
EmfPen EmfNormalisedPen(std::uint32_t style, std::int32_t width, std::uint32_t colour);
