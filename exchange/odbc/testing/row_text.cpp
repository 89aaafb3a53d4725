/*
 * Turns the rows of a MemoryStorage into lines of tab-separated cells and back. Both directions
 * follow the TableSpec of each table, so the order of its columns fixes the order of the cells.
 * Writing takes the cells from the stored rows; reading puts each cell through a database field
 * and a FetchedRow, then lets the spec make the row. Rows that join a base row need that base in
 * the storage before their own line is read.
 */
#include "exchange/odbc/testing/row_text.h"

#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "exchange/arrival_infos.h"
#include "exchange/odbc/db_field.h"
#include "exchange/odbc/table_descriptions.h"
#include "exchange/testing/memory_storage.h"

namespace tv::testing {

namespace {

using tv::exchange::ColumnKind;
using tv::exchange::DescriptionOf;
using tv::exchange::kTableCount;
using tv::exchange::TableId;
using tv::exchange::TableSpec;

const TableSpec& Spec(int i) { return DescriptionOf(static_cast<TableId>(i)); }

// The cells of a row read back from the file, as the export wrote them.
tv::exchange::RowValues CellsOf(const TableSpec& spec, SInfo& row) {
    tv::exchange::RowValues v;
    // Specs are compared by address, which relies on DescriptionOf giving the same object for a
    // table each time.
    if (&spec == &DescriptionOf(TableId::ArvScheduled)) {
        const auto& r = static_cast<const SSchedArvInfo&>(row);
        const SSchedEntry& e = r.entry;
        // The entry sits directly in the row here, so its cells are listed by hand. They must stay
        // in the order of the table's columns, since RowsAsText pairs cells and columns by index.
        v = {r.id, e.quantity, e.week, e.scheduledTime, e.scheduledTimeAmPm, e.weekday, e.specificLogic, e.generalLogic};
    } else if (&spec == &DescriptionOf(TableId::ArvDailyPattern)) {
        const auto& r = static_cast<const SDailyArvInfo&>(row);
        const SDailyEntry& e = r.entry;
        v = {r.id, e.dayOfWeek, e.quantity, e.start, e.startAmPm, e.end, e.endAmPm};
    } else {
        spec.values(row, 0, v);
    }
    return v;
}

// Keeps empty cells: "A", two tabs and "B" give "A", "" and "B". Even an empty line gives one
// empty cell, so the caller can read cells[0] without a check.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', from);
        cells.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) return cells;
        from = tab + 1;
    }
}

}  // namespace

std::string RowsAsText(const MemoryStorage& file) {
    std::ostringstream out;
    for (int t = 0; t < kTableCount; ++t) {
        const TableSpec& spec = Spec(t);
        for (const SInfo* row : file.Rows(spec.name)) {
            const tv::exchange::RowValues cells = CellsOf(spec, const_cast<SInfo&>(*row));
            out << spec.name;
            for (std::size_t c = 0; c < spec.columns.size(); ++c) {
                out << '\t';
                switch (spec.columns[c].kind) {
                case ColumnKind::Text: out << (cells[c].text.IsEmpty() ? kNullCell : cells[c].text.c_str()); break;
                case ColumnKind::YesNo: out << (cells[c].number ? "Yes" : "No"); break;
                case ColumnKind::Integer: out << cells[c].number; break;
                }
            }
            out << '\n';
        }
    }
    return out.str();
}

std::set<std::string> AddRowsFromText(MemoryStorage& file, const std::string& text) {
    std::set<std::string> orphans;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells = Split(line);
        const TableSpec* spec = nullptr;
        for (int t = 0; t < kTableCount && !spec; ++t) {
            if (cells[0] == Spec(t).name) spec = &Spec(t);
        }
        if (!spec) continue;
        // Fresh fields for each line, so no cell of an earlier row can show through in a shorter
        // one.
        std::vector<std::unique_ptr<TDbField>> fields;
        for (std::size_t c = 0; c < spec->columns.size(); ++c) {
            const auto& column = spec->columns[c];
            switch (column.kind) {
            case ColumnKind::Text: fields.push_back(std::make_unique<TDbTextField>(column.name, nullptr, 255, column.nullText)); break;
            case ColumnKind::YesNo: fields.push_back(std::make_unique<TDbBitField>(column.name, nullptr)); break;
            case ColumnKind::Integer: fields.push_back(std::make_unique<TDbLongField>(column.name, nullptr)); break;
            }
            // Cell 0 is the table's name, so column c is found at c + 1. A missing cell becomes an
            // empty string and not the NULL mark, so it does not take the column's default.
            const std::string cell = c + 1 < cells.size() ? cells[c + 1] : std::string();
            const std::string value = cell == kNullCell ? std::string(fields.back()->defaultText().c_str()) : cell;
            // The copy is limited to the field's size, as the buffer holds no more: a text of 300
            // characters in a 255 column keeps its first 255.
            const std::size_t length = std::min<std::size_t>(value.size(), static_cast<std::size_t>(fields.back()->size()));
            std::memcpy(fields.back()->buffer(), value.data(), length);
            fields.back()->afterFetch();
        }
        const tv::exchange::FetchedRow row(fields);
        const SInfo* base = nullptr;
        if (spec->base && spec->joinsBase) {
            // Only rows added so far are searched, so a base line has to come before the lines
            // that join it. When several bases have the same id, the first one is taken.
            for (const SInfo* candidate : file.Rows(spec->base->name)) {
                if (!base && spec->base->idOf(*candidate) == row.id(0)) base = candidate;
            }
            if (!base) {
                // The row itself is dropped; the set holds the table's name once, however many of
                // its rows lack a base.
                orphans.insert(spec->name);
                continue;
            }
        }
        file.AddRow(spec->name, std::unique_ptr<SInfo>(spec->make(row, base)));
    }
    return orphans;
}

}  // namespace tv::testing
