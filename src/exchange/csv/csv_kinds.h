#pragma once
// The 25 list kinds of the CSV exchange and what every kind shares: its number (0 to 24, also the row
// of the import and export dialogs), its record limit, how many fields of a line the import considers,
// its caption and the file name a list export gives it.
#include <QString>

#include <cstdint>

constexpr int CsvKindCount = 25;
constexpr int CsvContactsKind = 5;
constexpr int CsvContactDatabaseKind = 15;

// The record limit of a kind; -1 for a number outside 0..24.
int32_t GetListMaxCount(int kind);
// The highest field position the import maps for the kind (so lines are read up to column count + 1
// fields); -1 for a number outside 0..24.
int ListColumnCount(int kind, bool sameName);
// The language key of the kind's caption: 29110 + kind for 0..19, 291100 + (kind - 20) for 20..24.
int32_t ListCaptionKey(int kind);
QString ListCaption(int kind);
// The name a list export gives the kind's file: the caption without "&" and blanks, then ".CSV".
QString ListFileName(int kind);
// The folder of a full file name: the part before its last path separator ("\" or "/").
QString GetFileDir(const QString& path);
// A file name of the list file joined to its folder with the host's separator, unless it names a
// folder of its own.
QString ListMemberPath(const QString& listFile, const QString& name);
