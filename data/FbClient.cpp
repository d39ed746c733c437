#include "data/FbClient.h"

#include "data/DbError.h"

#include <dlfcn.h>
#include <map>
#include <memory>
#include <mutex>

namespace kestova::data {

namespace {
using MasterEntry = Firebird::IMaster* (*)();
}

FbClient::FbClient(std::string libraryName) : libraryName_(std::move(libraryName)) {
    void* handle = dlopen(libraryName_.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        const char* reason = dlerror();
        throw ClientLibraryError("The Firebird client library \"" + libraryName_ +
                                 "\" cannot be loaded: " + (reason ? reason : "unknown reason"));
    }
    auto entry = reinterpret_cast<MasterEntry>(dlsym(handle, "fb_get_master_interface"));
    if (!entry) {
        throw ClientLibraryError("The library \"" + libraryName_ +
                                 "\" is no Firebird client library (fb_get_master_interface "
                                 "missing)");
    }
    master_ = entry();
    provider_ = master_->getDispatcher();
    util_ = master_->getUtilInterface();
}

FbClient& FbClient::load(const std::string& libraryName) {
    static std::mutex guard;
    static std::map<std::string, std::unique_ptr<FbClient>> loaded;
    std::lock_guard lock(guard);
    auto& slot = loaded[libraryName];
    if (!slot) {
        slot.reset(new FbClient(libraryName));
    }
    return *slot;
}

} // namespace kestova::data
