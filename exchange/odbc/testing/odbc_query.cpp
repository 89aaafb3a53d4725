/*
 * Runs one SQL text straight through the ODBC calls on the connection of an open CDatabase and
 * turns the whole result into strings. The statement is allocated, executed, bound to fixed
 * buffers and fetched to the end, then dropped. A statement that cannot be allocated or that the
 * driver refuses throws std::runtime_error.
 */
#include "exchange/odbc/testing/odbc_query.h"

#include <stdexcept>

#include "platform/odbc/database.h"

namespace tv::testing {

std::vector<std::string> Query(CDatabase& db, const char* sql) {
    constexpr int kWidth = 1024;
    tv::odbc::Handle statement = nullptr;
    if (tv::odbc::AllocStmt(db.m_hdbc, &statement) != tv::odbc::kSuccess) throw std::runtime_error("no statement");
    if (!tv::odbc::Succeeded(tv::odbc::ExecDirect(statement, sql))) {
        // The handle is owned by hand, so it has to be dropped before the throw as well as at the
        // end.
        tv::odbc::FreeStmt(statement, tv::odbc::kDrop);
        throw std::runtime_error(std::string("refused: ") + sql);
    }
    short bound = 0;
    tv::odbc::NumResultCols(statement, &bound);
    // The buffers get their final number and size before binding, because the driver keeps these
    // addresses and writes to them on each fetch.
    std::vector<std::vector<char>> buffers(static_cast<size_t>(bound), std::vector<char>(kWidth));
    std::vector<tv::odbc::Len> indicators(static_cast<size_t>(bound));
    for (int c = 0; c < bound; ++c) {
        tv::odbc::BindCol(statement, static_cast<std::uint16_t>(c + 1), tv::odbc::kCChar,
                          buffers[static_cast<size_t>(c)].data(), kWidth, &indicators[static_cast<size_t>(c)]);
    }
    std::vector<std::string> rows;
    while (tv::odbc::Succeeded(tv::odbc::Fetch(statement))) {
        std::string row;
        for (int c = 0; c < bound; ++c) {
            if (c) row += '|';
            // The indicator decides first: for a NULL the driver leaves the buffer alone, so it
            // could still hold the previous row's text.
            row += indicators[static_cast<size_t>(c)] == tv::odbc::kNullData ? "<null>"
                                                                             : buffers[static_cast<size_t>(c)].data();
        }
        rows.push_back(row);
    }
    tv::odbc::FreeStmt(statement, tv::odbc::kDrop);
    return rows;
}

}  // namespace tv::testing
