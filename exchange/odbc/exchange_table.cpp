/*
 * Turns a table description into SQL and back. For writing, the description supplies a record's
 * values and the selected columns become CREATE, INSERT and UPDATE text; for reading, every column
 * is selected and the description makes a record of each fetched row. One field object per column,
 * in the description's order, gives names, literals and fetched cells, so a column number means
 * the same throughout. Reading needs bind before load, and a derived table needs its base loaded
 * first. Alterations that load finds are kept with the row and reach the problem log only through
 * noteAdjusted.
 */
#include "exchange/odbc/exchange_table.h"

#include <climits>
#include <cstdlib>
#include <unordered_map>

#include "exchange/odbc/db_field.h"
#include "exchange/odbc/odbc_driver.h"
#include "exchange/odbc/odbc_storage.h"
#include "exchange/odbc/sql_exceptions.h"
#include "exchange/problem_log.h"
#include "exchange/sinfo.h"
#include "platform/odbc/database.h"

using tv::exchange::ColumnKind;
using tv::exchange::ColumnSpec;
using tv::exchange::RowValues;
using tv::exchange::Value;

CString tv::exchange::FetchedRow::text(int column) const { return fields_[static_cast<size_t>(column)]->text(); }

// The cast is unchecked: the column must be of kind YesNo, for which the constructor made a
// TDbBitField.
std::int32_t tv::exchange::FetchedRow::flag(int column) const {
    return static_cast<const TDbBitField&>(*fields_[static_cast<size_t>(column)]).flag();
}

std::int32_t tv::exchange::FetchedRow::number(int column) const {
    return static_cast<std::int32_t>(fields_[static_cast<size_t>(column)]->longValue());
}

// Parsed from the text as unsigned, so that 4294967295 comes through whole where a signed 32-bit
// number would not hold it. Text without a leading number gives 0.
std::uint32_t tv::exchange::FetchedRow::id(int column) const {
    return static_cast<std::uint32_t>(std::strtoull(text(column).c_str(), nullptr, 10));
}

// The description is kept by reference and has to outlive the table. One field is pushed per
// column in the same order, which lets the rest of the class use one index for fields_,
// spec_.columns and a row's values.
TExchangeTable::TExchangeTable(const tv::exchange::TableSpec& spec, CDatabase* database, TOdbcDriver* driver,
                               ProblemLog* problems)
    : TDbTable(driver, database, spec.name), spec_(spec), problems_(problems) {
    for (const ColumnSpec& c : spec.columns) {
        switch (c.kind) {
        case ColumnKind::Text: fields_.push_back(std::make_unique<TDbTextField>(c.name, driver, 255, c.nullText)); break;
        case ColumnKind::YesNo: fields_.push_back(std::make_unique<TDbBitField>(c.name, driver)); break;
        case ColumnKind::Integer: fields_.push_back(std::make_unique<TDbLongField>(c.name, driver)); break;
        }
    }
}

// Defined here because destroying the fields needs the complete TDbField, which the header only
// declares.
TExchangeTable::~TExchangeTable() = default;

// The test for kAlways comes first, so the description's flag function is not asked about section
// -1.
bool TExchangeTable::selected(const SInfo& record, const ColumnSpec& column) const {
    return column.section == tv::exchange::kAlways || spec_.flag(record, column.section) != 0;
}

// Names a row for the problem texts, not for SQL. With key columns Id and Name holding 7 and A it
// gives: the row of Id 7 and Name "A".
CString TExchangeTable::keyText(const RowValues& values) const {
    if (spec_.key.empty()) return "the only row";
    CString text;
    for (int k : spec_.key) {
        const TDbField& f = *fields_[static_cast<size_t>(k)];
        if (!text.IsEmpty()) text += " and ";
        const Value& v = values[static_cast<size_t>(k)];
        CString one;
        if (spec_.columns[static_cast<size_t>(k)].kind == ColumnKind::Text) one.Format("%s \"%s\"", f.name().c_str(), v.text.c_str());
        else one.Format("%s %lld", f.name().c_str(), static_cast<long long>(v.number));
        text += one;
    }
    return CString("the row of ") + text;
}

