#pragma once
// Where the program's files live. The program folder holds the language files and the files that
// ship with the program; writable files go beside them when that folder is writable, else into the
// per-user application data folder under the same names. Names may be given as the system writes
// them ("\language\mysetup.ini"); they are turned into host paths here.
#include <QString>

namespace AppPaths {

QString ProgramFolder();
QString WritableFolder();
// Tests point both folders at a temporary folder; an empty text returns to the default.
void SetProgramFolder(const QString& folder);
void SetWritableFolder(const QString& folder);

// folder + relative name, with "\" and "/" both taken as separators.
QString Join(const QString& folder, const QString& relative);
QString ProgramFile(const QString& relative);
// The writable copy of a file; when it does not exist yet but the program folder has one, that one
// is copied first so that a later write keeps its other contents.
QString WritableFile(const QString& relative);

}   // namespace AppPaths
