// Reading an exchange file back in tests, past the storage: every row of a query as its column
// texts joined by '|', a NULL as "<null>".
#pragma once

#include <string>
#include <vector>

class CDatabase;

namespace tv::testing {

std::vector<std::string> Query(CDatabase& db, const char* sql);

}  // namespace tv::testing
