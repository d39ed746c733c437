#pragma once
// The whole demo as one SQL script for a freshly created database.

#include <QDate>
#include <QString>

namespace kestova::demo {

struct DemoOptions {
    QDate today;
    int nowMinute = 0;  // minutes after midnight
    QString storageDir; // empty: keep the schema's paths
};

QString buildDemoScript(const DemoOptions& options);

} // namespace kestova::demo
