// The rows of an exchange file as text, for the import's fuzz target and its seeds: one row a
// line, the table's name and then its columns in the table's order, each after a tab; "\N" is a
// NULL cell (what the export writes for an empty text).
#pragma once

#include <set>
#include <string>

class MemoryStorage;

namespace tv::testing {

inline constexpr const char* kNullCell = "\\N";

std::string RowsAsText(const MemoryStorage& file);

// Adds the text's rows to the storage, each made from its cells as a load makes a fetched row:
// NULL takes the column's default, a text is cut to its column, missing cells are empty, extra
// ones and lines of no exchange table are ignored. Answers the tables holding a row whose base
// row is missing, which the real load refuses.
std::set<std::string> AddRowsFromText(MemoryStorage& file, const std::string& text);

}  // namespace tv::testing
