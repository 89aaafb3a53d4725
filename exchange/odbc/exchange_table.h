// TExchangeTable: one exchange table, run from its description (TableSpec): the table's name,
// its columns with their kinds, defaults and sections, its key, its base table, and the few
// functions that read a record's flags and values and make a record of a fetched row. Every one
// of the 21 tables is such a description over this one piece of machinery.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "exchange/odbc/db_table.h"
#include "exchange/sinfo.h"
#include "foundation/plist.h"
#include "platform/cstring.h"

class ProblemLog;
class SInfo;
class TDbField;

namespace tv::exchange {

enum class ColumnKind { Text, YesNo, Integer };

// The section of the columns every row names whatever the record's flags.
inline constexpr int kAlways = -1;

struct ColumnSpec {
    const char* name;
    ColumnKind kind;
    const char* nullText;  // what a NULL text cell reads as ("0" or ""); yes/no and integer have their own
    int section;           // the record's section flag that selects the column, or kAlways
    bool whole = false;    // the chart takes the column's number without its fraction
    EnumWords words = {};  // an enumeration column: the words the chart knows
    const char* otherwise = nullptr;  // the word the chart takes for any other text; null: it keeps its own
};

// One value of a row: the text of a text column, the number of a yes/no or integer column.
struct Value {
    Value(const CString& t) : text(t) {}
    Value(const char* t) : text(t) {}
    template <class N, class = std::enable_if_t<std::is_integral_v<N>>>
    Value(N n) : number(static_cast<std::int64_t>(n)) {}
    CString text;
    std::int64_t number = 0;
};
using RowValues = std::vector<Value>;

// The columns of the row just fetched, as a record's constructor takes them.
class FetchedRow {
public:
    explicit FetchedRow(const std::vector<std::unique_ptr<TDbField>>& fields) : fields_(fields) {}
    CString text(int column) const;
    std::int32_t flag(int column) const;       // yes/no column: 0 or 1
    std::int32_t number(int column) const;     // integer column, read as atol reads it
    std::uint32_t id(int column) const;        // an Id column: ids run to 4294967295

private:
    const std::vector<std::unique_ptr<TDbField>>& fields_;
};

struct TableSpec {
    const char* name;       // in the file
    const char* className;  // for the place texts of failures
    std::span<const ColumnSpec> columns;  // in file order; each section's columns stand together
    std::span<const int> key;             // the key's columns; none for a one-row table
    const char* selectSeparator;          // between the SELECT's column names
    // The record's section flag.
    int (*flag)(const SInfo& record, int section);
    // The rows the record writes (null: one).
    std::uint32_t (*rowCount)(SInfo& record);
    // The values of one of its rows, in column order.
    void (*values)(SInfo& record, std::uint32_t row, RowValues& out);
    // A new record of the fetched row; `base` is the base table's record of the row's Id when the
    // table joins its base.
    SInfo* (*make)(const FetchedRow& row, const SInfo* base);
    // The Id a derived row is joined on (base tables only).
    std::uint32_t (*idOf)(const SInfo& record);
    // Derived tables: the base table, whether rows take the base record of their Id, and the
    // place text of a row without its base.
    const TableSpec* base;
    bool joinsBase;
    const char* noBaseText;
    // The rows of one record cannot be told apart: rows of a record already in the file are
    // refused rather than updated. How the problem names the record.
    bool multiRow;
    CString (*describe)(const SInfo& record);
};

}  // namespace tv::exchange

class TExchangeTable : public TDbTable {
public:
    // problems: not owned; receives what a statement could not carry as it stands.
    TExchangeTable(const tv::exchange::TableSpec& spec, CDatabase* database, TOdbcDriver* driver, ProblemLog* problems);
    ~TExchangeTable() override;

    // CREATE TABLE with the columns of the record's set sections; 0, and nothing run, when no
    // column is selected.
    int create(SInfo* record) override;
    // One INSERT per row of the record; 1 when a row was written.
    int insert(SInfo* record) override;
    // Rewrites the rows of the record's key: 1 when there were some, 0 when none matched. The
    // rows of a multi-row record already in the file are removed (0, for the insert to write them
    // anew) where the driver can delete rows, else refused (noted, 1, nothing written).
    int update(SInfo* record) override;

    // SELECT of every column on the storage's statement, each column bound; the rows of an
    // earlier load are dropped. A SELECT the driver refuses shows its diagnostics, yields no
    // rows and is noted as a problem.
    void bind(TOdbcStorage* storage);
    void unbind(TOdbcStorage* storage);
    // Reads the remaining rows into the row list (derived tables join `base`'s rows); 0.
    int load(TOdbcStorage* storage, const TExchangeTable* base = nullptr);

    const tv::exchange::TableSpec& spec() const { return spec_; }
    const PLIST<SInfo>& rows() const { return rows_; }
    // The loaded rows whose key (keyOf: the value a record's Matches compares) is `key`, in file
    // order. The index is made on the first look-up after a load, so finding the rows of every
    // object of a chart does not scan the table once per object.
    using KeyOf = std::string (*)(const SInfo& row);
    const std::vector<const SInfo*>& rowsOfKey(const std::string& key, KeyOf keyOf) const;
    // Before a loaded row's values go into the record: notes, once per column, what the row held
    // that the chart cannot take as written - a fraction in a whole-number column, a word of an
    // enumeration column that the chart does not know, and no value where the chart holds one,
    // which the column's default then replaces. Only the columns the
    // record takes count (all of them with allColumns); recordRow is the record's row the values
    // replace, for the chart's value.
    void noteAdjusted(const SInfo& row, SInfo& record, std::uint32_t recordRow = 0, bool allColumns = false);
    const TDbField& field(int column) const { return *fields_[static_cast<size_t>(column)]; }

private:
    bool selected(const SInfo& record, const tv::exchange::ColumnSpec& column) const;
    CString literalOf(int column, const tv::exchange::Value& value, const CString& rowKey);
    CString keyText(const tv::exchange::RowValues& values) const;
    CString condition(const tv::exchange::RowValues& values);
    void noteTruncations();
    tv::exchange::RowValues fetchedValues() const;
    void forgetIndex();

    const tv::exchange::TableSpec& spec_;
    ProblemLog* problems_;
    std::vector<std::unique_ptr<TDbField>> fields_;
    PLIST<SInfo> rows_;
    bool selectFailed_ = false;
    // What a loaded row held that its record does not keep as written.
    struct Adjustment {
        enum Kind { NoValue, Fraction, UnknownWord };
        int column;
        Kind kind;
        CString held, became, rowKey;
    };
    std::unordered_map<const SInfo*, std::vector<Adjustment>> adjusted_;
    mutable KeyOf indexedBy_ = nullptr;
    mutable std::unordered_map<std::string, std::vector<const SInfo*>> rowsByKey_;
};
