#pragma once
// General text helpers that every part of the program may use. The language table of
// this module is lang/TDM_ALLG_FUNC_Lang.h.

#include <QString>

namespace kestova::data {

// Keeps the first two characters (so a network path keeps its leading pair) and turns
// every doubled backslash after them into a single one.
QString CollapseBackslashes(const QString& text);

// The value of an environment variable; empty when it is not set.
QString GetEnvVar(const QString& name);

// Paths stored in the database and built by the text helpers may use backslashes; this
// is the path to hand to file functions, with "/" throughout.
QString FileSystemPath(const QString& path);

} // namespace kestova::data
