/*
 * Looks up language texts by section and key, first in the current language file
 * (Program().LangFilePath) and then in the English file. It also maps language numbers, locale ids
 * and editions to language files, and drives the language dialog. Parsed files are kept in a cache
 * keyed by full path until ResetLangTextCache, so repeated lookups do not re-read the files.
 */
#include "app/lang_text.h"
#include "app/program_state.h"

#include "platform/app_paths.h"
#include "platform/ini.h"

#include <QFileInfo>
#include <QHash>
#include <memory>

namespace {

QHash<QString, std::shared_ptr<IniDocument>>& Cache() {
    static QHash<QString, std::shared_ptr<IniDocument>> cache;
    return cache;
}

const IniDocument& Document(const QString& relative) {
    const QString path = AppPaths::ProgramFile(relative);
    auto& cache = Cache();
    auto it = cache.find(path);
    // A file is cached even when load fails, so a missing file is not looked for again until the
    // cache is reset.
    if (it == cache.end()) {
        auto doc = std::make_shared<IniDocument>();
        doc->load(path);
        it = cache.insert(path, doc);
    }
    return **it;
}

QString Lookup(const QString& relative, const QString& key, const QString& section, int bufLen) {
    QString v = Document(relative).value(section, key).value_or(QString());
    // Texts are cut to bufLen - 1 characters: with the default 255, a 300-character text comes
    // back with 254.
    if (v.size() > bufLen - 1) v.truncate(bufLen - 1);
    return v;
}

const QString kEnglishPath = QStringLiteral("\\language\\english.ini");

QString LookupWithFallBack(const QString& key, const QString& section, int bufLen) {
    QString v = Lookup(Program().LangFilePath, key, section, bufLen);
    // The fall-back is skipped when the current file is already English, compared
    // case-insensitively, so a missing text there costs only one lookup.
    if (v.isEmpty() && Program().LangFilePath.compare(kEnglishPath, Qt::CaseInsensitive) != 0)
        v = Lookup(kEnglishPath, key, section, bufLen);
    return v;
}

}   // namespace

QString GetLangText(int32_t key, const QString& section) {
    return LookupWithFallBack(QString::number(key), section, 255);
}

QString GetLangTextDirect(int32_t key, const QString& section, int bufLen) {
    return LookupWithFallBack(QString::number(key), section, bufLen);
}

QString GetLangTextNamed(const QString& key, const QString& section, int bufLen) {
    return LookupWithFallBack(key, section, bufLen);
}

void ResetLangTextCache() { Cache().clear(); }

QString LanguageFileOf(int number) {
    for (const LanguageInfo& l : kLanguages)
        if (l.number == number) return QString::fromLatin1(l.file);
    return QStringLiteral("english.ini");
}

void SetCurrentLanguage(int16_t number, const QString& fileName) {
    Program().LanguageIndex = number;
    Program().LangFileName = fileName;
    Program().LangFilePath = QStringLiteral("\\language\\") + fileName;
}

LanguageChoice ChooseStartupLanguage(const QString& sysLcidText, const QString& edition, bool editionFlag) {
    static const struct {
        const char* lcid;
        int16_t number;
    } byLocale[] = {{"804", 2}, {"404", 3}, {"407", 4}, {"419", 5}, {"C0A", 6}};
    LanguageChoice c{1, QStringLiteral("english.ini")};
    // The ids are compared as exact text, so "804" gives language 2 with "chinese.ini". An id not
    // in the table keeps English.
    for (const auto& l : byLocale)
        if (sysLcidText == QLatin1String(l.lcid)) c = {l.number, LanguageFileOf(l.number)};
    if (editionFlag) return c;

    static const struct {
        const char* edition;
        int16_t number;
        bool ownFile;
    } byEdition[] = {{"Soft_English", 1, true},
                     {"Soft_German", 4, true},
                     {"Soft_Russian", 5, false},
                     {"Soft_spanish", 6, true},
                     {"Soft_TChina", 3, true}};
    // Edition names are matched exactly and case-sensitively. With locale "804" and edition
    // "Soft_Russian", the result is index 5 with the file still "chinese.ini".
    for (const auto& e : byEdition) {
        if (edition != QLatin1String(e.edition)) continue;
        c.index = e.number;
        if (e.ownFile) c.fileName = LanguageFileOf(e.number);
    }
    return c;
}

LanguageChoice AvailableLanguage(const LanguageChoice& choice) {
    // The file is looked up in the program folder's language subfolder. A missing file resets both
    // the number and the file.
    if (QFileInfo(AppPaths::ProgramFile(QStringLiteral("\\language\\") + choice.fileName)).isFile()) return choice;
    return {1, QStringLiteral("english.ini")};
}

QStringList LanguageDialogEntries() {
    QStringList entries;
    for (const LanguageInfo& l : kLanguages)
        if (l.dialogTextKey != 0) entries << GetLangText(l.dialogTextKey);
    return entries;
}

// Entries are counted only over languages that have a dialog key, so Spanish (key 0) takes no
// entry and has no current entry.
int LanguageDialogCurrentEntry() {
    int entry = 0;
    for (const LanguageInfo& l : kLanguages) {
        if (l.dialogTextKey == 0) continue;
        if (l.number == Program().LanguageIndex) return entry;
        ++entry;
    }
    return -1;
}

bool ApplyLanguageDialogChoice(int entry) {
    int i = 0;
    for (const LanguageInfo& l : kLanguages) {
        if (l.dialogTextKey == 0) continue;
        // Entry 2 is the third language with a key: number 3, "Tchinese.ini". An entry of -1, or
        // one past the last, matches nothing.
        if (i++ == entry) {
            const LanguageChoice c = AvailableLanguage({l.number, LanguageFileOf(l.number)});
            SetCurrentLanguage(c.index, c.fileName);
            return true;
        }
    }
    return false;
}