// The column's literal of the value. A text longer than its column is cut to the column, which
// every file of this layout holds, and the cut is noted once per column.
CString TExchangeTable::literalOf(int column, const Value& value, const CString& rowKey) {
    const TDbField& f = *fields_[static_cast<size_t>(column)];
    switch (spec_.columns[static_cast<size_t>(column)].kind) {
    case ColumnKind::Text:
        // A text of exactly the column's size passes uncut; only one longer, say 256 characters in
        // a column of 255, is cut and noted.
        if (value.text.GetLength() > f.size()) {
            CString line;
            line.Format("%s.%s: a value longer than %d characters was written cut to %d (first in %s).", name().c_str(),
                        f.name().c_str(), f.size(), f.size(), rowKey.c_str());
            problems_->add(CString("write ") + name() + "." + f.name(), line);
            return f.literal(value.text.Left(f.size()));
        }
        return f.literal(value.text);
    case ColumnKind::YesNo: return f.literal(static_cast<int>(value.number != 0));
    case ColumnKind::Integer:
        // Negative numbers go out as signed, all others as unsigned long. Where long has 32 bits,
        // an id such as 4294967295 would otherwise turn into -1.
        if (value.number < 0) return f.literal(static_cast<long>(value.number));
        return f.literal(static_cast<unsigned long>(value.number));
    }
    return "null";
}

// The key values go through literalOf just as in insert, so an overlong key is cut the same way
// and still finds the row written with the cut text. Without key columns the result is empty, and
// updateRows then runs without a WHERE.
CString TExchangeTable::condition(const RowValues& values) {
    CString text;
    const CString rowKey = keyText(values);
    for (int k : spec_.key) {
        if (!text.IsEmpty()) text += " AND ";
        text += fields_[static_cast<size_t>(k)]->name() + " = " + literalOf(k, values[static_cast<size_t>(k)], rowKey);
    }
    return text;
}

int TExchangeTable::create(SInfo* record) {
    CString definitions;
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (selected(*record, spec_.columns[i])) appendList(definitions, fields_[i]->definition());
    }
    // Leaving before createTable also keeps the table from being marked as created.
    if (definitions.IsEmpty()) return 0;
    return createTable(definitions);
}

int TExchangeTable::insert(SInfo* record) {
    const std::uint32_t rows = spec_.rowCount ? spec_.rowCount(*record) : 1;
    int written = 0;
    RowValues values;
    for (std::uint32_t row = 0; row < rows; ++row) {
        // The description gets an empty list for each row. What it fills in is then read by column
        // number, so the entries have to stand in column order, with none left out before a key or
        // selected column.
        values.clear();
        spec_.values(*record, row, values);
        const CString rowKey = keyText(values);
        CString names, literals;
        for (size_t i = 0; i < fields_.size(); ++i) {
            if (!selected(*record, spec_.columns[i])) continue;
            // Name and literal are added in the same pass, which keeps the two lists paired
            // position by position.
            appendList(names, fields_[i]->name());
            appendList(literals, literalOf(static_cast<int>(i), values[i], rowKey));
        }
        // The choice of columns does not depend on the row number, so this leaves on the first
        // row, before anything is written.
        if (names.IsEmpty()) return 0;
        insertRow(names, literals);
        written = 1;
    }
    return written;
}

