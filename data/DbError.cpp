#include "data/DbError.h"

#include "data/InputTexts.h"

#include <algorithm>
#include <ibase.h>

namespace kestova::data {

DbError::DbError(const std::string& message, std::vector<std::intptr_t> gdsCodes,
                 std::string sqlState)
    : std::runtime_error(message), codes_(std::move(gdsCodes)), sqlState_(std::move(sqlState)) {}

bool DbError::hasCode(std::intptr_t code) const {
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

// Another transaction holds the row: it may be free a moment later.
bool DbError::isLockConflict() const {
    return hasCode(isc_lock_conflict) || hasCode(isc_update_conflict) || hasCode(isc_deadlock);
}

InputTooLongError::InputTooLongError(const std::string& field, int maxCharacters)
    : DbError(tooLongText(QString::fromStdString(field), maxCharacters).toStdString()),
      field_(field), maxCharacters_(maxCharacters) {}

bool isConnectionLostCode(std::intptr_t gdsCode) {
    // Codes the client reports when the socket to the server broke or the server
    // shut the attachment down. Errors of statements (constraint, syntax, lock
    // conflict) never carry them, so they cannot be mistaken for a lost server.
    switch (gdsCode) {
    case isc_network_error:      // Unable to complete network request to host
    case isc_net_read_err:       // Error reading data from the connection
    case isc_net_write_err:      // Error writing data to the connection
    case isc_lost_db_connection: // Connection lost to database
    case isc_shutdown:           // Database shut down
    case isc_att_shutdown:       // Connection shut down
        return true;
    default:
        return false;
    }
}

} // namespace kestova::data
