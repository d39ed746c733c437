/*
 * Carries statements and results between a Firebird attachment and the program's DbValue variants.
 * FbAttachment::connect builds the attachment, and startTransaction or startSnapshot open an
 * FbTransaction that keeps a pointer to its attachment. Each FbStatement is prepared inside one
 * transaction and keeps a pointer to it, so an attachment must outlive its transactions, and a
 * transaction its statements and cursors. Parameters go in through InputMessage, which rebuilds
 * the input metadata from the values given. Rows come out through readRawColumn and decodeColumn,
 * with blob columns read through the same transaction.
 */
#include "data/FbSession.h"

#include "data/DbError.h"
#include "data/SqlParameters.h"
#include "data/detail/FbStatus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

using namespace Firebird;

namespace kestova::data {

namespace {

// Days since 1858-11-17 (the engine's date) to a civil date.
void civilFromEngineDate(int engineDays, int& y, unsigned& m, unsigned& d) {
    // Subtracting 40587 gives days since 1970-01-01, and adding 719468 gives days since
    // 0000-03-01. Counting from March puts the leap day at the end of each year. Worked: engine
    // day 40587 gives z 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10. That yields d 1, m
    // 1 and y 1970, so 1970-01-01.
    long z = static_cast<long>(engineDays) - 40587 + 719468; // days since 0000-03-01
    // Eras are 400 years of 146097 days. The subtraction makes the division floor for negative z,
    // so doe stays within 0..146096.
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Gives the year within the era, 0..399, correcting for the leap days of every 4, 100 and 400
    // years.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March (0) to February (11); 153 days span five such months.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the next civil year, because the era year begins in March.
    y = static_cast<int>(yoe + era * 400) + (m <= 2 ? 1 : 0);
}

std::string dateText(ISC_DATE date) {
    int y;
    unsigned m, d;
    civilFromEngineDate(date, y, m, d);
    char buf[32];
    // Prints like "1970-01-01"; a year beyond four digits prints wider.
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", y, m, d);
    return buf;
}

std::string timeText(ISC_TIME time) {
    // ISC_TIME counts ten-thousandths of a second since midnight. Worked: 453000000 gives fraction
    // 0 and seconds 45300, which prints "12:35:00"; 453001234 adds ".1234".
    const unsigned fraction = time % 10000;
    const unsigned seconds = time / 10000;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02u:%02u:%02u", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    std::string text = buf;
    // A zero fraction is left off, so whole seconds print without a decimal part.
    if (fraction) {
        std::snprintf(buf, sizeof buf, ".%04u", fraction);
        text += buf;
    }
    return text;
}

// Reads a whole blob into one string inside the given transaction.
std::string blobText(FbTransaction& transaction, ISC_QUAD id) {
    FbClient& client = transaction.attachment().client();
    Status status(client);
    return guarded(client, [&] {
        IBlob* blob = transaction.attachment().handle()->openBlob(&status, transaction.handle(),
                                                                  &id, 0, nullptr);
        std::string text;
        char chunk[16384];
        unsigned got = 0;
        try {
            for (;;) {
                // RESULT_SEGMENT means the segment was larger than chunk and its rest follows on
                // the next call. Both it and RESULT_OK append what came; any other code ends the
                // loop.
                const int rc = blob->getSegment(&status, sizeof chunk, chunk, &got);
                if (rc != IStatus::RESULT_OK && rc != IStatus::RESULT_SEGMENT) {
                    break;
                }
                text.append(chunk, got);
            }
            // On success the blob is closed. If reading or closing throws, the blob is released
            // without closing and the exception passes on.
            blob->close(&status);
        } catch (...) {
            blob->release();
            throw;
        }
        return text;
    });
}

// memcpy reads the value at any alignment, since offsets into a message buffer need not suit T.
template <typename T> T read(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// A negative scale marks a fixed-point value: raw 12345 with scale -2 becomes 123.45 as a double.
// A scale of zero or above returns the integer as it is.
DbValue scaled(std::int64_t raw, int scale) {
    if (scale >= 0) {
        return raw;
    }
    return static_cast<double>(raw) / std::pow(10.0, -scale);
}

DbValue decodeColumn(FbTransaction& transaction, const unsigned char* row,
                     const ColumnInfo& column) {
    // Turns the raw column into a DbValue. Dates and times become text, a boolean becomes 0 or 1,
    // and a blob becomes its full content, read through the transaction.
    const RawColumn raw = readRawColumn(row, column);
    switch (raw.kind) {
    case RawColumn::Kind::Null:
        return {};
    case RawColumn::Kind::Text:
        return std::string(raw.text, raw.length);
    case RawColumn::Kind::Integer:
        return scaled(raw.integer, raw.scale);
    case RawColumn::Kind::Float:
        return raw.floating;
    case RawColumn::Kind::Boolean:
        return static_cast<std::int64_t>(raw.boolean);
    case RawColumn::Kind::Date:
        return dateText(raw.date);
    case RawColumn::Kind::Time:
        return timeText(raw.time);
    case RawColumn::Kind::Timestamp:
        return dateText(raw.date) + " " + timeText(raw.time);
    case RawColumn::Kind::Blob:
        return transaction.readBlob(raw.blobId);
    }
    // Reached only for a kind outside the switch, and gives an empty value.
    return {};
}

std::vector<ColumnInfo> columnsOf(FbClient& client, IMessageMetadata* meta) {
    Status status(client);
    return guarded(client, [&] {
        std::vector<ColumnInfo> columns;
        for (unsigned i = 0, n = meta->getCount(&status); i < n; ++i) {
            ColumnInfo c;
            c.alias = meta->getAlias(&status, i);
            c.field = meta->getField(&status, i);
            c.relation = meta->getRelation(&status, i);
            // The low bit of a type flags a nullable column. Clearing it leaves the base type that
            // readRawColumn switches on.
            c.type = meta->getType(&status, i) & ~1u;
            c.subType = meta->getSubType(&status, i);
            c.length = meta->getLength(&status, i);
            c.scale = meta->getScale(&status, i);
            c.charSet = meta->getCharSet(&status, i);
            c.offset = meta->getOffset(&status, i);
            // Both offsets are taken here once, so decoding a row needs no metadata calls.
            c.nullOffset = meta->getNullOffset(&status, i);
            columns.push_back(std::move(c));
        }
        return columns;
    });
}

// Bytes one character takes at most in a character set, by the engine's id.
unsigned bytesPerCharacter(unsigned charSet) {
    // By these constants, id 4 is UTF8 and id 3 is UNICODE_FSS; every other set is taken as one
    // byte per character.
    constexpr unsigned UnicodeFss = 3, Utf8 = 4;
    return charSet == Utf8 ? 4 : charSet == UnicodeFss ? 3 : 1;
}

// Characters of text in that set: the multi-byte sets count their lead bytes.
std::size_t characterCount(std::string_view text, unsigned charSet) {
    if (bytesPerCharacter(charSet) == 1) {
        return text.size();
    }
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so "é" as
        // bytes C3 A9 counts once.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The server drops blanks beyond the end of a column without complaint, so only what
// comes before them counts.
std::string_view withoutTrailingBlanks(std::string_view text) {
    // Empty or all-blank text gives an empty view, since find_last_not_of then returns npos.
    const std::size_t end = text.find_last_not_of(' ');
    return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

std::string parameterName(const std::vector<std::string>& names, unsigned i) {
    // An empty name, or an index past the list, falls back to a 1-based label such as "parameter
    // 3" for index 2.
    if (i < names.size() && !names[i].empty()) {
        return names[i];
    }
    return "parameter " + std::to_string(i + 1);
}

// The prepared statement describes each text parameter with the width of the column it
// goes to or is compared with; text beyond it is refused here, before the server sees it.
void checkTextLength(Status& status, IMessageMetadata* declared, unsigned i, const DbValue& value,
                     const std::vector<std::string>& names) {
    const auto* text = std::get_if<std::string>(&value);
    const unsigned type = declared->getType(&status, i) & ~1u;
    // Only text values bound to CHAR or VARCHAR parameters are checked; numbers, nulls and blob
    // parameters pass.
    if (!text || (type != SQL_VARYING && type != SQL_TEXT)) {
        return;
    }
    const unsigned bytes = declared->getLength(&status, i);
    const unsigned charSet = declared->getCharSet(&status, i);
    const std::string_view kept = withoutTrailingBlanks(*text);
    // Worked: a UTF8 parameter of 40 bytes allows 10 characters. Twelve ASCII letters fit the
    // bytes but are refused by the character count. "abc" plus 20 blanks passes a 5-byte
    // single-byte parameter, because the blanks are dropped first.
    const auto maxCharacters = bytes / bytesPerCharacter(charSet);
    if (kept.size() > bytes || characterCount(kept, charSet) > maxCharacters) {
        // The error carries the parameter's name and its limit in characters, not bytes.
        throw InputTooLongError(parameterName(names, i), static_cast<int>(maxCharacters));
    }
}

} // namespace

// Turns a client exception into the program's error, with the formatted message, every engine code
// and the SQL state.
void throwDbError(FbClient& client, const FbException& e) {
    IStatus* status = e.getStatus();
    char text[2048] = {0};
    // One byte less than the buffer is offered, so the zero set by the initializer always ends the
    // text.
    client.util()->formatStatus(text, sizeof text - 1, status);
    std::vector<std::intptr_t> codes;
    std::string sqlState;
    bool lost = false;
    // The error vector is read as tag-value pairs up to isc_arg_end. gds tags give engine codes,
    // the SQL-state tag points at text, and other tags are stepped over.
    for (const std::intptr_t* v = status->getErrors(); v && *v != isc_arg_end; v += 2) {
        if (v[0] == isc_arg_gds) {
            codes.push_back(v[1]);
            lost = lost || isConnectionLostCode(v[1]);
        } else if (v[0] == isc_arg_sql_state) {
            sqlState = reinterpret_cast<const char*>(v[1]);
        }
    }
    // A single code that marks a lost connection is enough to raise ConnectionLostError instead of
    // DbError.
    if (lost) {
        throw ConnectionLostError(text, std::move(codes), std::move(sqlState));
    }
    throw DbError(text, std::move(codes), std::move(sqlState));
}

// Reads one column from a row buffer in the engine's message layout without copying text. The text
// points into the row, so the RawColumn is valid only while that buffer holds the same row.
RawColumn readRawColumn(const unsigned char* row, const ColumnInfo& column) {
    RawColumn raw;
    // A nonzero null flag returns the RawColumn as constructed, before any kind or value is set.
    if (read<short>(row + column.nullOffset)) {
        return raw;
    }
    const unsigned char* p = row + column.offset;
    raw.scale = column.scale;
    switch (column.type) {
    case SQL_VARYING:
        raw.kind = RawColumn::Kind::Text;
        // A VARCHAR is a 2-byte length followed by its bytes.
        raw.text = reinterpret_cast<const char*>(p) + 2;
        raw.length = read<unsigned short>(p);
        break;
    case SQL_TEXT:
        raw.kind = RawColumn::Kind::Text;
        raw.text = reinterpret_cast<const char*>(p);
        raw.length = column.length;
        // A CHAR comes padded with blanks to its full width, and the trailing ones are cut. So
        // "ab" in CHAR(5) reads as "ab", and a value of only blanks reads as empty text.
        while (raw.length > 0 && raw.text[raw.length - 1] == ' ') {
            --raw.length;
        }
        break;
    case SQL_SHORT:
        raw.kind = RawColumn::Kind::Integer;
        raw.integer = read<std::int16_t>(p);
        break;
    case SQL_LONG:
        raw.kind = RawColumn::Kind::Integer;
        raw.integer = read<std::int32_t>(p);
        break;
    case SQL_INT64:
        raw.kind = RawColumn::Kind::Integer;
        raw.integer = read<std::int64_t>(p);
        break;
    case SQL_BOOLEAN:
        raw.kind = RawColumn::Kind::Boolean;
        // Any nonzero byte reads as true.
        raw.boolean = *p != 0;
        break;
    case SQL_FLOAT:
        raw.kind = RawColumn::Kind::Float;
        raw.floating = read<float>(p);
        break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        raw.kind = RawColumn::Kind::Float;
        raw.floating = read<double>(p);
        break;
    case SQL_TYPE_DATE:
        raw.kind = RawColumn::Kind::Date;
        raw.date = read<ISC_DATE>(p);
        break;
    case SQL_TYPE_TIME:
        raw.kind = RawColumn::Kind::Time;
        raw.time = read<ISC_TIME>(p);
        break;
    case SQL_TIMESTAMP: {
        const auto ts = read<ISC_TIMESTAMP>(p);
        raw.kind = RawColumn::Kind::Timestamp;
        raw.date = ts.timestamp_date;
        raw.time = ts.timestamp_time;
        break;
    }
    case SQL_BLOB:
        raw.kind = RawColumn::Kind::Blob;
        // Only a pointer to the id in the row is kept; readBlob copies the id out and fetches the
        // content.
        raw.blobId = p;
        break;
    default:
        // Any type not listed stops the read with ConversionError, naming the column's alias and
        // the numeric type.
        throw ConversionError("The column " + column.alias + " has a type (" +
                              std::to_string(column.type) + ") the program does not read");
    }
    return raw;
}

// Text comes back as it is, integers in decimal, and doubles with up to 15 significant digits, so
// 0.1 prints as "0.1". Any other alternative gives an empty string.
std::string toText(const DbValue& v) {
    if (auto s = std::get_if<std::string>(&v)) {
        return *s;
    }
    if (auto i = std::get_if<std::int64_t>(&v)) {
        return std::to_string(*i);
    }
    if (auto d = std::get_if<double>(&v)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.15g", *d);
        return buf;
    }
    return {};
}

// A double is rounded to the nearest integer, halves away from zero, so 2.5 gives 3. Text must be
// a whole integer: "42" gives 42, while "42x", an empty string or a number beyond 64 bits give
// nullopt.
std::optional<std::int64_t> toInt(const DbValue& v) {
    if (auto i = std::get_if<std::int64_t>(&v)) {
        return *i;
    }
    if (auto d = std::get_if<double>(&v)) {
        return static_cast<std::int64_t>(std::llround(*d));
    }
    if (auto s = std::get_if<std::string>(&v)) {
        try {
            std::size_t used = 0;
            const long long value = std::stoll(*s, &used);
            if (used == s->size()) {
                return value;
            }
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- attachment

FbAttachment::FbAttachment(FbClient& client, IAttachment* attachment)
    : attachment_(client, attachment) {}

// Loads the named client library, then attaches with user, password, optional role, the connection
// character set and SQL dialect 3.
FbAttachment FbAttachment::connect(const ConnectParams& params) {
    FbClient& client = FbClient::load(params.clientLibrary);
    Status status(client);
    return guarded(client, [&] {
        FbRef<IXpbBuilder> dpb(client.util()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0));
        dpb->insertString(&status, isc_dpb_user_name, params.user.c_str());
        dpb->insertString(&status, isc_dpb_password, params.password.c_str());
        if (!params.role.empty()) {
            dpb->insertString(&status, isc_dpb_sql_role_name, params.role.c_str());
        }
        dpb->insertString(&status, isc_dpb_lc_ctype, params.charset.c_str());
        dpb->insertInt(&status, isc_dpb_sql_dialect, 3);
        // WireCrypt goes as a per-attachment configuration entry, "WireCrypt = <value>". An empty
        // value sends nothing, leaving the client's own setting.
        if (!params.wireCrypt.empty()) {
            const std::string config = "WireCrypt = " + params.wireCrypt;
            dpb->insertString(&status, isc_dpb_config, config.c_str());
        }
        IAttachment* att = client.provider()->attachDatabase(&status, params.database.c_str(),
                                                             dpb->getBufferLength(&status),
                                                             dpb->getBuffer(&status));
        // From here the FbHandle inside FbAttachment owns the attachment and detaches it when it
        // ends.
        return FbAttachment(client, att);
    });
}

// Asks the server to stop the call running on this attachment; fb_cancel_raise makes that call
// fail with an error. A closed attachment returns at once, and any failure of the request is
// swallowed.
void FbAttachment::cancelOperation() noexcept {
    if (!attachment_) {
        return;
    }
    try {
        Status status(client());
        attachment_->cancelOperation(&status, fb_cancel_raise);
    } catch (...) {
        // Nothing was running, or the attachment is gone: either way nothing is left to stop.
    }
}

FbTransaction FbAttachment::startTransaction() {
    // Read-write, read committed with record versions, and nowait, so a lock conflict fails at
    // once instead of waiting.
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_nowait,
                                        isc_tpb_rec_version, isc_tpb_read_committed};
    if (!attachment_) {
        throw UsageError("The database connection is closed");
    }
    Status status(client());
    return guarded(client(), [&] {
        return FbTransaction(*this, attachment_->startTransaction(&status, sizeof tpb, tpb));
    });
}

FbTransaction FbAttachment::startSnapshot() {
    // A read-only snapshot (concurrency) transaction, so its queries see the database as it was
    // when it started; nowait as above.
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_nowait,
                                        isc_tpb_concurrency};
    if (!attachment_) {
        throw UsageError("The database connection is closed");
    }
    Status status(client());
    return guarded(client(), [&] {
        return FbTransaction(*this, attachment_->startTransaction(&status, sizeof tpb, tpb));
    });
}

// ---------------------------------------------------------------- transaction

FbTransaction::FbTransaction(FbAttachment& attachment, ITransaction* transaction)
    : attachment_(&attachment), transaction_(attachment.client(), transaction) {}

// The handle is disowned only after a successful commit. If commit throws, the handle stays owned
// and is rolled back when the FbTransaction ends.
void FbTransaction::commit() {
    if (!transaction_) {
        throw UsageError("The transaction is not active");
    }
    Status status(attachment_->client());
    guarded(attachment_->client(), [&] { transaction_->commit(&status); });
    transaction_.disown();
}

// An inactive transaction is left quietly, unlike in commit. A failed rollback keeps the handle
// for end() to try again.
void FbTransaction::rollback() {
    if (!transaction_) {
        return;
    }
    Status status(attachment_->client());
    guarded(attachment_->client(), [&] { transaction_->rollback(&status); });
    transaction_.disown();
}

// Each call prepares the text anew, and the statement is freed when this returns.
unsigned FbTransaction::execute(const std::string& sql, const std::vector<DbValue>& params) {
    FbStatement statement(*this, sql);
    return statement.execute(params);
}

std::vector<std::vector<DbValue>> FbTransaction::query(const std::string& sql,
                                                       const std::vector<DbValue>& params) {
    FbStatement statement(*this, sql);
    return statement.fetchAll(params);
}

// The id sits in the row buffer, possibly unaligned, so it is copied out first.
std::string FbTransaction::readBlob(const unsigned char* blobId) {
    return blobText(*this, read<ISC_QUAD>(blobId));
}

// Gives the first column of the first row. No row or no column gives an empty DbValue, as a NULL
// there does too, so the two cannot be told apart.
DbValue FbTransaction::scalar(const std::string& sql, const std::vector<DbValue>& params) {
    auto rows = query(sql, params);
    if (rows.empty() || rows.front().empty()) {
        return {};
    }
    return rows.front().front();
}

// ---------------------------------------------------------------- statement

// The input message: the statement's own metadata, with each parameter's type
// replaced by the type of the value we hand over; the server converts from there.
class FbStatement::InputMessage {
public:
    // Steps run in order: count check, length checks, new metadata, zeroed buffer, then values.
    // Every length check runs before any blob is created, so a refused text leaves no blob behind.
    InputMessage(FbTransaction& transaction, IStatement* statement,
                 const std::vector<DbValue>& params, const std::vector<std::string>& names) {
        FbClient& client = transaction.attachment().client();
        Status status(client);
        guarded(client, [&] {
            FbRef<IMessageMetadata> declared(statement->getInputMetadata(&status));
            const unsigned count = declared->getCount(&status);
            if (count != params.size()) {
                throw UsageError("The statement takes " + std::to_string(count) + " parameters, " +
                                 std::to_string(params.size()) + " given");
            }
            // With no parameters the metadata stays empty and data() returns null, and callers
            // pass both on to the statement.
            if (count == 0) {
                return;
            }
            for (unsigned i = 0; i < count; ++i) {
                checkTextLength(status, declared.get(), i, params[i], names);
            }
            FbRef<IMetadataBuilder> builder(declared->getBuilder(&status));
            std::vector<bool> toBlob(count);
            for (unsigned i = 0; i < count; ++i) {
                // Text for a blob parameter goes in as a blob of its own, whatever its length.
                toBlob[i] = (declared->getType(&status, i) & ~1u) == SQL_BLOB &&
                            std::holds_alternative<std::string>(params[i]);
                if (toBlob[i]) {
                    // SQL_BLOB + 1 keeps the nullable bit; the slot gets a blob id that fillBlob
                    // fills in.
                    builder->setType(&status, i, SQL_BLOB + 1);
                } else {
                    describe(status, builder.get(), i, params[i]);
                }
            }
            // The built metadata replaces the declared one, so the offsets and message length
            // below follow the types of the given values.
            metadata.reset();
            metadata = FbRef<IMessageMetadata>(builder->getMetadata(&status));
            // The buffer is zero-filled, so every null flag starts as 0 (not null) until fill or
            // fillBlob writes it.
            buffer.assign(metadata->getMessageLength(&status), 0);
            for (unsigned i = 0; i < count; ++i) {
                if (toBlob[i]) {
                    fillBlob(status, transaction, i, std::get<std::string>(params[i]));
                } else {
                    fill(status, i, params[i]);
                }
            }
        });
    }

    IMessageMetadata* meta() const { return metadata.get(); }
    unsigned char* data() { return buffer.empty() ? nullptr : buffer.data(); }

private:
    // The +1 on each type keeps the parameter nullable, so a null flag can be sent.
    static void describe(Status& status, IMetadataBuilder* b, unsigned i, const DbValue& v) {
        if (std::holds_alternative<std::int64_t>(v)) {
            b->setType(&status, i, SQL_INT64 + 1);
            b->setLength(&status, i, sizeof(std::int64_t));
            b->setScale(&status, i, 0);
        } else if (std::holds_alternative<double>(v)) {
            b->setType(&status, i, SQL_DOUBLE + 1);
            b->setLength(&status, i, sizeof(double));
            b->setScale(&status, i, 0);
        } else {
            const auto* text = std::get_if<std::string>(&v);
            // Text over 32765 bytes is refused before a VARYING is declared for it.
            if (text && text->size() > 32765) {
                throw ConversionError("Parameter " + std::to_string(i + 1) + " is too long");
            }
            b->setType(&status, i, SQL_VARYING + 1);
            // A null, or any value that is neither number nor text, is declared as a VARYING of
            // length 1, and so is an empty string.
            b->setLength(&status, i, text && !text->empty() ? unsigned(text->size()) : 1u);
            b->setScale(&status, i, 0);
        }
    }

    void fill(Status& status, unsigned i, const DbValue& v) {
        unsigned char* p = buffer.data() + metadata->getOffset(&status, i);
        // -1 marks SQL NULL. For a null only the flag is written, and the value bytes stay zero.
        const short nullFlag = isNull(v) ? -1 : 0;
        std::memcpy(buffer.data() + metadata->getNullOffset(&status, i), &nullFlag,
                    sizeof nullFlag);
        if (auto n = std::get_if<std::int64_t>(&v)) {
            std::memcpy(p, n, sizeof *n);
        } else if (auto d = std::get_if<double>(&v)) {
            std::memcpy(p, d, sizeof *d);
        } else if (auto s = std::get_if<std::string>(&v)) {
            // The cast cannot cut the length, because describe refused anything over 32765 bytes.
            const auto length = static_cast<unsigned short>(s->size());
            std::memcpy(p, &length, sizeof length);
            std::memcpy(p + 2, s->data(), s->size());
        }
    }

    // Writes the text into a new blob in 32768-byte segments, then puts its id into the message.
    // Empty text makes an empty blob.
    void fillBlob(Status& status, FbTransaction& transaction, unsigned i, const std::string& text) {
        ISC_QUAD id{};
        IBlob* blob = transaction.attachment().handle()->createBlob(&status, transaction.handle(),
                                                                    &id, 0, nullptr);
        try {
            constexpr std::size_t segment = 32768;
            for (std::size_t at = 0; at < text.size(); at += segment) {
                const auto length = static_cast<unsigned>(std::min(segment, text.size() - at));
                blob->putSegment(&status, length, text.data() + at);
            }
            // The id goes into the message only after the blob is closed. On failure the blob is
            // released and the exception passes on before the message is touched.
            blob->close(&status);
        } catch (...) {
            blob->release();
            throw;
        }
        const short notNull = 0;
        std::memcpy(buffer.data() + metadata->getNullOffset(&status, i), &notNull, sizeof notNull);
        std::memcpy(buffer.data() + metadata->getOffset(&status, i), &id, sizeof id);
    }

    FbRef<IMessageMetadata> metadata;
    std::vector<unsigned char> buffer;
};

// Prepared in dialect 3 with its metadata fetched at once; the handle is freed when the
// FbStatement ends.
FbStatement::FbStatement(FbTransaction& transaction, const std::string& sql)
    : transaction_(&transaction) {
    FbClient& client = transaction.attachment().client();
    Status status(client);
    statement_ = FbHandle<IStatement>(client, guarded(client, [&] {
                                          return transaction.attachment().handle()->prepare(
                                              &status, transaction.handle(), 0, sql.c_str(), 3,
                                              IStatement::PREPARE_PREFETCH_METADATA);
                                      }));
}

unsigned FbStatement::inputCount() const {
    FbClient& client = transaction_->attachment().client();
    Status status(client);
    return guarded(client, [&] {
        FbRef<IMessageMetadata> meta(statement_->getInputMetadata(&status));
        return meta->getCount(&status);
    });
}

std::vector<std::string> FbStatement::columnNames() const {
    FbClient& client = transaction_->attachment().client();
    Status status(client);
    return guarded(client, [&] {
        FbRef<IMessageMetadata> meta(statement_->getOutputMetadata(&status));
        std::vector<std::string> names;
        for (unsigned i = 0, n = meta->getCount(&status); i < n; ++i) {
            names.emplace_back(meta->getAlias(&status, i));
        }
        return names;
    });
}

// Only SELECT and SELECT ... FOR UPDATE count as returning rows; fetchAll handles every other
// statement separately.
bool FbStatement::returnsRows() const {
    FbClient& client = transaction_->attachment().client();
    Status status(client);
    return guarded(client, [&] {
        const unsigned type = statement_->getType(&status);
        return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
    });
}

// The input message is built before execution, so parameter errors are thrown before the server
// runs anything. Any output message is received into outBuffer and then discarded.
unsigned FbStatement::execute(const std::vector<DbValue>& params) {
    FbClient& client = transaction_->attachment().client();
    InputMessage input(*transaction_, statement_.get(), params, parameterNames_);
    Status status(client);
    return guarded(client, [&] {
        FbRef<IMessageMetadata> out(statement_->getOutputMetadata(&status));
        std::vector<unsigned char> outBuffer(out->getMessageLength(&status));
        statement_->execute(&status, transaction_->handle(), input.meta(), input.data(), out.get(),
                            outBuffer.empty() ? nullptr : outBuffer.data());
        return static_cast<unsigned>(statement_->getAffectedRecords(&status));
    });
}

// Leaves the raw output message in output for readRawColumn. It returns whether the statement has
// output columns at all, not whether a row was produced.
bool FbStatement::executeInto(const std::vector<DbValue>& params,
                              std::vector<unsigned char>& output) {
    FbClient& client = transaction_->attachment().client();
    InputMessage input(*transaction_, statement_.get(), params, parameterNames_);
    Status status(client);
    return guarded(client, [&] {
        FbRef<IMessageMetadata> out(statement_->getOutputMetadata(&status));
        output.assign(out->getMessageLength(&status), 0);
        statement_->execute(&status, transaction_->handle(), input.meta(), input.data(), out.get(),
                            output.empty() ? nullptr : output.data());
        return out->getCount(&status) > 0;
    });
}

unsigned FbStatement::affectedRecords() const {
    FbClient& client = transaction_->attachment().client();
    Status status(client);
    return guarded(client,
                   [&] { return static_cast<unsigned>(statement_->getAffectedRecords(&status)); });
}

// On success the output metadata passes to the Cursor, which owns it; if opening fails, it is
// released here.
FbStatement::Cursor FbStatement::openCursor(const std::vector<DbValue>& params) {
    FbClient& client = transaction_->attachment().client();
    InputMessage input(*transaction_, statement_.get(), params, parameterNames_);
    Status status(client);
    return guarded(client, [&] {
        IMessageMetadata* out = statement_->getOutputMetadata(&status);
        IResultSet* rs = nullptr;
        try {
            rs = statement_->openCursor(&status, transaction_->handle(), input.meta(), input.data(),
                                        out, 0);
        } catch (...) {
            out->release();
            throw;
        }
        return Cursor(*transaction_, rs, out);
    });
}

std::vector<ColumnInfo> FbStatement::columns() const {
    FbClient& client = transaction_->attachment().client();
    Status status(client);
    // FbRef releases the metadata after the columns are read, also when reading throws.
    FbRef<IMessageMetadata> meta(
        guarded(client, [&] { return statement_->getOutputMetadata(&status); }));
    return columnsOf(client, meta.get());
}

// Statements that return rows are read through forEachRow, copying each row. Others run once, and
// their outputs, if any, become a single row.
std::vector<std::vector<DbValue>> FbStatement::fetchAll(const std::vector<DbValue>& params) {
    std::vector<std::vector<DbValue>> rows;
    if (returnsRows()) {
        forEachRow(params, [&](const std::vector<DbValue>& row) { rows.push_back(row); });
        return rows;
    }
    // An executable procedure delivers its outputs as one row.
    FbClient& client = transaction_->attachment().client();
    InputMessage input(*transaction_, statement_.get(), params, parameterNames_);
    Status status(client);
    guarded(client, [&] {
        FbRef<IMessageMetadata> out(statement_->getOutputMetadata(&status));
        std::vector<unsigned char> buffer(out->getMessageLength(&status));
        statement_->execute(&status, transaction_->handle(), input.meta(), input.data(), out.get(),
                            buffer.empty() ? nullptr : buffer.data());
        const std::vector<ColumnInfo> columns = columnsOf(client, out.get());
        // A statement without outputs, such as an UPDATE, gives no row at all.
        if (!columns.empty()) {
            std::vector<DbValue> row;
            for (const ColumnInfo& column : columns) {
                row.push_back(decodeColumn(*transaction_, buffer.data(), column));
            }
            rows.push_back(std::move(row));
        }
    });
    return rows;
}

// ---------------------------------------------------------------- cursor

FbStatement::Cursor::Cursor(FbTransaction& transaction, IResultSet* resultSet,
                            IMessageMetadata* metadata)
    : transaction_(&transaction), resultSet_(transaction.attachment().client(), resultSet),
      metadata_(metadata) {
    FbClient& client = transaction.attachment().client();
    Status status(client);
    // The buffer is sized once to the message length and reused for every fetched row.
    buffer_.resize(guarded(client, [&] { return metadata_->getMessageLength(&status); }));
    columns_ = columnsOf(client, metadata_.get());
}

bool FbStatement::Cursor::nextRaw() {
    FbClient& client = transaction_->attachment().client();
    Status status(client);
    const int rc = guarded(client, [&] { return resultSet_->fetchNext(&status, buffer_.data()); });
    // Any code but RESULT_OK, such as the end of the result, gives false.
    return rc == IStatus::RESULT_OK;
}

bool FbStatement::Cursor::next(std::vector<DbValue>& row) {
    if (!nextRaw()) {
        return false;
    }
    // Each call overwrites row in place, and a blob column is read through the transaction as its
    // row is fetched.
    row.resize(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        row[i] = decodeColumn(*transaction_, buffer_.data(), columns_[i]);
    }
    return true;
}

} // namespace kestova::data