int TExchangeTable::update(SInfo* record) {
    bool any = false;
    for (const ColumnSpec& c : spec_.columns) any = any || selected(*record, c);
    if (!any) return 0;
    RowValues values;
    // Row 0 stands for the whole record here. In a multi-row table only its key values matter,
    // since they make the condition that covers all of the record's rows.
    spec_.values(*record, 0, values);
    const CString where = condition(values);

    if (spec_.multiRow) {
        if (countRows(where) == 0) return 0;
        // Rows that cannot be told apart are replaced as a whole where the driver can remove them.
        if (driver()->canDeleteRows()) {
            // The 0 after the delete is deliberate: it tells the caller that no row is there any
            // more, so that its insert writes the full set again.
            deleteRows(where);
            return 0;
        }
        CString line;
        line.Format("%s: the rows of %s were left as they were: the file holds rows of it already, and rows of one "
                    "arrival cannot be told apart to be updated.",
                    name().c_str(), spec_.describe ? spec_.describe(*record).c_str() : keyText(values).c_str());
        // The condition is part of the note's key, so records with different keys are noted
        // separately. The answer 1 claims the record as handled, which keeps an insert from adding
        // its rows beside the old ones.
        problems_->add(CString("refused ") + name() + " " + where, line);
        return 1;
    }

    // One piece per section, its assignments joined by ", ", the pieces by ",".
    const CString rowKey = keyText(values);
    // Columns a and b of one section followed by c of another give "a = .., b = ..,c = ..". The
    // break comes wherever the section changes, so a section's columns must stand together in the
    // description. Until inPiece is set, the starting 0 of pieceSection is not compared as a
    // section.
    CString assignments, piece;
    int pieceSection = 0;
    bool inPiece = false;
    for (size_t i = 0; i < fields_.size(); ++i) {
        const ColumnSpec& c = spec_.columns[i];
        bool isKey = false;
        // Key columns are left out of the assignments because the condition already fixes their
        // values.
        for (int k : spec_.key) isKey = isKey || k == static_cast<int>(i);
        if (isKey || !selected(*record, c)) continue;
        if (inPiece && c.section != pieceSection) {
            appendList(assignments, piece);
            piece.Empty();
        }
        if (!piece.IsEmpty()) piece += ", ";
        piece += fields_[i]->name() + " = " + literalOf(static_cast<int>(i), values[i], rowKey);
        pieceSection = c.section;
        inPiece = true;
    }
    if (!piece.IsEmpty()) appendList(assignments, piece);
    // With only key columns selected there is nothing to set, but the caller still has to learn
    // whether the row exists, or it could not choose between update and insert.
    if (assignments.IsEmpty()) return countRows(where) != 0 ? 1 : 0;
    return updateRows(assignments, where);
}

void TExchangeTable::bind(TOdbcStorage* storage) {
    storage->NewSQLBind();
    rows_.DeleteAll();
    // The index and the adjustments hold pointers to the rows just dropped, so they have to go
    // with them.
    forgetIndex();
    selectFailed_ = false;
    CString names;
    for (const auto& f : fields_) {
        if (!names.IsEmpty()) names += spec_.selectSeparator;
        names += f->name();
    }
    CString sql;
    sql.Format("SELECT %s FROM %s", names.c_str(), name().c_str());
    tv::odbc::Return rc = tv::odbc::ExecDirect(storage->GetSQLBind(), sql);
    if (!tv::odbc::Succeeded(rc)) {
        ShowSQLError(nullptr, database()->m_hdbc, storage->GetSQLBind(), rc);
        // The flag makes load return at once. The binding below still goes on, so that bound() is
        // set and unbind closes the statement as usual.
        selectFailed_ = true;
        // The import goes on without the table's rows; its end must not call the work complete.
        CString line;
        line.Format("%s: the table could not be read, its values were left as they were in the chart.", name().c_str());
        problems_->add(CString("select ") + name(), line);
    }
    // ODBC counts result columns from 1, so field 0 is bound to column 1. This relies on the
    // SELECT naming the fields in the same order.
    for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->bind(storage, static_cast<std::uint16_t>(i + 1));
    setBound(1);
}

// Closes the statement but leaves the loaded rows and their index usable. A second call does
// nothing.
void TExchangeTable::unbind(TOdbcStorage* storage) {
    if (!bound()) return;
    storage->CloseSQLBind();
    setBound(0);
}

// Gives the fetched cells the shape that the description's values function produces, so that
// keyText can name a fetched row as well as a written one.
RowValues TExchangeTable::fetchedValues() const {
    RowValues values;
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (spec_.columns[i].kind == ColumnKind::Text) values.emplace_back(fields_[i]->text());
        else values.emplace_back(static_cast<std::int64_t>(std::strtoll(fields_[i]->text().c_str(), nullptr, 10)));
    }
    return values;
}

