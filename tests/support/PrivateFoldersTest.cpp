// A test program's settings and runtime folders are its own, never the user's.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// XDG_CONFIG_HOME is "<root>/config", so its parent is the temporary root.
QString privateRoot() {
    return QFileInfo(qEnvironmentVariable("XDG_CONFIG_HOME")).absolutePath();
}

TEST(PrivateFoldersTest, SettingsAndRuntimeFolderLieBelowAFreshTemporaryFolder) {
    const QString root = privateRoot();
    ASSERT_TRUE(QFileInfo(root).fileName().startsWith("kestova-test-")) << root.toStdString();
    const QString home = QDir::homePath();
    // The root must not be a hidden folder in the user's home, where real settings live.
    ASSERT_FALSE(root.startsWith(home + "/.")) << root.toStdString();

    int argc = 1;
    char name[] = "private_folders_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    // All four scope and format pairs are checked, matching the paths set for both formats.
    for (const auto scope : {QSettings::UserScope, QSettings::SystemScope}) {
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            const QSettings settings(format, scope, "Mirtal");
            EXPECT_TRUE(settings.fileName().startsWith(root + "/"))
                << settings.fileName().toStdString();
        }
    }
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    EXPECT_TRUE(runtime.startsWith(root + "/")) << runtime.toStdString();
    // Neither group nor others may read the runtime folder, as the 0700 mode requires.
    EXPECT_EQ(QFileInfo(runtime).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
}

} // namespace
