#pragma once
// Inside the database layer: a status vector of the client library that disposes
// itself, and the one place where the library's exceptions become ours.

#include "data/FbClient.h"

namespace kestova::data {

struct Status {
    explicit Status(FbClient& client) : wrapper(client.master()->getStatus()) {}
    ~Status() { wrapper.dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &wrapper; }
    Firebird::ThrowStatusWrapper wrapper;
};

// DbError with the library's text and codes; ConnectionLostError for a broken link.
[[noreturn]] void throwDbError(FbClient& client, const Firebird::FbException& e);

// Runs a call of the client library and turns its exception into ours.
template <typename F> auto guarded(FbClient& client, F&& call) {
    try {
        return call();
    } catch (const Firebird::FbException& e) {
        throwDbError(client, e);
    }
}

} // namespace kestova::data
