/*
 * Builds the texts and paths that the About box, the basic-information page and the help menu
 * show, from the model bands, the language texts and the registry. FindSysInfoTool takes its
 * registry reader and file test as arguments, so the lookup runs with whatever reader the caller
 * passes; ReadMachineRegistryText is the reader for the real host.
 */
#include "app/info_pages.h"

#include "app/app_version.h"
#include "app/bands.h"
#include "app/lang_text.h"

#include <QDir>
#include <QSettings>

std::array<QString, 3> BasicInformationValues(int16_t bandCode) {
    const ModelBands& b = Bands();
    return {GetModelShowName(b.ModelName), GetBandShowText(bandCode), GetVersionText(b.ModelVersion)};
}

QString AboutVersionText() { return GetLangText(2200) + QLatin1Char(' ') + AppVersionText(); }

QString FindSysInfoTool(const std::function<QString(const QString&, const QString&)>& readKey,
                        const std::function<bool(const QString&)>& fileExists) {
    const QString direct = readKey(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"));
    if (!direct.isEmpty()) return direct;
    const QString folder =
        readKey(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"));
    // Without a folder there is no path to test, so fileExists is not called.
    if (folder.isEmpty()) return {};
    const QString tool = folder + QStringLiteral("\\MSINFO32.EXE");
    return fileExists(tool) ? tool : QString();
}

QString ReadMachineRegistryText(const QString& key, const QString& value) {
#ifdef Q_OS_WIN
    QSettings reg(QStringLiteral("HKEY_LOCAL_MACHINE\\") + key, QSettings::NativeFormat);
    const QVariant v = reg.value(value);
    // Only string values are read; any other kind counts as missing.
    if (v.typeId() != QMetaType::QString) return {};
    const QString text = v.toString();
    // A string value with an embedded NUL is cut there: "abc", NUL, "x" gives "abc".
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
#else
    Q_UNUSED(key);
    Q_UNUSED(value);
    return {};
#endif
}

QString SysInfoUnavailableText() { return QStringLiteral("此时系统信息不可用"); }

QString HelpFileName(int16_t languageIndex) {
    // Any index other than 2, including 0 and negatives, gives the English file.
    return languageIndex == 2 ? QStringLiteral("TZ6240C.chm") : QStringLiteral("TZ6240E.chm");
}

QString HelpFileMissingText(const QString& path) {
    return GetLangText(2102) + QLatin1Char(' ') + QDir::toNativeSeparators(path);
}
