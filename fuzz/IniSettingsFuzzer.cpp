// The INI reading on any file, and the connection's settings taken from it, without ever
// connecting: every setting must be the INI's value or the default.

#include "data/ZOR_FBConnect.h"
#include "data/detail/IniFile.h"
#include "fuzz/FuzzSupport.h"

using kestova::data::IniFile;
using kestova::data::TZORFBConnect;
using kestova::fuzz::require;
using kestova::fuzz::ScratchFile;

namespace {

void checkSettings(const TZORFBConnect& connection, const IniFile& ini) {
    const QString section = QStringLiteral("Torvane");
    const QString server =
        ini.value(section, QStringLiteral("Server"), QStringLiteral("localhost"));
    require(connection.ServerName() == server, "the server is not the INI's");
    require(connection.DBName() ==
                server + QLatin1Char(':') +
                    ini.value(section, QStringLiteral("dbalias"), QStringLiteral("ART")),
            "the database is not the INI's");
    require(connection.LibraryName() ==
                ini.value(section, QStringLiteral("CLIENTLIB"), QStringLiteral("libfbclient.so.2")),
            "the client library is not the INI's");
    require(connection.CharSet() ==
                ini.value(section, QStringLiteral("charset"), QStringLiteral("ISO8859_1")),
            "the character set is not the INI's");
    require(!connection.Connected(), "reading settings connected");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ScratchFile file(QStringLiteral("Mirtal.INI"), bytes);
    const IniFile ini(file.path());
    for (const char* key : {"Server", "DBAlias", "ClientLib", "CHARSET", "", "="}) {
        (void)ini.value(QStringLiteral("Torvane"), QString::fromLatin1(key));
        (void)ini.value(QString(), QString::fromLatin1(key));
    }
    // Made once: its constructor reads the INI of the installation, which is no input here.
    static TZORFBConnect connection;
    connection.ReadSettingsFrom(file.path());
    require(connection.IniFileName() == file.path(), "the INI file name is not kept");
    checkSettings(connection, ini);
    return 0;
}
