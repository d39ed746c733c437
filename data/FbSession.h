#pragma once
// Move-only owners of the Firebird OO API's attachment, transaction, statement and
// cursor. Destructors release, roll back or detach and never throw. Every failure of
// the client library becomes a DbError (ConnectionLostError when the server is gone).
//
// Text longer than the column a parameter is described with is refused with
// InputTooLongError before the statement runs; it is never cut.
//
// Values cross as DbValue: integers, doubles and text. Text parameters are handed to
// the server as text, which converts them to the column's type (dates as
// 'YYYY-MM-DD hh:mm:ss'); date and time results come back as text of the same form.

#include "data/DbError.h"
#include "data/FbClient.h"
#include "data/FbHandle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestova::data {

using DbValue = std::variant<std::monostate, std::int64_t, double, std::string>;

inline bool isNull(const DbValue& v) {
    return std::holds_alternative<std::monostate>(v);
}
std::string toText(const DbValue& v); // "" for NULL
std::optional<std::int64_t> toInt(const DbValue& v);

struct ConnectParams {
    std::string database; // "host/port:alias-or-path"
    std::string user;
    std::string password;
    std::string role;
    std::string charset = "UTF8";
    std::string clientLibrary = "libfbclient.so.2";
    // What the workstation demands of the link's encryption: "Required", "Enabled" or
    // "Disabled"; empty keeps the client library's default (Enabled: encrypted when the
    // server offers it).
    std::string wireCrypt;
};

class FbTransaction;

// Where a column of a fetched row lies in the row buffer, and what it holds.
struct ColumnInfo {
    std::string alias;    // the name the statement gives the column
    std::string field;    // the underlying column, empty for expressions
    std::string relation; // the underlying table or view
    unsigned type = 0;    // SQL_... without the null bit
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

// One column of a row buffer as the engine stores it, by kind. Text points into the
// buffer (CHAR without its trailing blanks); dates count days from 1858-11-17, times
// ten-thousandths of a second.
struct RawColumn {
    enum class Kind { Null, Text, Integer, Float, Boolean, Date, Time, Timestamp, Blob };
    Kind kind = Kind::Null;
    const char* text = nullptr;
    std::size_t length = 0;
    std::int64_t integer = 0;
    int scale = 0;
    double floating = 0;
    bool boolean = false;
    int date = 0;
    unsigned time = 0;
    const unsigned char* blobId = nullptr;
};

// Reads a column of a row; throws ConversionError for a type the program does not read.
RawColumn readRawColumn(const unsigned char* row, const ColumnInfo& column);

class FbAttachment {
public:
    static FbAttachment connect(const ConnectParams& params);

    // Detaches; errors of a server that is already gone are swallowed.
    void close() noexcept { attachment_.end(); }
    bool isOpen() const { return static_cast<bool>(attachment_); }
    // Asks the server to stop the statement another thread runs on this attachment; that
    // statement then fails with the server's cancel error. Does nothing when none runs.
    void cancelOperation() noexcept;
    FbClient& client() const { return attachment_.client(); }
    Firebird::IAttachment* handle() const { return attachment_.get(); }

    // read-committed, record versions, no wait: the mode every transaction of the program uses
    FbTransaction startTransaction();
    // A read-only transaction that sees the database as it stood when it started, for
    // reads that must agree with each other.
    FbTransaction startSnapshot();

private:
    FbAttachment(FbClient& client, Firebird::IAttachment* attachment);
    FbHandle<Firebird::IAttachment> attachment_;
};

// Rolls back when it ends still active.
class FbTransaction {
public:
    void commit();
    void rollback();
    bool isActive() const { return static_cast<bool>(transaction_); }
    Firebird::ITransaction* handle() const { return transaction_.get(); }
    FbAttachment& attachment() const { return *attachment_; }

    // Runs one statement with parameters by position; returns the affected row count.
    unsigned execute(const std::string& sql, const std::vector<DbValue>& params = {});
    // Runs a select (or a procedure with outputs) and returns all rows.
    std::vector<std::vector<DbValue>> query(const std::string& sql,
                                            const std::vector<DbValue>& params = {});
    // The text of a blob whose id stands at that address of a row buffer.
    std::string readBlob(const unsigned char* blobId);
    // The first column of the first row, NULL when there is none.
    DbValue scalar(const std::string& sql, const std::vector<DbValue>& params = {});

private:
    friend class FbAttachment;
    FbTransaction(FbAttachment& attachment, Firebird::ITransaction* transaction);
    FbAttachment* attachment_ = nullptr;
    FbHandle<Firebird::ITransaction> transaction_;
};

class FbStatement {
public:
    // Prepares SQL with "?" parameters; throws DbError with the server's message.
    FbStatement(FbTransaction& transaction, const std::string& sql);

    unsigned inputCount() const;
    // The names the user knows the parameters by, in their order, for the refusal of a
    // text too long for its column; unnamed ones are called by their number.
    void nameParameters(std::vector<std::string> names) { parameterNames_ = std::move(names); }
    std::vector<std::string> columnNames() const; // aliases, as the server names them
    bool returnsRows() const;                     // select or selectable procedure

    unsigned execute(const std::vector<DbValue>& params);
    // Executes and leaves the output row (of an executable procedure) in the buffer,
    // laid out as columns() describes; false when the statement has no outputs.
    bool executeInto(const std::vector<DbValue>& params, std::vector<unsigned char>& output);
    // Rows the last execution inserted, changed or deleted.
    unsigned affectedRecords() const;
    // Opens a cursor and hands every row to the callback.
    template <typename F> void forEachRow(const std::vector<DbValue>& params, F&& onRow);
    std::vector<std::vector<DbValue>> fetchAll(const std::vector<DbValue>& params);

    class Cursor;
    // A cursor over the rows; the row buffer is laid out as columns() describes.
    Cursor openCursor(const std::vector<DbValue>& params);
    std::vector<ColumnInfo> columns() const;

private:
    class InputMessage;

    FbTransaction* transaction_ = nullptr;
    FbHandle<Firebird::IStatement> statement_;
    std::vector<std::string> parameterNames_;
};

class FbStatement::Cursor {
public:
    Cursor(FbTransaction& transaction, Firebird::IResultSet* resultSet,
           Firebird::IMessageMetadata* metadata);
    bool next(std::vector<DbValue>& row);
    // Fetches the next row into the raw buffer; false after the last row.
    bool nextRaw();
    const unsigned char* buffer() const { return buffer_.data(); }
    FbTransaction& transaction() const { return *transaction_; }

private:
    FbTransaction* transaction_;
    FbHandle<Firebird::IResultSet> resultSet_;
    FbRef<Firebird::IMessageMetadata> metadata_;
    std::vector<ColumnInfo> columns_;
    std::vector<unsigned char> buffer_;
};

template <typename F> void FbStatement::forEachRow(const std::vector<DbValue>& params, F&& onRow) {
    Cursor cursor = openCursor(params);
    std::vector<DbValue> row;
    while (cursor.next(row)) {
        onRow(row);
    }
}

} // namespace kestova::data
