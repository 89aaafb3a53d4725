// Exporting and importing a chart of many symbols through the SQLite ODBC driver, beside
// writing and reading the same rows with prepared statements through the same driver. Each
// benchmark times the exchange and, in the same iteration, the plain way; the counters give the
// plain way's time and the ratio of the two.
#include <benchmark/benchmark.h>

#include <sql.h>
#include <sqlext.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "exchange/exchange_visitors.h"
#include "exchange/export_filter.h"
#include "exchange/odbc/exchange_runner.h"
#include "exchange/odbc/testing/sqlite_drivers.h"
#include "exchange/testing/sample_chart.h"
#include "platform/odbc/database.h"
#include "platform/odbc/testing/odbc_test_folder.h"
#include "platform/testing/bench_support.h"
#include "platform/testing/recording_services.h"

namespace {

constexpr int kSymbolsAGroup = 25;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// About `symbols` symbols, in groups of 25.
std::unique_ptr<CHART> Chart(bool values, std::int64_t symbols) {
    auto chart = std::make_unique<CHART>("C:\\Charts\\bench");
    // Integer division drops the remainder, so 1010 symbols give 40 groups. Fewer than 25 give 0,
    // which the next line raises to 1.
    const int groups = static_cast<int>(symbols / kSymbolsAGroup);
    tv::testing::BuildSampleChart(*chart, values, groups > 0 ? groups : 1);
    return chart;
}

// One table of an exchange file: its column names and its rows, a cell null or a text.
struct Table {
    std::string name;
    std::vector<std::string> columns;
    // A null pointer stands for SQL NULL and is kept apart from an empty text, so that WriteTables
    // can write back the right one of the two.
    std::vector<std::vector<std::unique_ptr<std::string>>> rows;
};

// Allocates on the connection of db, which must be open. The caller owns the handle and frees it
// with SQLFreeHandle.
SQLHSTMT Statement(CDatabase& db) {
    SQLHSTMT statement = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(db.m_hdbc), &statement);
    return statement;
}

std::vector<std::string> TableNames(CDatabase& db) {
    SQLHSTMT statement = Statement(db);
    // The null names set no restriction, and the type "TABLE" leaves out views and system tables;
    // 5 is the length of that word.
    SQLTables(statement, nullptr, 0, nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(const_cast<char*>("TABLE")), 5);
    char name[256] = {};
    SQLLEN length = 0;
    // Column 3 of the SQLTables result is the table's name. Each fetch overwrites this one buffer,
    // so the loop copies it at once.
    SQLBindCol(statement, 3, SQL_C_CHAR, name, sizeof name, &length);
    std::vector<std::string> names;
    while (SQL_SUCCEEDED(SQLFetch(statement))) names.push_back(name);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return names;
}

// Every row of every table, read with bound columns; with `keep` the cells are kept.
std::vector<Table> ReadTables(CDatabase& db, const std::vector<std::string>& names, bool keep) {
    std::vector<Table> tables;
    for (const std::string& name : names) {
        Table table{name, {}, {}};
        SQLHSTMT statement = Statement(db);
        SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(("SELECT * FROM " + name).c_str())),
                      SQL_NTS);
        SQLSMALLINT count = 0;
        SQLNumResultCols(statement, &count);
        // SQLBindCol stores the addresses of these buffers and of the lengths, so neither vector
        // may be resized between the binding and the last fetch.
        std::vector<std::vector<char>> buffers(static_cast<std::size_t>(count), std::vector<char>(256));
        std::vector<SQLLEN> lengths(static_cast<std::size_t>(count));
        for (SQLSMALLINT c = 0; c < count; ++c) {
            char column[128] = {};
            SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            SQLDescribeCol(statement, static_cast<SQLUSMALLINT>(c + 1), reinterpret_cast<SQLCHAR*>(column),
                           sizeof column, &nameLength, &type, &size, &digits, &nullable);
            table.columns.push_back(column);
            SQLBindCol(statement, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR,
                       buffers[static_cast<std::size_t>(c)].data(), 256, &lengths[static_cast<std::size_t>(c)]);
        }
        while (SQL_SUCCEEDED(SQLFetch(statement))) {
            std::vector<std::unique_ptr<std::string>> row;
            for (SQLSMALLINT c = 0; c < count; ++c) {
                const auto i = static_cast<std::size_t>(c);
                // Only the length tells a null cell: the driver sets it to SQL_NULL_DATA, and the
                // buffer may still hold the text of an earlier row.
                row.push_back(lengths[i] == SQL_NULL_DATA ? nullptr : std::make_unique<std::string>(buffers[i].data()));
            }
            if (keep) table.rows.push_back(std::move(row));
        }
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        tables.push_back(std::move(table));
    }
    return tables;
}

