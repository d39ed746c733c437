/*
 * Talks to the Firebird service manager to list, add, change and delete accounts. attach builds a
 * service parameter block and attaches. Each action sends a start block, then queries the service
 * until a reply carries no more data and is not cut short. infoBlock walks each reply, and
 * parseUserBlocks reads account listings. Replies land in a fixed buffer of ReplySize bytes.
 */
#include "data/FbService.h"

#include "data/FbSession.h"
#include "data/detail/FbStatus.h"

#include <array>

using namespace Firebird;

namespace kestova::data {

namespace {

// Sized for the longest answer a single account can give, with room to spare.
constexpr std::size_t ReplySize = 16384;
using Reply = std::array<unsigned char, ReplySize>;

// Reads two bytes, low byte first: {0x10, 0x01} gives 272.
unsigned readShort(const unsigned char* p) {
    return static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8;
}

[[noreturn]] void malformedReply(const char* what) {
    throw DbError(std::string("The service manager gave a malformed reply (") + what + ")");
}

// The block of one info item in a reply: its bytes and whether the server cut it short.
struct InfoBlock {
    std::string bytes;
    bool truncated = false;
};

InfoBlock infoBlock(const Reply& reply, unsigned char item) {
    InfoBlock block;
    std::size_t pos = 0;
    // A reply is a run of tag, 2-byte length and data. Only items with the wanted tag are
    // collected and others are stepped over. The walk stops at isc_info_end or at the end of the
    // buffer.
    while (pos < reply.size() && reply[pos] != isc_info_end) {
        const unsigned char tag = reply[pos++];
        // Truncated or not-ready output ends the walk at once and tells the caller to query again.
        if (tag == isc_info_truncated || tag == isc_info_data_not_ready) {
            block.truncated = true;
            break;
        }
        // Each length and each item is checked against the buffer before it is read, so a damaged
        // reply throws DbError instead of reading past the array.
        if (pos + 2 > reply.size()) {
            malformedReply("length beyond the reply");
        }
        const unsigned length = readShort(&reply[pos]);
        pos += 2;
        if (pos + length > reply.size()) {
            malformedReply("item beyond the reply");
        }
        if (tag == item) {
            block.bytes.append(reinterpret_cast<const char*>(&reply[pos]), length);
        }
        pos += length;
    }
    return block;
}

} // namespace

std::string serviceManagerAddress(const std::string& server) {
    // "" gives "localhost:service_mgr", and "db1/3050" gives "db1/3050:service_mgr".
    return (server.empty() ? std::string("localhost") : server) + ":service_mgr";
}

std::vector<ServerAccount> parseUserBlocks(const std::string& bytes) {
    std::vector<ServerAccount> accounts;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t pos = 0;
    while (pos < size) {
        const unsigned char tag = p[pos++];
        // User id, group id and admin flag are 4-byte numbers without a length, and they are
        // skipped.
        if (tag == isc_spb_sec_userid || tag == isc_spb_sec_groupid || tag == isc_spb_sec_admin) {
            if (pos + 4 > size) {
                malformedReply("number beyond the account data");
            }
            pos += 4;
            continue;
        }
        if (pos + 2 > size) {
            malformedReply("length beyond the account data");
        }
        const unsigned length = readShort(p + pos);
        pos += 2;
        if (pos + length > size) {
            malformedReply("text beyond the account data");
        }
        std::string text(bytes, pos, length);
        pos += length;
        switch (tag) {
        // Each user name opens a new account, and the name items that follow fill that account. So
        // "alice", first name "A", then "bob" gives two accounts, with the first name on alice
        // only.
        case isc_spb_sec_username:
            accounts.push_back(ServerAccount{std::move(text), {}, {}, {}});
            break;
        case isc_spb_sec_firstname:
        case isc_spb_sec_middlename:
        case isc_spb_sec_lastname:
            if (accounts.empty()) {
                malformedReply("name before the account");
            }
            (tag == isc_spb_sec_firstname    ? accounts.back().firstName
             : tag == isc_spb_sec_middlename ? accounts.back().middleName
                                             : accounts.back().lastName) = std::move(text);
            break;
        // Group names carry a length and are read, but are kept nowhere.
        case isc_spb_sec_groupname:
            break;
        default:
            malformedReply("unknown account item");
        }
    }
    return accounts;
}

FbService::FbService(FbClient& client, IService* service) : service_(client, service) {}

FbService FbService::attach(const ServiceParams& params) {
    FbClient& client = FbClient::load(params.clientLibrary);
    Status status(client);
    // FbRef releases the XPB builder when the lambda ends, also on failure. From here on the
    // returned FbService owns the service handle.
    return guarded(client, [&] {
        FbRef<IXpbBuilder> spb(
            client.util()->getXpbBuilder(&status, IXpbBuilder::SPB_ATTACH, nullptr, 0));
        spb->insertString(&status, isc_spb_user_name, params.user.c_str());
        spb->insertString(&status, isc_spb_password, params.password.c_str());
        // Names of people are UTF-8 here; without this the client reads them in the
        // locale's character set and refuses what that set lacks.
        spb->insertTag(&status, isc_spb_utf8_filename);
        IService* service = client.provider()->attachServiceManager(
            &status, serviceManagerAddress(params.server).c_str(), spb->getBufferLength(&status),
            spb->getBuffer(&status));
        return FbService(client, service);
    });
}

std::vector<ServerAccount> FbService::displayUser(const std::string& name) {
    Status status(client());
    // The display action is limited to the one name, so the parsed result holds at most that
    // account.
    guarded(client(), [&] {
        FbRef<IXpbBuilder> spb(
            client().util()->getXpbBuilder(&status, IXpbBuilder::SPB_START, nullptr, 0));
        spb->insertTag(&status, isc_action_svc_display_user);
        spb->insertString(&status, isc_spb_sec_username, name.c_str());
        service_->start(&status, spb->getBufferLength(&status), spb->getBuffer(&status));
    });
    return parseUserBlocks(readUserBlocks());
}

void FbService::addUser(const AccountChange& account) {
    startUserAction(isc_action_svc_add_user, account);
    drainLines();
}

void FbService::modifyUser(const AccountChange& account) {
    startUserAction(isc_action_svc_modify_user, account);
    drainLines();
}

void FbService::deleteUser(const std::string& name) {
    // A delete sends only the name.
    startUserAction(isc_action_svc_delete_user, AccountChange{name, {}, {}, {}});
    drainLines();
}

void FbService::startUserAction(unsigned char action, const AccountChange& account) {
    Status status(client());
    guarded(client(), [&] {
        FbRef<IXpbBuilder> spb(
            client().util()->getXpbBuilder(&status, IXpbBuilder::SPB_START, nullptr, 0));
        spb->insertTag(&status, action);
        spb->insertString(&status, isc_spb_sec_username, account.name.c_str());
        // Absent values are not sent, so the server keeps them; a present empty string is sent as
        // it is. Middle names cannot be sent, since AccountChange has none.
        const std::pair<unsigned char, const std::optional<std::string>*> texts[] = {
            {isc_spb_sec_password, &account.password},
            {isc_spb_sec_firstname, &account.firstName},
            {isc_spb_sec_lastname, &account.lastName}};
        for (const auto& [tag, value] : texts) {
            if (value->has_value()) {
                spb->insertString(&status, tag, (*value)->c_str());
            }
        }
        service_->start(&status, spb->getBufferLength(&status), spb->getBuffer(&status));
    });
}

// Reads and discards the output lines of the last action until a reply holds no line and is not
// cut short, so the service will accept the next action.
void FbService::drainLines() {
    Status status(client());
    const unsigned char wanted[] = {isc_info_svc_line};
    Reply reply{};
    guarded(client(), [&] {
        for (;;) {
            // Cleared so that nothing from the previous reply remains in the buffer for infoBlock
            // to walk.
            reply.fill(0);
            service_->query(&status, 0, nullptr, sizeof wanted, wanted, ReplySize, reply.data());
            const InfoBlock line = infoBlock(reply, isc_info_svc_line);
            if (line.bytes.empty() && !line.truncated) {
                return;
            }
        }
    });
}

std::string FbService::readUserBlocks() {
    Status status(client());
    const unsigned char wanted[] = {isc_info_svc_get_users};
    Reply reply{};
    std::string bytes;
    guarded(client(), [&] {
        for (;;) {
            reply.fill(0);
            service_->query(&status, 0, nullptr, sizeof wanted, wanted, ReplySize, reply.data());
            const InfoBlock block = infoBlock(reply, isc_info_svc_get_users);
            // Bytes from each reply are joined before any parsing takes place.
            bytes += block.bytes;
            if (block.bytes.empty() && !block.truncated) {
                return;
            }
        }
    });
    return bytes;
}

} // namespace kestova::data
