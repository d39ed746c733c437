/*
 * Opens the Firebird client library with dlopen, resolves fb_get_master_interface, and takes the
 * dispatcher and utility interfaces from the master it returns. load first checks the name, then
 * under a mutex keeps one FbClient per exact name string in a static map. A library handle is
 * never closed once its FbClient is built. A constructor that throws leaves the map slot empty, so
 * the next load of that name tries again.
 */
#include "data/FbClient.h"

#include "data/DbError.h"

#include <dlfcn.h>
#include <map>
#include <memory>
#include <mutex>

namespace kestova::data {

namespace {

using MasterEntry = Firebird::IMaster* (*)();

std::string quoted(const std::string& libraryName) {
    return "\"" + libraryName + "\"";
}

// The INI may come from anywhere; a relative path would load whatever the working
// folder of the moment holds, so only the system's search or an absolute path count.
void checkLibraryName(const std::string& libraryName) {
    if (libraryName.empty()) {
        throw ClientLibraryError("No Firebird client library is named (ClientLib is empty)");
    }
    // "libfbclient.so.2" and "/opt/firebird/lib/libfbclient.so" pass; "lib/libfbclient.so" and
    // "./libfbclient.so" are refused.
    if (libraryName.front() != '/' && libraryName.find('/') != std::string::npos) {
        throw ClientLibraryError("The Firebird client library " + quoted(libraryName) +
                                 " is a relative path; give a bare library name or an "
                                 "absolute path");
    }
}

void* openLibrary(const std::string& libraryName) {
    // RTLD_NOW resolves every symbol at once, so a library with unresolved symbols fails here
    // rather than on a later call.
    void* handle = dlopen(libraryName.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        // dlerror may give null, and the message then says "unknown reason".
        const char* reason = dlerror();
        throw ClientLibraryError("The Firebird client library " + quoted(libraryName) +
                                 " cannot be loaded: " + (reason ? reason : "unknown reason"));
    }
    return handle;
}

// A library that does not hand out a master interface is closed again at once.
Firebird::IMaster* masterOf(void* handle, const std::string& libraryName) {
    auto entry = reinterpret_cast<MasterEntry>(dlsym(handle, "fb_get_master_interface"));
    if (!entry) {
        dlclose(handle);
        throw ClientLibraryError("The library " + quoted(libraryName) +
                                 " is no Firebird client library (fb_get_master_interface "
                                 "missing)");
    }
    Firebird::IMaster* master = entry();
    if (!master) {
        dlclose(handle);
        throw ClientLibraryError("The library " + quoted(libraryName) +
                                 " is no working Firebird client library "
                                 "(fb_get_master_interface gave no interface)");
    }
    return master;
}

} // namespace

FbClient::FbClient(std::string libraryName) : libraryName_(std::move(libraryName)) {
    master_ = masterOf(openLibrary(libraryName_), libraryName_);
    provider_ = master_->getDispatcher();
    util_ = master_->getUtilInterface();
    if (!provider_ || !util_) {
        throw ClientLibraryError("The Firebird client library " + quoted(libraryName_) +
                                 " gave no provider or utility interface");
    }
}

FbClient& FbClient::load(const std::string& libraryName) {
    // The name is checked before the lock, so a refused name never creates a map entry.
    checkLibraryName(libraryName);
    static std::mutex guard;
    static std::map<std::string, std::unique_ptr<FbClient>> loaded;
    std::lock_guard lock(guard);
    // The key is the name as given: a bare name and the absolute path of the same file get
    // separate entries.
    auto& slot = loaded[libraryName];
    if (!slot) {
        slot.reset(new FbClient(libraryName));
    }
    return *slot;
}

} // namespace kestova::data
