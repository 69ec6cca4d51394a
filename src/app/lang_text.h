#pragma once
// Texts by (section, numeric key) from the current language file, with the English file as the
// fall-back. Parsed files are kept, so a grid may look up a text per cell.
#include <QString>
#include <QStringList>
#include <cstdint>

QString GetLangText(int32_t key, const QString& section = QStringLiteral("OTHER"));
// The direct lookup ("MSG", "OPTION"...): at most bufLen - 1 characters, from the English file when
// the current one has no text, so that a question never comes up blank.
QString GetLangTextDirect(int32_t key, const QString& section, int bufLen);
// The same for a key that is no decimal number ("900C" of "MSG").
QString GetLangTextNamed(const QString& key, const QString& section, int bufLen);
// Forgets the parsed language files (after the program folder or a file changed).
void ResetLangTextCache();

// The languages: number, file and the text key of its entry in the language dialog (0: no entry).
struct LanguageInfo {
    int16_t number;
    const char* file;
    int32_t dialogTextKey;
};
inline constexpr LanguageInfo kLanguages[] = {
    {1, "english.ini", 1501}, {2, "chinese.ini", 1502}, {3, "Tchinese.ini", 1504},
    {4, "German.ini", 1505},  {5, "Russian.ini", 1506}, {6, "spanish.ini", 0},
};
// The file of a language number; "english.ini" for a number without a file of its own.
QString LanguageFileOf(int number);
// Sets LanguageIndex, LangFileName and LangFilePath together.
void SetCurrentLanguage(int16_t number, const QString& fileName);

// The language chosen at start-up: by the system locale id, then by the edition unless
// editionFlag is set. "Soft_Russian" takes language 5 but keeps the file of the locale.
struct LanguageChoice {
    int16_t index;
    QString fileName;
};
LanguageChoice ChooseStartupLanguage(const QString& sysLcidText, const QString& edition, bool editionFlag);
// The choice when its file is in the program folder; English (1, "english.ini") when it is not, so
// that a language that does not ship yet shows English texts instead of empty ones.
LanguageChoice AvailableLanguage(const LanguageChoice& choice);

// The language dialog: its entries (texts 1501, 1502, 1504, 1505, 1506; entry i is language i + 1),
// the entry of the current language (-1 when it has none) and OK. OK without a chosen entry keeps
// the current language and returns false. A language whose file is missing becomes English.
QStringList LanguageDialogEntries();
int LanguageDialogCurrentEntry();
bool ApplyLanguageDialogChoice(int entry);
