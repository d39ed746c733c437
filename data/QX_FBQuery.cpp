/*
 * Opens the connection, then runs the statement with the stored parameters on the transaction that
 * UseWriteTransaction selects, after any BeforeExecute hook, and commits that transaction when
 * AutoCommit is set.
 */
#include "data/QX_FBQuery.h"

namespace kestova::data {

TFBTransaction& TQXFBQuery::Transaction() const {
    return UseWriteTransaction ? connection_.write_Transaction : connection_.Read_Transaction;
}

void TQXFBQuery::ExecQuery() {
    if (BeforeExecute) {
        BeforeExecute();
    }
    connection_.setConnected(true);
    TFBTransaction& transaction = Transaction();
    SqlRunner::run(connection_, transaction, SQL, params_, result_);
    if (AutoCommit) {
        transaction.Commit();
    }
}

} // namespace kestova::data
