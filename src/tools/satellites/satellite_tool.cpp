/*
 * Holds the satellite table for the window and fills it in three ways: a download merged in
 * OnDownloadFinished, an element-set file and a CSV file. Each sets loaded_ only when it succeeds.
 * StartDownload turns the chosen source into a URL list and keeps the merge kind, so that the
 * finished handler connected in the constructor merges the download's bodies with that kind and
 * reports it. lastMerge_ is cleared before each merge, so LastMerge describes only the latest one.
 * The source choice itself is stored under section "language", key "curSateLlite", of the writable
 * settings file.
 */
#include "tools/satellites/satellite_tool.h"

#include "platform/app_paths.h"
#include "platform/ini.h"
#include "platform/system_info.h"
#include "tools/satellites/satellite_csv.h"

const char kSatDownloadFailed[] = "GPS data was not successfully downloaded,exit";
const char kSatFileFailed[] = "GPS data File is Error";
const char kSatUpdateDone[] = "CSV Update Complete!";
const char kSatTableFull[] = "The table holds 200 satellites: the remaining element sets were left out.";

namespace {

QString SetupFile() { return AppPaths::WritableFile(QStringLiteral("\\language\\mysetup.ini")); }

// CSV files are read and written in the ANSI code page of the system locale.
int SystemCodePage() { return SystemInfo::AnsiCodePage(SystemInfo::LocaleIdText()); }

}   // namespace

QString SatFailureText(const char* text, const QString& why) {
    const QString head = QString::fromLatin1(text);
    // An empty reason leaves the fixed text alone; otherwise a blank line separates the two.
    return why.isEmpty() ? head : head + QStringLiteral("\n\n") + why;
}

QString SatLeftOutText(const QStringList& leftOut) {
    return QStringLiteral("These lines hold no whole element set and were left out:\n") + LeftOutLinesText(leftOut);
}

int LoadSatSource() {
    const QString v =
        GetPrivateProfileString(QStringLiteral("language"), QStringLiteral("curSateLlite"), QString(), 256, SetupFile())
            .trimmed();
    bool ok = false;
    const int n = v.toInt(&ok);
    // Anything but a number from 0 to 2 gives -1, e.g. "5", "x" and a missing key all give -1.
    return ok && n >= SatSourceDaily && n <= SatSourceOther ? n : -1;
}

void SaveSatSource(int source) {
    // A settings file that cannot be written only loses the choice for the next opening.
    (void)WritePrivateProfileString(QStringLiteral("language"), QStringLiteral("curSateLlite"), QString::number(source),
                                    SetupFile());
}

SatelliteTool::SatelliteTool(QObject* parent)
    : QObject(parent), table_(std::make_unique<SatelliteTable>()), sources_(LoadElementSetSources()) {
    // The table starts reset, so a window that shows it before any load sees blank rows.
    ResetSatellites(*table_);
    download_.SetTimeoutMs(sources_.timeoutMs);
    connect(&download_, &ElementSetDownload::progress, this, &SatelliteTool::progress);
    connect(&download_, &ElementSetDownload::finished, this, &SatelliteTool::OnDownloadFinished);
}

SatelliteTool::~SatelliteTool() = default;

void SatelliteTool::Reset() {
    ResetSatellites(*table_);
    loaded_ = false;
}

bool SatelliteTool::StartDownload(int source, const QString& userUrl, MergeKind kind, QString& error) {
    // One download at a time: a second start is refused instead of replacing the running one's
    // URLs and merge kind.
    if (download_.Running()) {
        error = tr("A download is under way.");
        return false;
    }
    QList<QUrl> urls;
    int probes = 0;
    switch (source) {
    case SatSourceDaily: {
        const auto url = UserSourceUrl(sources_.dailyUrl);
        if (url) urls << *url;
        break;
    }
    // The GP source first requests the host's root as a probe (probes = 1), then one query per
    // name from GpNames; a host that UserSourceUrl rejects leaves the list empty.
    case SatSourceGp: {
        const auto root = UserSourceUrl(sources_.gpHost);
        if (!root) break;
        QUrl probe = *root;
        probe.setPath(QStringLiteral("/"));
        urls << probe;
        probes = 1;
        for (const QString& name : GpNames()) urls << GpQueryUrl(sources_.gpHost, name);
        break;
    }
    case SatSourceOther: {
        const auto url = UserSourceUrl(userUrl);
        if (url) urls << *url;
        break;
    }
    default:
        break;
    }
    // An empty list means either an unknown source or an address UserSourceUrl rejected; the
    // source's range tells the two apart for the message.
    if (urls.isEmpty()) {
        error = source < SatSourceDaily || source > SatSourceOther ? tr("No source is chosen.")
                                                                   : tr("The address is not an https address.");
        return false;
    }
    // Kept for OnDownloadFinished, which merges with this kind and passes it on in finished.
    kind_ = kind;
    return download_.Start(urls, probes);
}

void SatelliteTool::OnDownloadFinished(bool ok, const QString& error) {
    // A failed download leaves the table and loaded_ as they were.
    if (!ok) {
        emit finished(false, kind_, error);
        return;
    }
    QString why;
    // Cleared first, so a failed merge does not leave the previous run's result in LastMerge.
    lastMerge_ = {};
    if (!MergeSourceTexts(*table_, download_.Bodies(), kind_, why, &lastMerge_)) {
        emit finished(false, kind_, why);
        return;
    }
    loaded_ = true;
    emit finished(true, kind_, {});
}

bool SatelliteTool::LoadFile(const QString& path, QString& error) {
    lastMerge_ = {};
    if (!LoadElementSetFile(*table_, path, error, &lastMerge_)) return false;
    loaded_ = true;
    return true;
}

bool SatelliteTool::ExportCsv(const QString& path) const { return ExportSatCsv(*table_, path, SystemCodePage()); }

bool SatelliteTool::LoadCsv(const QString& path, Reporter& reporter) {
    if (!LoadSatCsv(path, SystemCodePage(), *table_, reporter)) return false;
    loaded_ = true;
    return true;
}
