#pragma once
// Move-only owners of the client library's interfaces. Destructors never throw.

#include "data/FbClient.h"

#include <utility>

namespace kestova::data {

// An interface that ends by being released (or disposed), which cannot fail.
template <typename T> class FbRef {
public:
    FbRef() = default;
    explicit FbRef(T* p) : p_(p) {}
    FbRef(FbRef&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    FbRef& operator=(FbRef&& o) noexcept {
        if (this != &o) {
            reset();
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }
    FbRef(const FbRef&) = delete;
    FbRef& operator=(const FbRef&) = delete;
    ~FbRef() { reset(); }
    void reset() noexcept {
        if (p_) {
            if constexpr (requires(T * t) { t->release(); }) {
                p_->release();
            } else {
                p_->dispose();
            }
            p_ = nullptr;
        }
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// How each handle ends when its owner lets go of it while it is still open: attachments
// detach, transactions roll back, statements are freed, cursors closed.
inline void endHandle(Firebird::IAttachment* p, Firebird::CheckStatusWrapper* s) {
    p->detach(s);
}
inline void endHandle(Firebird::IService* p, Firebird::CheckStatusWrapper* s) {
    p->detach(s);
}
inline void endHandle(Firebird::ITransaction* p, Firebird::CheckStatusWrapper* s) {
    p->rollback(s);
}
inline void endHandle(Firebird::IStatement* p, Firebird::CheckStatusWrapper* s) {
    p->free(s);
}
inline void endHandle(Firebird::IResultSet* p, Firebird::CheckStatusWrapper* s) {
    p->close(s);
}

// A handle whose end talks to the server and so may fail. A successful end frees the
// interface; when the end fails (the server is gone) only our side is released.
template <typename T> class FbHandle {
public:
    FbHandle() = default;
    FbHandle(FbClient& client, T* p) : client_(&client), p_(p) {}
    FbHandle(FbHandle&& o) noexcept : client_(o.client_), p_(std::exchange(o.p_, nullptr)) {}
    FbHandle& operator=(FbHandle&& o) noexcept {
        if (this != &o) {
            end();
            client_ = o.client_;
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }
    FbHandle(const FbHandle&) = delete;
    FbHandle& operator=(const FbHandle&) = delete;
    ~FbHandle() { end(); }

    void end() noexcept {
        if (!p_) {
            return;
        }
        Firebird::CheckStatusWrapper status(client_->master()->getStatus());
        endHandle(p_, &status);
        if (status.getState() & Firebird::IStatus::STATE_ERRORS) {
            p_->release();
        }
        status.dispose();
        p_ = nullptr;
    }
    // For a call that ended the handle itself (a commit, a detach that succeeded).
    void disown() noexcept { p_ = nullptr; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    FbClient& client() const { return *client_; }

private:
    FbClient* client_ = nullptr;
    T* p_ = nullptr;
};

} // namespace kestova::data
