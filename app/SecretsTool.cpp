// Writes an installation's secrets file (see data/FixedSecrets.h):
//
//   kestova-secrets /etc/kestova/secrets < passwords
//
// reads the fixed account's password and then the server administrator's, one per line,
// from standard input (an empty line keeps the compiled-in one) and writes the file with
// the mode 0640. Give the file to the group of the program's users (chgrp) and name it
// as SecretsFile in the INI.

#include "data/DbError.h"
#include "data/FixedSecrets.h"

#include <QString>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

QString lineOr(const QString& fallback) {
    std::string line;
    std::getline(std::cin, line);
    const QString text = QString::fromLocal8Bit(line.c_str()).trimmed();
    return text.isEmpty() ? fallback : text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestova-secrets <file> < passwords (fixed account, then "
                             "server administrator, one per line)\n");
        return 2;
    }
    using namespace kestova::data;
    InstallationSecrets secrets;
    secrets.fixedUserPassword = lineOr(fixedUserPassword());
    secrets.serverAdminPassword = lineOr(serverAdminPassword());
    try {
        WriteSecretsFile(QString::fromLocal8Bit(argv[1]), secrets);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
