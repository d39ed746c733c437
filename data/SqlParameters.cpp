/*
 * Rewrites SQL text with a small scanner that copies quoted strings, quoted identifiers and
 * comments through unchanged. parseNamedParameters turns each :name or ?name into a positional ?
 * and returns the rewritten text with the names in order of appearance, upper-cased, and an empty
 * name for each bare ?. addConditions finds the top-level WHERE and the first top-level clause
 * keyword that must follow it. It inserts the given conditions before that keyword, each in
 * parentheses and joined with AND.
 */
#include "data/SqlParameters.h"

#include <algorithm>
#include <cctype>

namespace kestova::data {

namespace {

bool isNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// Copies a quoted run ('text', "identifier") including its closing quote; a doubled
// quote inside stays part of the run.
std::size_t copyQuoted(const std::string& in, std::size_t i, std::string& out) {
    const char quote = in[i];
    out += in[i++];
    while (i < in.size()) {
        out += in[i];
        if (in[i] == quote) {
            if (i + 1 < in.size() && in[i + 1] == quote) {
                out += in[++i];
            } else {
                return i + 1;
            }
        }
        ++i;
    }
    // An unterminated run is copied to the end of the input, and the returned index is in.size().
    return i;
}

std::size_t copyComment(const std::string& in, std::size_t i, std::string& out) {
    const bool lineComment = in[i] == '-';
    const std::size_t end = lineComment ? in.find('\n', i) : in.find("*/", i + 2);
    const std::size_t stop = end == std::string::npos ? in.size() : (lineComment ? end : end + 2);
    out.append(in, i, stop - i);
    return stop;
}

} // namespace

ParsedSql parseNamedParameters(const std::string& sql) {
    ParsedSql result;
    result.sql.reserve(sql.size());
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        const char next = i + 1 < sql.size() ? sql[i + 1] : '\0';
        if (c == '\'' || c == '"') {
            i = copyQuoted(sql, i, result.sql);
        } else if ((c == '-' && next == '-') || (c == '/' && next == '*')) {
            i = copyComment(sql, i, result.sql);
        } else if ((c == ':' || c == '?') && isNameStart(next)) {
            std::size_t end = i + 1;
            while (end < sql.size() && isNameChar(sql[end])) {
                ++end;
            }
            std::string name = sql.substr(i + 1, end - i - 1);
            for (auto& ch : name) {
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            }
            result.names.push_back(std::move(name));
            result.sql += '?';
            i = end;
        } else if (c == '?') {
            // The empty name keeps names aligned one-to-one with the ? markers.
            result.names.emplace_back();
            result.sql += '?';
            ++i;
        } else {
            result.sql += c;
            ++i;
        }
    }
    return result;
}

namespace {

std::string upperWordAt(const std::string& sql, std::size_t i) {
    std::string word;
    while (i < sql.size() && isNameChar(sql[i])) {
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i++])));
    }
    return word;
}

} // namespace

std::string addConditions(const std::string& sql, const std::vector<std::string>& conditions) {
    if (conditions.empty()) {
        return sql;
    }
    // A condition goes before the first of these words found outside parentheses; the scan loop
    // ends as soon as one is found.
    static const std::vector<std::string> enders = {"GROUP", "HAVING", "PLAN",
                                                    "ORDER", "ROWS",   "UNION"};
    bool hasWhere = false;
    std::size_t insertAt = sql.size();
    int depth = 0;
    std::string skipped;
    for (std::size_t i = 0; i < sql.size() && insertAt == sql.size();) {
        const char c = sql[i];
        const char next = i + 1 < sql.size() ? sql[i + 1] : '\0';
        if (c == '\'' || c == '"') {
            i = copyQuoted(sql, i, skipped);
        } else if ((c == '-' && next == '-') || (c == '/' && next == '*')) {
            i = copyComment(sql, i, skipped);
        } else if (c == '(' || c == ')') {
            depth += c == '(' ? 1 : -1;
            ++i;
        } else if (isNameStart(c) && (i == 0 || !isNameChar(sql[i - 1]))) {
            const std::string word = upperWordAt(sql, i);
            if (depth == 0 && word == "WHERE") {
                hasWhere = true;
            } else if (depth == 0 &&
                       std::find(enders.begin(), enders.end(), word) != enders.end()) {
                insertAt = i;
            }
            i += word.size();
        } else {
            ++i;
        }
    }
    // Trace: "select * from t where a=1 order by b" with {"b>2"} gives head "select * from t where
    // a=1" after trimming, then " AND (b>2)", then " order by b".
    std::string added = hasWhere ? " AND " : " WHERE ";
    for (std::size_t k = 0; k < conditions.size(); ++k) {
        added += (k ? " AND (" : "(") + conditions[k] + ")";
    }
    std::string head = sql.substr(0, insertAt);
    // Trailing whitespace is dropped so exactly one space separates the added conditions from what
    // follows.
    while (!head.empty() && std::isspace(static_cast<unsigned char>(head.back()))) {
        head.pop_back();
    }
    head += added;
    return insertAt == sql.size() ? head : head + " " + sql.substr(insertAt);
}

} // namespace kestova::data