// Reads the fields of the current row, so it has to run before load clears them for the next
// fetch.
void TExchangeTable::noteTruncations() {
    for (const auto& f : fields_) {
        if (!f->truncated()) continue;
        const RowValues values = fetchedValues();
        CString line;
        line.Format("%s.%s: a value longer than %d characters was read cut to %d (first in %s).", name().c_str(),
                    f->name().c_str(), f->size(), f->size(), keyText(values).c_str());
        problems_->add(CString("read ") + name() + "." + f->name(), line);
    }
}

int TExchangeTable::load(TOdbcStorage* storage, const TExchangeTable* base) {
    if (!bound() || selectFailed_) return 0;
    // The first base record of each Id, as the rows are joined to it.
    std::unordered_map<std::uint32_t, const SInfo*> baseOfId;
    if (base && spec_.joinsBase) {
        // Walking backwards lets the earliest record win: if rows 0 and 2 both have Id 5, row 2 is
        // entered first and row 0 then replaces it. The loop form also copes with a count of 0, as
        // the index is unsigned.
        for (std::uint32_t i = base->rows_.GetCount(); i-- > 0;) {
            const SInfo* r = base->rows_.GetAt(i);
            baseOfId[base->spec_.idOf(*r)] = r;
        }
    }
    // Rows are about to be added, and an index built earlier would not contain them.
    forgetIndex();
    const tv::exchange::FetchedRow row(fields_);
    std::vector<Adjustment> adjusted;
    std::vector<bool> nullCells;
    while (TDbTable::load(storage)) {
        adjusted.clear();
        nullCells.assign(fields_.size(), false);
        for (size_t i = 0; i < fields_.size(); ++i) {
            const TDbField& f = *fields_[i];
            // The indicators are looked at before afterFetch, while they are still as the fetch
            // left them. The row key stays blank here and is filled in once the row's checks are
            // done.
            if (f.indicator() != tv::odbc::kNullData) continue;
            nullCells[i] = true;
            // The key columns name the row and are not read into the chart as values.
            if (spec_.columns[i].section != tv::exchange::kAlways && !f.defaultText().IsEmpty()) {
                adjusted.push_back({static_cast<int>(i), Adjustment::NoValue, "", f.defaultText(), ""});
            }
        }
        for (const auto& f : fields_) f->afterFetch();
        noteTruncations();
        for (size_t i = 0; i < fields_.size(); ++i) {
            const ColumnSpec& c = spec_.columns[i];
            // A NULL cell is skipped because the first pass has dealt with it; its default must
            // not be judged as if the file had held it.
            if (nullCells[i] || (!c.whole && c.words.empty())) continue;
            const CString held = fields_[i]->text();
            if (c.whole) {
                CString whole = held;
                NormalizeIntegerText(whole);
                // "10.0" is the chart's 10 all the same; only a fraction is lost.
                if (whole != held && std::strtod(whole.c_str(), nullptr) != std::strtod(held.c_str(), nullptr)) {
                    adjusted.push_back({static_cast<int>(i), Adjustment::Fraction, held, whole, ""});
                }
            }
            // INT32_MIN is passed as the answer for an unknown word, so no word of an enumeration
            // may have it as its code.
            constexpr std::int32_t kNoWord = INT32_MIN;
            if (!c.words.empty() && tv::exchange::CodeOf(held, c.words, kNoWord) == kNoWord) {
                // An empty replacement means that the record keeps its own value, and noteAdjusted
                // words the note accordingly.
                const CString taken = c.otherwise ? c.otherwise : "";
                adjusted.push_back({static_cast<int>(i), Adjustment::UnknownWord, held, taken, ""});
            }
        }
        if (!adjusted.empty()) {
            const CString rowKey = keyText(fetchedValues());
            for (Adjustment& a : adjusted) a.rowKey = rowKey;
        }
        const SInfo* baseRecord = nullptr;
        if (spec_.base) {
            // Checked per fetched row, so a derived table without rows loads quietly even when its
            // base is empty. Rows added before the throw stay in the list.
            if (!base || base->rows_.GetCount() == 0) throw new TDataStorageException(spec_.noBaseText, "failed!");
            if (spec_.joinsBase) {
                // A table that joins its base must have the Id as its first column.
                auto found = baseOfId.find(row.id(0));
                if (found == baseOfId.end()) throw new TDataStorageException(spec_.noBaseText, "failed!");
                baseRecord = found->second;
            }
        }
        // The record is built from the field buffers, so make has to come before the clear below.
        // Its address is the key under which noteAdjusted later finds the row's adjustments.
        SInfo* made = spec_.make(row, baseRecord);
        rows_.Add(made);
        if (!adjusted.empty()) adjusted_[made] = adjusted;
        for (const auto& f : fields_) f->clear();
    }
    return 0;
}

