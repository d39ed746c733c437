#pragma once
// The user guide "Handbuch.pdf" lies in the folder of the help path that the installation
// settings name (HILFEPFAD of ZO$SYSTEMINFO); with no folder there, in the current folder.
// The main window's help menu and the information window open it alike.

#include <QString>

namespace kestova::ui {

QString UserGuideFile(const QString& helpPath);

// Opens the guide with its associated program; when the file is missing, shows
// missingMessage in a simple message box. Returns whether the guide was started.
bool OpenUserGuide(const QString& helpPath, const QString& missingMessage);

} // namespace kestova::ui
