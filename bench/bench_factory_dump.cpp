// The factory memory dump of a codeplug with every channel in use: the encoding, and the writing of
// the ".EPM" file (over 500 MB, one line per block and per byte of the radio's address space).
// Baseline, measured in the same run and alternating with it: writing the same number of bytes of
// one prepared buffer to a file in the same folder, through the same temporary-file-and-rename.
//
// Usage: bench_factory_dump [rounds, default 3] [folder, default the current one]
#include "bench_support.h"
#include "model/value_texts.h"
#include "tools/maintenance/dump/factory_dump.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool WriteBytes(const QString& path, qint64 total) {
    const QByteArray block(qsizetype(4) << 20, '0');
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    for (qint64 done = 0; done < total;) {
        const qint64 n = std::min<qint64>(block.size(), total - done);
        if (f.write(block.constData(), n) != n) return false;
        done += n;
    }
    return f.commit();
}

}   // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QTemporaryDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/epm-XXXXXX")
                               : QStringLiteral("epm-XXXXXX"));
    Check(dir.isValid(), "a folder to write in");
    BenchFolder folder;
    UseEnglishTexts();
    StartWithDefaultCodeplug();
    Init_CTCSS_Table();

    std::unique_ptr<Codeplug> cp = Codeplug::Create();
    for (int i = 0; i < Codeplug::Channels; ++i) {
        ChannelData& c = cp->ChannelDadas[size_t(i)];
        c.ID = int16_t(i + 1);
        c.Valid = 1;
        c.RX_Fre = 430.0 + i * 0.0125;
    }
    CommImage image;
    FactoryDump dump;
    const double encodeMs = TimeMs([&] { Check(BuildFactoryDump(*cp, image, dump, BenchReporter()), "the encoding"); });

    const QString epm = dir.filePath(QStringLiteral("dump.EPM"));
    const QString plain = dir.filePath(QStringLiteral("plain.bin"));
    double best = 1e300, bestBase = 1e300;
    qint64 size = 0;
    for (int r = 0; r < rounds; ++r) {
        best = std::min(best, TimeMs([&] { Check(WriteEpmFile(epm, dump, image), "the dump"); }));
        size = QFileInfo(epm).size();
        QFile::remove(epm);
        bestBase = std::min(bestBase, TimeMs([&] { Check(WriteBytes(plain, size), "the baseline"); }));
        QFile::remove(plain);
    }
    std::printf("factory dump of %d channels: %lld bytes, %d channel texts\n", dump.TestLineCount,
                static_cast<long long>(size), int(dump.TestLines.size()));
    std::printf("%-44s %9.0f ms\n", "encoding the codeplug", encodeMs);
    std::printf("%-44s %9.0f ms\n", "baseline: the same bytes from one buffer", bestBase);
    std::printf("%-44s %9.0f ms  %5.2fx baseline\n", "writing the .EPM", best, best / bestBase);
    return 0;
}
