// Opening a TZ3910 data file whose contact database holds 500000 packed records, through the open
// command (parse, Standard tree, conversion, the database over ours), beside its baseline from the
// same run, alternating the two: the same file read whole into a buffer kept for the run.
#include "app/progress.h"
#include "files/data_file_io.h"
#include "files/files_hooks.h"
#include "files/scratch_set.h"
#include "import/siblings/sibling_registry.h"
#include "import/siblings/tz3910/tz3910_payload.h"
#include "model/table_sets.h"
#include "session/document.h"
#include "support/payload_builder.h"
#include "support/tz3910_file_builder.h"

#include <QCoreApplication>
#include "bench_support.h"

#include <cstdio>

namespace {

constexpr int Records = 500000;

// The newest layout with the smallest sections but a database of `Records` packed records, each with
// a name and a city, numbered 1 up.
QByteArray DatabaseFile() {
    QByteArray block;
    block.reserve(Records * 24);
    for (int id = 1; id <= Records; ++id)
        block +=
            CompressedContact(1000000 + id, id, id % 3, 0, {QStringLiteral("N%1").arg(id), QStringLiteral("City")});
    block += QByteArray(1, '\0');
    const QByteArray contacts = PayloadBuilder().B(0).H(3, 0).H(4, block.size()).Raw(block).H(2, 0);
    return Tz3910File(1057, Tz3910SmallestPayload(1057, "V102", QByteArray(2, '\0'), contacts));
}

}   // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchFolder folder;
    StartWithDefaultCodeplug();
    FilesHooks& hooks = GetFilesHooks();
    Sibling::RegisterSiblingImporters(hooks);

    const QString path = folder.file("tz3910.rdt");
    const QByteArray file = DatabaseFile();
    Check(PlainSave(path, file), "writing the file");
    std::printf("TZ3910 file with %d database records: %.1f MB\n", Records, file.size() / (1024.0 * 1024.0));
    Check(OpenDocument().Open(path, false, FilesScratchSet(), ProgramProgress(), BenchReporter()), "the open");
    Check(Cur().RX_Contacts[Records / 4].Code == 1000000 + Records / 4 + 1, "the database import");

    const auto [open, plainRead] = MedianPair(
        3,
        [&] {
            Check(OpenDocument().Open(path, false, FilesScratchSet(), ProgramProgress(), BenchReporter()), "the open");
        },
        [&] { PlainRead(path); });
    PrintRatio("TZ3910 file, 500000 database records, open", open, "read into a kept buffer", plainRead);
    char baseline[64];
    std::snprintf(baseline, sizeof baseline, "read of %.1f MB into a kept buffer", file.size() / 1e6);
    PrintRowMs("TZ3910 file with 500000 packed database records, open", open, baseline, plainRead, "a few seconds");
    return 0;
}
