// Linked into every test program: before main runs, the program gets settings, data,
// cache and runtime folders of its own below a fresh temporary folder, removed again
// at exit. No test can write into the real user's settings or runtime folder, also
// when a test program is started by hand.

#include <QSettings>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

class PrivateFolders {
public:
    PrivateFolders() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kestova-test-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::abort(); // without a folder of its own the test must not run at all
        }
        root_ = pattern;
        use("XDG_CONFIG_HOME", "config");
        use("XDG_CONFIG_DIRS", "etc-xdg");
        use("XDG_DATA_HOME", "data");
        use("XDG_CACHE_HOME", "cache");
        use("XDG_STATE_HOME", "state");
        use("XDG_RUNTIME_DIR", "runtime"); // Qt insists on 0700, which use() gives
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, folder("config"));
            QSettings::setPath(format, QSettings::SystemScope, folder("etc-xdg"));
        }
    }
    ~PrivateFolders() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    PrivateFolders(const PrivateFolders&) = delete;
    PrivateFolders& operator=(const PrivateFolders&) = delete;

private:
    QString folder(const char* name) const { return QString::fromStdString(root_ + "/" + name); }
    void use(const char* variable, const char* name) {
        const std::string path = root_ + "/" + name;
        mkdir(path.c_str(), 0700);
        setenv(variable, path.c_str(), 1);
    }

    std::string root_;
};

const PrivateFolders privateFolders;

} // namespace
