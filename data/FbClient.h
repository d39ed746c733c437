#pragma once
// Loads the Firebird client library by name at run time and hands out its master
// interface. One instance per library name lives for the rest of the process: the
// library's own threads may still run at exit, so it is never unloaded.

#include <firebird/Interface.h>
#include <string>

namespace kestova::data {

class FbClient {
public:
    // Loads (once) the library of that name: a bare name the system searches for, or an
    // absolute path. Throws ClientLibraryError naming it for a relative path, a library that
    // cannot be loaded, lacks fb_get_master_interface or gets no interface from it.
    static FbClient& load(const std::string& libraryName);

    Firebird::IMaster* master() const { return master_; }
    Firebird::IProvider* provider() const { return provider_; }
    Firebird::IUtil* util() const { return util_; }
    const std::string& libraryName() const { return libraryName_; }

    FbClient(const FbClient&) = delete;
    FbClient& operator=(const FbClient&) = delete;

private:
    explicit FbClient(std::string libraryName);

    std::string libraryName_;
    Firebird::IMaster* master_ = nullptr;
    Firebird::IProvider* provider_ = nullptr;
    Firebird::IUtil* util_ = nullptr;
};

} // namespace kestova::data
