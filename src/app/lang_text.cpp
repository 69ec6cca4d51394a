#include "app/lang_text.h"

#include "platform/app_paths.h"
#include "platform/ini.h"

#include <QHash>
#include <memory>

int16_t LanguageIndex = 1;
QString LangFileName = QStringLiteral("english.ini");
QString LangFilePath = QStringLiteral("\\language\\english.ini");

namespace {

QHash<QString, std::shared_ptr<IniDocument>>& Cache() {
    static QHash<QString, std::shared_ptr<IniDocument>> cache;
    return cache;
}

const IniDocument& Document(const QString& relative) {
    const QString path = AppPaths::ProgramFile(relative);
    auto& cache = Cache();
    auto it = cache.find(path);
    if (it == cache.end()) {
        auto doc = std::make_shared<IniDocument>();
        doc->load(path);
        it = cache.insert(path, doc);
    }
    return **it;
}

QString Lookup(const QString& relative, int32_t key, const QString& section, int bufLen) {
    QString v = Document(relative).value(section, QString::number(key)).value_or(QString());
    if (v.size() > bufLen - 1) v.truncate(bufLen - 1);
    return v;
}

}  // namespace

QString GetLangText(int32_t key, const QString& section) {
    QString v = Lookup(LangFilePath, key, section, 255);
    if (v.isEmpty() && LangFilePath.compare(u"\\language\\english.ini", Qt::CaseInsensitive) != 0)
        v = Lookup(QStringLiteral("\\language\\english.ini"), key, section, 255);
    return v;
}

QString GetLangTextDirect(int32_t key, const QString& section, int bufLen) {
    return Lookup(LangFilePath, key, section, bufLen);
}

void ResetLangTextCache() { Cache().clear(); }
