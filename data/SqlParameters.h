#pragma once
// Named parameters in SQL text. The program's statements name their parameters
// (":NAME", ":OLD_NAME", "?NAME") while the server only knows "?".

#include <string>
#include <vector>

namespace kestova::data {

struct ParsedSql {
    std::string sql;                // the text with every parameter replaced by "?"
    std::vector<std::string> names; // one entry per "?", upper case; empty for a bare "?"
};

// Replaces ":NAME" and "?NAME" outside quoted text and comments by "?".
ParsedSql parseNamedParameters(const std::string& sql);

} // namespace kestova::data