// The same tables and rows written with one prepared INSERT per table, its parameters bound
// per row, in one transaction as the exchange writes.
void WriteTables(CDatabase& db, const std::vector<Table>& tables) {
    // Without the transaction each INSERT would be committed on its own, which in SQLite costs far
    // more than the insert itself.
    db.BeginTrans();
    for (const Table& table : tables) {
        std::string definitions, names, marks;
        for (const std::string& column : table.columns) {
            // For columns Id and Type the three texts become "Id TEXT(255),Type TEXT(255)",
            // "Id,Type" and "?,?". An empty text marks the first column, which takes no comma
            // before it.
            definitions += (definitions.empty() ? "" : ",") + column + " TEXT(255)";
            names += (names.empty() ? "" : ",") + column;
            marks += marks.empty() ? "?" : ",?";
        }
        db.ExecuteSQL(("CREATE TABLE " + table.name + " (" + definitions + ")").c_str());
        SQLHSTMT statement = Statement(db);
        const std::string insert = "INSERT INTO " + table.name + " (" + names + ") VALUES(" + marks + ")";
        SQLPrepare(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(insert.c_str())), SQL_NTS);
        std::vector<SQLLEN> lengths(table.columns.size());
        for (const auto& row : table.rows) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                lengths[c] = row[c] ? static_cast<SQLLEN>(row[c]->size()) : SQL_NULL_DATA;
                // The driver keeps the pointers and reads through them at SQLExecute, so the row's
                // strings and the lengths must stay in place until then. The text pointers differ
                // from row to row, hence the new binding each time.
                SQLBindParameter(statement, static_cast<SQLUSMALLINT>(c + 1), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                 255, 0, row[c] ? const_cast<char*>(row[c]->c_str()) : nullptr, 0, &lengths[c]);
            }
            SQLExecute(statement);
        }
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
    }
    db.CommitTrans();
}

// The surroundings a benchmark runs in. Members are built in the order declared and destroyed in
// reverse: services outlives the seam built from it, and dir exists before exchangeFile asks it
// for a path. The constructor's body runs after them all, so the filter gets a finished path.
struct Bench {
    Bench() {
        filter.SetUpdate(0);
        filter.SetFileType(1);
        filter.SetPath(exchangeFile.c_str());
    }

    int Run(CHART& chart, bool import) {
        return import ? RunChartImport(chart, filter) : RunChartExport(chart, filter);
    }
    // The rows of the exchange file as it was last written.
    std::vector<Table> ExchangedRows() {
        CDatabase db;
        db.OpenEx(dir.SqliteConnect("chart.mdb"));
        return ReadTables(db, TableNames(db), true);
    }

    RecordingServices services;
    tv::ScopedSeam<AppServices> installed{services};
    OdbcTestFolder dir;
    ScopedSqliteDrivers sqlite;
    ExportFilter filter{1};
    std::string exchangeFile = dir.Path("chart.mdb");
};

void Report(benchmark::State& state, double exchange, double plain, const char* check) {
    state.counters["plain_s"] = benchmark::Counter(plain / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(plain > 0 ? exchange / plain : 0);
    if (check) state.SkipWithError(check);
}

void BM_ExportBesidePreparedInserts(benchmark::State& state) {
    Bench bench;
    auto chart = Chart(true, state.range(0));
    double exchange = 0, plain = 0;
    const char* failed = nullptr;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (bench.Run(*chart, false) != tv::exchange::kExchangeDone) failed = "the export failed";
        exchange += Seconds(start);
        // This is the time the library reports, because the benchmark is registered with
        // UseManualTime; the rest of the iteration does not count in it.
        state.SetIterationTime(Seconds(start));
        // Read back between the two timings, so the plain way gets the rows the exchange wrote and
        // the reading is charged to neither.
        std::vector<Table> rows = bench.ExchangedRows();
        // The previous iteration's file has to go, or CREATE TABLE would meet tables that exist
        // already. The first iteration has none to remove, and the result is ignored.
        std::remove(tv::odbc::DriverFilePath(bench.dir.Path("plain.db").c_str()).c_str());
        const auto plainStart = Clock::now();
        CDatabase db;
        db.OpenEx(bench.dir.SqliteConnect("plain.db"));
        WriteTables(db, rows);
        db.Close();
        plain += Seconds(plainStart);
    }
    Report(state, exchange, plain, failed);
}

void BM_ImportBesideBoundSelects(benchmark::State& state) {
    Bench bench;
    auto original = Chart(true, state.range(0));
    // Written once, before the loop; every iteration then imports this file and reads it the plain
    // way.
    bench.Run(*original, false);
    double exchange = 0, plain = 0;
    const char* failed = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration gets a new chart without the sample values, so no import runs on a chart
        // that an earlier one has filled.
        auto copy = Chart(false, state.range(0));
        state.ResumeTiming();
        const auto start = Clock::now();
        if (bench.Run(*copy, true) != tv::exchange::kExchangeDone) failed = "the import failed";
        exchange += Seconds(start);
        state.SetIterationTime(Seconds(start));
        const auto plainStart = Clock::now();
        CDatabase db;
        db.OpenEx(bench.dir.SqliteConnect("chart.mdb"));
        benchmark::DoNotOptimize(ReadTables(db, TableNames(db), true));
        db.Close();
        plain += Seconds(plainStart);
    }
    Report(state, exchange, plain, failed);
}

}  // namespace

tv::bench::Sizes tv::bench::ProgramSizes() { return {"symbols", 1000, {10000}}; }

void tv::bench::RegisterBenchmarks(const std::vector<long>& sizes) {
    for (auto* bench : {benchmark::RegisterBenchmark("BM_ExportBesidePreparedInserts", BM_ExportBesidePreparedInserts),
                        benchmark::RegisterBenchmark("BM_ImportBesideBoundSelects", BM_ImportBesideBoundSelects)}) {
        for (long size : sizes) bench->Arg(size);
        // Without UseManualTime the library would time the whole iteration, the plain way
        // included, and not use the times set by SetIterationTime.
        bench->Unit(benchmark::kMillisecond)->UseManualTime();
    }
}
