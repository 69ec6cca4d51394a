#pragma once
// Parts of the program that bring large libraries with them (sound output, HTTPS) live in modules
// loaded the first time they are used, so that start-up does not load those libraries.
#include <QString>
#include <QtGlobal>

// The function `entry` of the module file `name`: beside the program first, then at `buildPath`
// (the build's own copy, for tests and benchmarks started elsewhere; empty for none). nullptr, with
// the reason of every place tried in `why`, when none has it. A module found stays loaded.
QFunctionPointer ResolveModuleEntry(const QString& name, const QString& buildPath, const char* entry, QString* why);

// The table that the module's entry function hands out; nullptr when the module cannot be loaded.
template <class Table>
const Table* LoadModuleTable(const QString& name, const QString& buildPath, const char* entry, QString* why) {
    using Entry = const Table* (*)();
    const auto f = reinterpret_cast<Entry>(ResolveModuleEntry(name, buildPath, entry, why));
    return f ? f() : nullptr;
}