void TExchangeTable::forgetIndex() {
    adjusted_.clear();
    indexedBy_ = nullptr;
    rowsByKey_.clear();
}

// One index is held at a time. A different keyOf rebuilds it, so alternating between two functions
// scans all rows on each call. The returned reference lasts only until such a rebuild or the next
// bind or load.
const std::vector<const SInfo*>& TExchangeTable::rowsOfKey(const std::string& key, KeyOf keyOf) const {
    if (indexedBy_ != keyOf) {
        rowsByKey_.clear();
        for (std::uint32_t i = 0; i < rows_.GetCount(); ++i) {
            rowsByKey_[keyOf(*rows_.GetAt(i))].push_back(rows_.GetAt(i));
        }
        indexedBy_ = keyOf;
    }
    static const std::vector<const SInfo*> none;
    auto found = rowsByKey_.find(key);
    return found == rowsByKey_.end() ? none : found->second;
}

// The row must be one of this table's own loaded records, since it is looked up by address; a copy
// would find no adjustments.
void TExchangeTable::noteAdjusted(const SInfo& row, SInfo& record, std::uint32_t recordRow, bool allColumns) {
    auto found = adjusted_.find(&row);
    if (found == adjusted_.end()) return;
    RowValues before;
    for (const Adjustment& a : found->second) {
        const ColumnSpec& c = spec_.columns[static_cast<size_t>(a.column)];
        if (!allColumns && !selected(record, c)) continue;
        const CString place = name() + "." + fields_[static_cast<size_t>(a.column)]->name();
        CString line;
        if (a.kind == Adjustment::NoValue) {
            // The record's values are read only when a NoValue note needs them, and then kept for
            // the rest of the call. They must still be the chart's old ones, so the caller may not
            // have changed the record yet.
            if (before.empty()) spec_.values(record, recordRow, before);
            const Value& held = before[static_cast<size_t>(a.column)];
            // An empty value is written as no value and comes back as the default every time.
            CString chartValue;
            if (c.kind == ColumnKind::Text) {
                // Nothing is lost when the chart's text equals the default: with default "0", a
                // chart value "0" is passed over and "5" is noted.
                if (held.text.IsEmpty() || held.text == a.became) continue;
                chartValue = held.text;
            } else {
                if (held.number == 0) continue;
                if (c.kind == ColumnKind::YesNo) chartValue = "Yes";
                else chartValue.Format("%lld", static_cast<long long>(held.number));
            }
            line.Format("%s: %s held no value, which the chart takes as \"%s\" in place of its \"%s\" (the first such "
                        "value of the column).",
                        place.c_str(), a.rowKey.c_str(), a.became.c_str(), chartValue.c_str());
            problems_->add("no value " + place, line);
        } else if (a.kind == Adjustment::Fraction) {
            line.Format("%s: %s held \"%s\", which the chart takes as the whole number %s (the first such value of the "
                        "column).",
                        place.c_str(), a.rowKey.c_str(), a.held.c_str(), a.became.c_str());
            problems_->add("whole " + place, line);
        } else {
            const CString taken = a.became.IsEmpty() ? CString("it keeps its own value")
                                                     : CString("it takes \"") + a.became + "\"";
            line.Format("%s: %s held \"%s\", a word the chart does not know there; %s (the first such value of the "
                        "column).",
                        place.c_str(), a.rowKey.c_str(), a.held.c_str(), taken.c_str());
            // The leading word keeps the kinds of note apart, so one column can have an unknown
            // word, a lost fraction and a missing value reported side by side.
            problems_->add("word " + place, line);
        }
    }
}
