#pragma once
// The connection as the program uses it: settings from the INI file "Mirtal.INI",
// section "Torvane", and the fixed account "ost" until somebody logs in.

#include "data/QX_FBConnect.h"

namespace kestova::data {

class TZORFBConnect : public TQXFBConnect {
public:
    TZORFBConnect();
    void ReadSettings() override;
    // Reads the settings from that INI file (missing file or keys: the defaults).
    void ReadSettingsFrom(const QString& iniFileName);

    // The INI file the settings came from (it need not exist).
    const QString& IniFileName() const { return iniFileName_; }

    // Where the INI file is looked for: beside the executable, then below the folder
    // of the clinic-wide setting PFAD ("/opt" when unset), then below $ProgramFiles.
    static QString FindIniFile(const QString& executableDir);

private:
    QString iniFileName_;
};

// The process-wide connection "ZOR_FB", created on first use with its settings read.
TZORFBConnect& ZOR_FB();
// Commits and disconnects it; runs by itself when the application object is destroyed.
void CloseZOR_FB() noexcept;

} // namespace kestova::data
