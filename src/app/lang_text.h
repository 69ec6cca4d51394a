#pragma once
// Texts by (section, numeric key) from the current language file, with the English file as the
// fall-back. Parsed files are kept, so a grid may look up a text per cell.
#include <QString>

extern int16_t LanguageIndex;
extern QString LangFileName;
extern QString LangFilePath;   // "\language\" + LangFileName, relative to the program folder

QString GetLangText(int32_t key, const QString& section = QStringLiteral("OTHER"));
// The direct lookup: current file only, no fall-back, at most bufLen - 1 characters.
QString GetLangTextDirect(int32_t key, const QString& section, int bufLen);
// Forgets the parsed language files (after the program folder or a file changed).
void ResetLangTextCache();
