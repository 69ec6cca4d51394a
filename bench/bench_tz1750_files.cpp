// Opening a TZ1750 data file whose contact database holds 500000 records (a full database of
// typical contacts, compressed as the file stores it) through the open command: the parse, the
// Standard tree, the conversion and the database into the working codeplug. Baseline from the same
// run, alternating with the open: the same file read whole into a buffer kept for the run. Prints
// the file's size and the peak resident size.
#include "app/progress.h"
#include "files/compressed_contacts.h"
#include "files/data_file_io.h"
#include "files/files_hooks.h"
#include "files/scratch_set.h"
#include "import/siblings/sibling_registry.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "session/document.h"
#include "support/payload_builder.h"
#include "support/tz1750_file_builder.h"

#include <QCoreApplication>
#include "bench_support.h"

#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr int32_t Count = 500000;

QByteArray FullDatabaseFile() {
    std::vector<ContactRecord> contacts(Count);
    for (int32_t i = 0; i < Count; ++i) FillTypicalContact(contacts[static_cast<size_t>(i)], i);
    std::vector<uint8_t> bytes;
    int32_t replaced = 0;
    const int64_t n = CompressContactList(contacts, bytes, 0, "Contact database", replaced);
    Tz1750FileBuilder f;
    PayloadBuilder database;
    database.H(4, n).Raw(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(n)));
    f.Set("database", database);
    return f.File();
}

}   // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchFolder folder;
    StartWithDefaultCodeplug();
    Sibling::RegisterSiblingImporters(GetFilesHooks());

    const QString path = folder.file("tz1750.rdt");
    const QByteArray file = FullDatabaseFile();
    Check(PlainSave(path, file), "writing the file");
    std::printf("TZ1750 file with %d database records: %.1f MB\n", Count, file.size() / (1024.0 * 1024.0));

    const auto [open, plainRead] = MedianPair(
        3,
        [&] {
            Check(OpenDocument().Open(path, true, FilesScratchSet(), ProgramProgress(), BenchReporter()), "the open");
        },
        [&] { PlainRead(path); });
    Check(Cur().RX_Contacts[Count - 1].Valid == 1, "the last database record");

    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    PrintRatio("TZ1750 file, 500000 database records, open", open, "read into a kept buffer", plainRead);
    std::printf("peak resident %.1f MB (the program's table sets included)\n", usage.ru_maxrss / 1024.0);
    return 0;
}
