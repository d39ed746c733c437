// The check of paint and window code: logged and survived in release builds, fatal in
// debug builds.

#include "ui/SoftAssert.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

using namespace kestova::ui;

namespace {

// Critical messages the handler collected since the fixture started. Each test starts with the
// list empty.
QStringList logged;

void keepMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg) {
        logged << message;
    }
}

class SoftAssertTest : public testing::Test {
protected:
    // The fixture records the global stop setting and the previous message handler, and puts both
    // back in the destructor, so a test that changes either leaves nothing behind.
    SoftAssertTest() : stopped_(softAssertsStop()) {
        logged.clear();
        previous_ = qInstallMessageHandler(keepMessage);
    }
    ~SoftAssertTest() override {
        qInstallMessageHandler(previous_);
        setSoftAssertsStop(stopped_);
    }

private:
    bool stopped_;
    QtMessageHandler previous_;
};

// What a paint routine does with a picture it cannot draw.
int piecesDrawn(const QStringList& pictures) {
    int drawn = 0;
    for (const QString& picture : pictures) {
        // The macro yields whether the condition held, so a failed check skips only this picture:
        // {"corner", "", "edge"} gives 2.
        if (!KESTOVA_SOFT_ASSERT(!picture.isEmpty())) {
            continue;
        }
        ++drawn;
    }
    return drawn;
}

TEST_F(SoftAssertTest, AFailedCheckIsLoggedAndTheCodeCarriesOnInARelease) {
    setSoftAssertsStop(false);
    EXPECT_EQ(piecesDrawn({"corner", "", "edge"}), 2);
    ASSERT_EQ(logged.size(), 1);
    // The logged text must name both the failed condition and the source file.
    EXPECT_TRUE(logged[0].contains("!picture.isEmpty()")) << logged[0].toStdString();
    EXPECT_TRUE(logged[0].contains("SoftAssertTest.cpp")) << logged[0].toStdString();
}

TEST_F(SoftAssertTest, AHoldingCheckSaysNothing) {
    setSoftAssertsStop(false);
    EXPECT_EQ(piecesDrawn({"corner", "edge"}), 2);
    EXPECT_TRUE(logged.isEmpty());
}

// The death statement runs in a child process, so turning checks to stop there leaves the setting
// alone for other tests. The expected text is a regular expression, which is why the brackets are
// escaped.
TEST(SoftAssertDeathTest, AFailedCheckStopsTheProgramWhenChecksStop) {
    EXPECT_DEATH(
        {
            setSoftAssertsStop(true);
            piecesDrawn({"corner", ""});
        },
        "Check failed: !picture.isEmpty\\(\\)");
}

TEST(SoftAssertBuildTest, OnlyDebugBuildsStop) {
#ifdef NDEBUG
    EXPECT_FALSE(softAssertsStop());
#else
    EXPECT_TRUE(softAssertsStop());
#endif
}

} // namespace
