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

// Adds conditions to the outermost WHERE of a select (each in parentheses, joined with
// AND), before its GROUP BY, HAVING, PLAN, ORDER BY, ROWS or UNION.
std::string addConditions(const std::string& sql, const std::vector<std::string>& conditions);

} // namespace kestova::data
