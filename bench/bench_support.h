#pragma once
// What the benchmarks share: a temporary program folder, silent message boxes, a contact of
// typical size, and the benchmark run itself.
#include "model/contact_records.h"
#include "platform/app_paths.h"
#include "platform/reporter.h"

#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
