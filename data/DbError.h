#pragma once
// The errors of the database layer. Failures of the server or of the link to it derive
// from DbError, so a window can catch database failures without also catching
// programming errors (UsageError) or values that do not fit (ConversionError), which
// must reach the general error display instead.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestova::data {

class DbError : public std::runtime_error {
public:
    DbError(const std::string& message, std::vector<std::intptr_t> gdsCodes = {},
            std::string sqlState = {});

    // The client library's error codes (isc_...), outermost first.
    const std::vector<std::intptr_t>& gdsCodes() const { return codes_; }
    bool hasCode(std::intptr_t code) const;
    // Another transaction holds what the statement wanted to change.
    bool isLockConflict() const;
    const std::string& sqlState() const { return sqlState_; }

private:
    std::vector<std::intptr_t> codes_;
    std::string sqlState_;
};

// The server connection broke (server ended, network gone); the attachment is unusable.
class ConnectionLostError : public DbError {
    using DbError::DbError;
};

// A text is longer than the column it is meant for holds. Raised before the statement
// runs, so nothing was written; the message names the field as the user knows it.
class InputTooLongError : public DbError {
public:
    // field: the name the user sees (UTF-8); maxCharacters: what the column holds.
    InputTooLongError(const std::string& field, int maxCharacters);

    const std::string& field() const { return field_; }
    int maxCharacters() const { return maxCharacters_; }

private:
    std::string field_;
    int maxCharacters_;
};

// The client library could not be loaded or lacks its entry point.
class ClientLibraryError : public DbError {
    using DbError::DbError;
};

// A value could not be converted for a field or parameter.
class ConversionError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The caller used the layer wrongly (no such column, wrong state, a character set the
// program cannot carry).
class UsageError : public std::logic_error {
    using std::logic_error::logic_error;
};

// Ends the running handler without a further word: whoever throws it has told the user
// everything already. The general error display shows nothing for it, and it is no
// DbError, so no handler that reports database failures catches it either.
class SilentAbort : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The server connection broke, the user has been told, and the program is ending; it
// only unwinds the handler that found the broken link. what() keeps the server's text.
class ConnectionEndedError : public SilentAbort {
    using SilentAbort::SilentAbort;
};

// True for the client library's codes that mean the connection to the server is gone.
bool isConnectionLostCode(std::intptr_t gdsCode);

} // namespace kestova::data
