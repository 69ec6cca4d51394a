// Saving and opening a data file with a full codeplug (500000 database entries, 10000 contacts, 4000
// channels), and the change detection on it. Each figure is printed beside its baseline from the
// same run: the same bytes read whole into a buffer kept for the run (the figure into fresh memory
// beside it), or written as a save writes them (temporary file, fdatasync, rename). The first open
// of a process is timed in fresh processes started as the program starts, against the warm opens
// that follow in each.
#include "app/progress.h"
#include "files/scratch_set.h"
#include "model/codeplug.h"
#include "app/bands.h"
#include "app/system_probes.h"
#include "files/change_detection.h"
#include "files/data_file_io.h"
#include "model/default_codeplug.h"
#include "model/table_sets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "bench_support.h"
#include "session/document.h"

#include <cstdio>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

namespace {

double ChangeDetectionMs(bool expected) {
    std::vector<double> runs;
    for (int i = 0; i < 7; ++i)
        runs.push_back(TimeMs([&] { Check(IsDataChanged() == expected, "the change detection"); }));
    return Median(runs);
}

// A text field padded with NULs instead of blanks: the same text to its readers.
template <size_t N>
void PadWithNul(FixedText<N>& field) {
    const QString text = field.Text();
    field.Clear();
    for (qsizetype i = 0; i < text.size(); ++i) field.chars[static_cast<size_t>(i)] = text[i].unicode();
}
template <class Other>
void PadWithNul(Other&) {}

bool OpenFile() {
    return OpenDocument().Open(OpenDocument().Name(), true, FilesScratchSet(), ProgramProgress(), BenchReporter());
}

// In a fresh process started as the program starts: the first open of the file, then the median of
// five more. Prints "opens <first ms> <warm ms>".
int Opens(const QString& path) {
    BenchFolder folder;
    StartWithDefaultCodeplug();
    OpenDocument().Reset(path, false);
    const double first = TimeMs([] { Check(OpenFile(), "the first open"); });
    std::vector<double> warm;
    for (int i = 0; i < 5; ++i) warm.push_back(TimeMs([] { Check(OpenFile(), "the open"); }));
    std::printf("opens %.3f %.3f\n", first, Median(warm));
    return 0;
}

// The same number of bytes compared to the end, the least a change detection can cost: the file
// image's contact database against a copy of it in a buffer kept for the run (against the working
// set, whose entries differ in padding, memcmp would stop at the first entry).
double CompareBytesMs() {
    const auto bytes = static_cast<size_t>(FileImage().RX_Contacts.size()) * sizeof(ContactRecord);
    char* copy = KeptBuffer(bytes, 2);
    std::memcpy(copy, FileImage().RX_Contacts.begin(), bytes);
    std::vector<double> runs;
    for (int i = 0; i < 7; ++i)
        runs.push_back(TimeMs([&] {
            const int same = std::memcmp(FileImage().RX_Contacts.begin(), copy, bytes);
            Check(same == 0, "the copy of the database");
            benchmark::DoNotOptimize(same);
        }));
    return Median(runs);
}

}   // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--opens") == 0) {
        QCoreApplication app(argc, argv);
        return Opens(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    BenchFolder folder;
    StartWithDefaultCodeplug();
    FillFullCodeplug(Cur());
    GetCurAllData(BenchReporter());
    const QString path = folder.file("full.rdt");
    const QString plainPath = folder.file("plain.rdt");
    OpenDocument().Reset(path, false);

    const double firstSave = TimeMs([] {
        Check(OpenDocument().Save(OpenDocument().Name(), *FilesScratchSet(), BenchReporter()), "the first save");
    });
    QFile file(path);
    Check(file.open(QIODevice::ReadOnly), "reading the saved file");
    const QByteArray bytes = file.readAll();
    file.close();
    std::printf("data file of a full codeplug (%d database entries, %zu contacts): %.1f MB\n", Cur().RX_Contacts.size(),
                Cur().Contacts.size(), bytes.size() / (1024.0 * 1024.0));
    const double firstPlainSave = TimeMs([&] { Check(PlainSave(plainPath, bytes), "the plain save"); });
    PrintRatio("save, first call", firstSave, "write+fdatasync+rename", firstPlainSave);

    const auto [save, plainSave] = MedianPair(
        7, [] { Check(OpenDocument().Save(OpenDocument().Name(), *FilesScratchSet(), BenchReporter()), "the save"); },
        [&] { Check(PlainSave(plainPath, bytes), "the plain save"); });
    PrintRatio("save, warm", save, "write+fdatasync+rename", plainSave);

    // The save's own work: the same on a memory file system, where the writes cost little.
    QTemporaryDir shm(QStringLiteral("/dev/shm/tz-bench-XXXXXX"));
    double cpuSave = 0, cpuPlain = 0, saveAfterOpen = 0;
    std::vector<double> processorSave, processorPlain;   // on all threads
    if (shm.isValid()) {
        const QString shmPath = shm.filePath(QStringLiteral("full.rdt"));
        const QString shmPlain = shm.filePath(QStringLiteral("plain.rdt"));
        const auto processor = [](std::vector<double>& into, auto&& f) {
            const double before = ProcessCpuMs();
            f();
            into.push_back(ProcessCpuMs() - before);
        };
        std::tie(cpuSave, cpuPlain) = MedianPair(
            9,
            [&] {
                processor(processorSave, [&] {
                    Check(OpenDocument().Save(shmPath, *FilesScratchSet(), BenchReporter()), "the save to memory");
                });
            },
            [&] { processor(processorPlain, [&] { Check(PlainSave(shmPlain, bytes), "the plain save to memory"); }); });
        PrintRatio("save to a memory file system", cpuSave, "write+rename there", cpuPlain);
        PrintRatio("  its processor time", Median(processorSave), "write+rename there", Median(processorPlain));
        // The first save after an open of the file, the database left as it was read.
        std::vector<double> afterOpen;
        for (int i = 0; i < 5; ++i) {
            Check(OpenFile(), "the open");
            afterOpen.push_back(TimeMs([&] {
                Check(OpenDocument().Save(shmPath, *FilesScratchSet(), BenchReporter()), "the save after an open");
            }));
        }
        saveAfterOpen = Median(afterOpen);
        PrintRatio("  right after an open", saveAfterOpen, "write+rename there", cpuPlain);
    } else {
        std::printf("no memory file system at /dev/shm: no figure of the save's own work\n");
    }

    // The open checks the whole contact database and leaves its pages to be decoded when first
    // used: the first use of the whole table after an open is timed apart.
    const auto [open, plainRead] = MedianPair(
        7, [] { Check(OpenFile(), "the open"); }, [&] { PlainRead(path); });
    std::vector<double> rest;
    for (int i = 0; i < 5; ++i) {
        Check(OpenFile(), "the open");
        rest.push_back(TimeMs([] { benchmark::DoNotOptimize(std::as_const(Cur().RX_Contacts).begin()); }));
    }
    const double freshRead = FreshReadMs(path);
    PrintRatio("open, warm", open, "read into a kept buffer", plainRead);
    std::printf("%-44s %8.1f ms\n", "  (read into fresh memory)", freshRead);
    std::printf("%-44s %8.1f ms\n", "  (the database decoded at first whole use)", Median(rest));

    // The first open of a process against the warm opens after it, in fresh processes.
    std::vector<double> firsts, warms;
    for (int i = 0; i < 5; ++i) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--opens"), path});
        double first = 0, warm = 0;
        Check(p.waitForFinished(300000) && p.exitCode() == 0, "the opening process");
        const QByteArray out = p.readAllStandardOutput();
        const int at = out.lastIndexOf("opens ");
        Check(at >= 0 && std::sscanf(out.constData() + at, "opens %lf %lf", &first, &warm) == 2,
              "the opening process's report");
        firsts.push_back(first);
        warms.push_back(warm);
    }
    PrintRatio("open, first of a process", Median(firsts), "warm open of the same process", Median(warms));

    // The change detection: unchanged; the last database entry changed (found at the end of the
    // walk); and the worst unchanged case, where every database entry differs from its image only in
    // bytes that do not count (every text padded with NULs, not blanks).
    std::printf("IsDataChanged, unchanged:                   %8.1f ms\n", ChangeDetectionMs(false));
    ContactRecord& last = Cur().RX_Contacts[Cur().RX_Contacts.size() - 1];
    last.Remarks = "edited";
    std::printf("IsDataChanged, last database entry changed: %8.1f ms\n", ChangeDetectionMs(true));
    last = FileImage().RX_Contacts[Cur().RX_Contacts.size() - 1];
    for (ContactRecord& r : Cur().RX_Contacts)
        ContactRecord::Fields(r, [](const char*, auto& field) { PadWithNul(field); });
    const double padded = ChangeDetectionMs(false);
    const double compare = CompareBytesMs();
    PrintRatio("IsDataChanged, every entry padded apart", padded, "memcmp of the two databases", compare);

    PrintRowMs("File > Open, file only (warm)", open, "read into a kept buffer", plainRead, "<= 5x",
               QByteArray("fresh memory: " + QByteArray::number(freshRead, 'f', 1) + " ms; the database decoded at " +
                          "first whole use: " + QByteArray::number(Median(rest), 'f', 1) + " ms")
                   .constData());
    PrintRowMs("first open of a process", Median(firsts), "warm open", Median(warms), "<= 2x");
    PrintRowMs("IsDataChanged, every entry differing only in padding", padded, "memcmp of the databases", compare,
               "< 50 ms");
    if (cpuSave > 0) {
        const double cpu = Median(processorSave), cpuBase = Median(processorPlain);
        char note[160];
        std::snprintf(note, sizeof note,
                      "processor %.0f ms against %.0f ms (%.2fx); right after an open %.1f ms (%.2fx)", cpu, cpuBase,
                      cpuBase > 0 ? cpu / cpuBase : 0.0, saveAfterOpen, cpuPlain > 0 ? saveAfterOpen / cpuPlain : 0.0);
        PrintRowMs("save, CPU side (tmpfs)", cpuSave, "raw write + rename (tmpfs)", cpuPlain,
                   "<= 2.5x wall, <= 3x processor", note);
    }
    return 0;
}
