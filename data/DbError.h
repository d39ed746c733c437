#pragma once
// The errors of the database layer. Everything the layer throws derives from DbError,
// so a window can catch database failures without catching programming errors.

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
    const std::string& sqlState() const { return sqlState_; }

private:
    std::vector<std::intptr_t> codes_;
    std::string sqlState_;
};

// The server connection broke (server ended, network gone); the attachment is unusable.
class ConnectionLostError : public DbError {
    using DbError::DbError;
};

// The client library could not be loaded or lacks its entry point.
class ClientLibraryError : public DbError {
    using DbError::DbError;
};

// A value could not be converted for a field or parameter.
class ConversionError : public DbError {
    using DbError::DbError;
};

// The caller used the layer wrongly (no such column, wrong state).
class UsageError : public DbError {
    using DbError::DbError;
};

// True for the client library's codes that mean the connection to the server is gone.
bool isConnectionLostCode(std::intptr_t gdsCode);

} // namespace kestova::data
