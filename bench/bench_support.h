#pragma once
// What the benchmarks share: a temporary program folder, silent message boxes, a contact of
// typical size, and the benchmark run itself.
#include "app/bands.h"
#include "app/program_state.h"
#include "app/system_probes.h"
#include "model/contact_records.h"
#include "model/default_codeplug.h"
#include "model/table_sets.h"
#include "platform/app_paths.h"
#include "platform/reporter.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

// Points the program and writable folders at a temporary folder for the benchmark's lifetime.
class BenchFolder {
public:
    BenchFolder() {
        AppPaths::SetProgramFolder(dir_.path());
        AppPaths::SetWritableFolder(dir_.path());
    }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// Answers every message with its box's first button, silently.
class SilentReporter : public Reporter {
public:
    MsgResult Show(const MsgRequest& request) override { return FirstButton(request.buttons); }
};
inline Reporter& BenchReporter() {
    static SilentReporter reporter;
    return reporter;
}

// Ends the benchmark with a message when a step it measures did not do its work.
inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s failed\n", what);
    std::exit(1);
}

// The program's state after start-up: files in code page 1252, the table sets, the default codeplug.
inline void StartWithDefaultCodeplug() {
    Program().SysLcidText = QStringLiteral("409");
    InitModelConstants();
    AllocateTableSets();
    InitData(BenchReporter());
}

// A Python script's own timing of its work on a file: the script prints milliseconds; negative when
// it did not run.
inline double PythonMs(const QString& python, const char* script, const QString& path) {
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromLatin1(script), path});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return -1;
    return p.readAllStandardOutput().trimmed().toDouble();
}

// Entry i in use, with texts of typical lengths; one in a thousand a friend.
inline void FillTypicalContact(ContactRecord& r, int32_t i) {
    r.ID = i + 1;
    r.Valid = 1;
    r.Call_Type = 0;
    r.Code = 1000000 + i;
    r.Name = QStringLiteral("Name %1").arg(i);
    r.City = "Springfield";
    r.CallSign = QStringLiteral("DL%1").arg(i % 10000);
    r.Prov = "State";
    r.Country = "Country";
    r.Remarks = "DMR";
    r.MyFriend = i % 1000 == 0 ? 1 : 0;
}

inline int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// --- Figures as ratios to a baseline measured in the same run --------------------------------------

// Wall-clock milliseconds of one call.
template <class F>
double TimeMs(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Runs subject and baseline alternately n times, so that both see the same load, and returns
// their medians.
template <class Subject, class Baseline>
std::pair<double, double> MedianPair(int n, Subject&& subject, Baseline&& baseline) {
    std::vector<double> a, b;
    for (int i = 0; i < n; ++i) {
        b.push_back(TimeMs(baseline));
        a.push_back(TimeMs(subject));
    }
    return {Median(a), Median(b)};
}

inline void PrintRatio(const char* what, double ms, const char* baseline, double baseMs) {
    std::printf("%-44s %8.1f ms  %6.2fx  %s (%.1f ms)\n", what, ms, baseMs > 0 ? ms / baseMs : 0.0, baseline, baseMs);
    std::fflush(stdout);
}

// The baselines of the data files: the file's bytes read whole into a fresh buffer, and written the
// way a save writes them (a temporary file beside the target, fdatasync, rename over the target).
inline size_t PlainRead(const QString& path) {
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY);
    if (fd < 0) return 0;
    struct stat st {};
    ::fstat(fd, &st);
    const auto size = static_cast<size_t>(st.st_size);
    std::unique_ptr<char[]> buffer(new char[size]);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer.get() + got, size - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer.get());
    return got;
}

inline bool PlainSave(const QString& path, const QByteArray& bytes) {
    const QByteArray temp = (path + QStringLiteral(".plain")).toLocal8Bit();
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    qsizetype put = 0;
    while (put < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + put, static_cast<size_t>(bytes.size() - put));
        if (n <= 0) break;
        put += n;
    }
    const bool ok = put == bytes.size() && ::fdatasync(fd) == 0;
    ::close(fd);
    return ok && ::rename(temp.constData(), path.toLocal8Bit().constData()) == 0;
}
