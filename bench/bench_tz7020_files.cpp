// Opening a TZ7020 data file of the newest version whose contact database holds 500000 records
// (the count C in front, compressed as the file stores them: names and call signs as a typical
// database holds them, the other texts empty, so that the block fits its 3-byte length) through the open
// command: the parse, the Standard tree, the conversion and the new database built in the scratch
// set. Baseline from the same run, alternating with the open: the same file read whole into a buffer
// kept for the run. Prints the file's size and the peak resident size.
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
#include "support/tz7020_file_builder.h"

#include <QCoreApplication>
#include "bench_support.h"

#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr int32_t Records = 500000;

Tz7020FileBuilder WithFullDatabase() {
    std::vector<ContactRecord> contacts(Records);
    for (int32_t i = 0; i < Records; ++i) {
        ContactRecord& r = contacts[static_cast<size_t>(i)];
        FillTypicalContact(r, i);
        r.City = "";
        r.Prov = "";
        r.Country = "";
        r.Remarks = "";
    }
    std::vector<uint8_t> packed;
    int32_t replaced = 0;
    const int64_t length = CompressContactList(contacts, packed, 0, "Contact database", replaced);
    Check(length < (1 << 24), "a database block of at most 16 MB");
    Tz7020FileBuilder f;
    f.Set("dbCount", PayloadBuilder().H(3, Records));
    f.Set("database", PayloadBuilder().H(3, length).Raw(
                          QByteArray(reinterpret_cast<const char*>(packed.data()), static_cast<qsizetype>(length))));
    return f;
}

}   // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchFolder folder;
    StartWithDefaultCodeplug();
    Sibling::RegisterSiblingImporters(GetFilesHooks());

    const QString path = folder.file("tz7020.rdt");
    const QByteArray bytes = WithFullDatabase().File();
    Check(PlainSave(path, bytes), "writing the file");
    std::printf("TZ7020 V1323 file with %d database records: %.1f MB\n", Records, bytes.size() / (1024.0 * 1024.0));

    const auto [open, plainRead] = MedianPair(
        3,
        [&] {
            Check(OpenDocument().Open(path, true, FilesScratchSet(), ProgramProgress(), BenchReporter()), "the open");
        },
        [&] { PlainRead(path); });
    Check(Cur().RX_Contacts[Records - 1].Valid == 1, "the last database record");

    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    PrintRatio("TZ7020 file, 500000 database records, open", open, "read into a kept buffer", plainRead);
    std::printf("peak resident %.1f MB (the program's table sets included)\n", usage.ru_maxrss / 1024.0);
    return 0;
}
