#pragma once
// What the satellite window runs, without the window: the table and its state, the source choice
// kept in "\language\mysetup.ini", the downloads with their merge, the element-set file, the CSV
// file and the radio write's frames. The window shows the table and turns the results into its
// messages.
#include "tools/satellites/element_set_download.h"
#include "tools/satellites/element_sets.h"
#include "tools/satellites/satellite_table.h"

#include <QObject>
#include <QString>

#include <memory>

class Reporter;

// The source list: the daily file, the GP service, a URL the user types.
enum SatSource : int { SatSourceDaily = 0, SatSourceGp = 1, SatSourceOther = 2 };

// "curSateLlite" of section "language": the chosen source, -1 when missing or not a source.
int LoadSatSource();
void SaveSatSource(int source);

// The window's messages (fixed English texts).
extern const char kSatDownloadFailed[];   // "GPS data was not successfully downloaded,exit"
extern const char kSatFileFailed[];       // "GPS data File is Error"
extern const char kSatUpdateDone[];       // "CSV Update Complete!"

class SatelliteTool : public QObject {
    Q_OBJECT
public:
    explicit SatelliteTool(QObject* parent = nullptr);
    ~SatelliteTool() override;

    SatelliteTable& Table() { return *table_; }
    const SatelliteTable& Table() const { return *table_; }
    // Opening the window: every row reset, nothing loaded yet.
    void Reset();
    bool TableLoaded() const { return loaded_; }
    void SetTableLoaded(bool loaded) { loaded_ = loaded; }

    ElementSetSources& Sources() { return sources_; }
    ElementSetDownload& Download() { return download_; }

    // Starts a download of the source and its merge (Full or TleOnly); the table changes only when
    // every request succeeded and the text holds element sets. False when nothing started (no
    // source, a URL that is no https address, a run under way); `error` says why.
    bool StartDownload(int source, const QString& userUrl, MergeKind kind, QString& error);
    void Cancel() { download_.Cancel(); }
    // What the last successful download or file load merged (a full table, the lines of sets that
    // were not whole).
    const MergeResult& LastMerge() const { return lastMerge_; }
    bool Running() const { return download_.Running(); }

    // The element-set file, loaded by position.
    bool LoadFile(const QString& path, QString& error);

    // The CSV file in the system code page.
    bool ExportCsv(const QString& path) const;
    bool LoadCsv(const QString& path, Reporter& reporter);

signals:
    void progress(int percent);
    // ok: the table took the sets (`kind` says which merge ran); else `error` says why.
    void finished(bool ok, MergeKind kind, const QString& error);

private:
    void OnDownloadFinished(bool ok, const QString& error);

    std::unique_ptr<SatelliteTable> table_;
    bool loaded_ = false;
    ElementSetSources sources_;
    ElementSetDownload download_;
    MergeKind kind_ = MergeKind::Full;
    MergeResult lastMerge_;
};

// Said after a download that found the table full.
extern const char kSatTableFull[];

// One message for a failed command: its text, then why (when known).
QString SatFailureText(const char* text, const QString& why);
// Said after a download or file load that left sets out: which lines, and why.
QString SatLeftOutText(const QStringList& leftOut);
