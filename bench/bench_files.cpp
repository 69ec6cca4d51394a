// Saving and opening a data file with the full 500000-entry contact database, and the change
// detection on it. Each figure is printed beside its baseline from the same run: the same bytes
// read whole into a fresh buffer, or written as a save writes them (temporary file, fdatasync,
// rename). "first" is the first call of the process (fresh memory), "warm" the median of repeats.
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
#include <QFile>
#include <QFileInfo>
#include "bench_support.h"

#include <cstdio>

namespace {

// Every database and contact-list entry in use, with texts of typical lengths.
void FillContacts(Codeplug& cp) {
    for (int32_t i = 0; i < cp.RX_Contacts.size(); ++i) FillTypicalContact(cp.RX_Contacts[i], i);
    for (int32_t i = 0; i < static_cast<int32_t>(cp.Contacts.size()); ++i)
        FillTypicalContact(cp.Contacts[static_cast<size_t>(i)], i);
}

double ChangeDetectionMs(bool expected) {
    std::vector<double> runs;
    for (int i = 0; i < 7; ++i)
        runs.push_back(TimeMs([&] { Check(IsDataChanged() == expected, "the change detection"); }));
    return Median(runs);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchFolder folder;
    StartWithDefaultCodeplug();
    FillContacts(Cur());
    GetCurAllData(BenchReporter());
    const QString path = folder.file("full.rdt");
    const QString plainPath = folder.file("plain.rdt");
    CurrentFileName = path;

    const double firstSave = TimeMs([] { Check(SaveFileData(CurrentFileName, *FilesScratchSet(), BenchReporter()), "the first save"); });
    QFile file(path);
    Check(file.open(QIODevice::ReadOnly), "reading the saved file");
    const QByteArray bytes = file.readAll();
    file.close();
    std::printf("data file with %d database entries and %zu contacts in use: %.1f MB\n", Cur().RX_Contacts.size(),
                Cur().Contacts.size(), bytes.size() / (1024.0 * 1024.0));
    const double firstPlainSave = TimeMs([&] { Check(PlainSave(plainPath, bytes), "the plain save"); });
    const double firstPlainRead = TimeMs([&] { Check(PlainRead(path) == static_cast<size_t>(bytes.size()), "the plain read"); });
    const double firstOpen = TimeMs([] { Check(Open_Data_File(CurrentFileName, true, FilesScratchSet(), ProgramProgress(), BenchReporter()), "the first open"); });
    PrintRatio("save, first call", firstSave, "write+fdatasync+rename", firstPlainSave);
    PrintRatio("open, first call", firstOpen, "plain read", firstPlainRead);

    const auto [save, plainSave] = MedianPair(
        7, [] { Check(SaveFileData(CurrentFileName, *FilesScratchSet(), BenchReporter()), "the save"); }, [&] { Check(PlainSave(plainPath, bytes), "the plain save"); });
    PrintRatio("save, warm", save, "write+fdatasync+rename", plainSave);
    const auto [open, plainRead] = MedianPair(
        7, [] { Check(Open_Data_File(CurrentFileName, true, FilesScratchSet(), ProgramProgress(), BenchReporter()), "the open"); }, [&] { PlainRead(path); });
    PrintRatio("open, warm", open, "plain read", plainRead);

    // The change detection in absolute time: unchanged; the last database entry changed (found at
    // the end of the walk); and the worst unchanged case, where every database entry differs from
    // its image only in bytes that do not count (a name padded with NULs, not blanks).
    std::printf("IsDataChanged, unchanged:                   %8.1f ms\n", ChangeDetectionMs(false));
    ContactRecord& last = Cur().RX_Contacts[Cur().RX_Contacts.size() - 1];
    last.Remarks = "edited";
    std::printf("IsDataChanged, last database entry changed: %8.1f ms\n", ChangeDetectionMs(true));
    last = FileImage().RX_Contacts[Cur().RX_Contacts.size() - 1];
    for (ContactRecord& r : Cur().RX_Contacts) {
        const QString name = r.Name.Text();
        r.Name.Clear();
        for (int i = 0; i < name.size(); ++i) r.Name.chars[static_cast<size_t>(i)] = name[i].unicode();
    }
    std::printf("IsDataChanged, worst case (every entry):    %8.1f ms (target under 50 ms)\n", ChangeDetectionMs(false));
    return 0;
}
