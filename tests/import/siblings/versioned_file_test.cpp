#include "versioned_file_test.h"

#include "app/progress.h"
#include "files/data_file_io.h"
#include "files/files_hooks.h"
#include "files/scratch_set.h"
#include "model/table_sets.h"
#include "siblings_env.h"
#include "support/file_helpers.h"
#include "support/mutations.h"

#include <utility>

void VersionedFileTest::SetUp() {
    UseTableSets();
    NewFileData(messages_);
    FilesHooks& hooks = GetFilesHooks();
    hooks.siblings.clear();
    family_.Register(hooks);
    messages_.clear();
}

void VersionedFileTest::TearDown() { GetFilesHooks().siblings.clear(); }

bool VersionedFileTest::Parse(const VersionedFileBuilder& f, const QByteArray& version) {
    FileCursor cursor(f.Payload());
    const QByteArray v = version.isEmpty() ? f.VersionText() : version;
    return family_.Parse(cursor, QString::fromLatin1(v), family_.Records(), messages_);
}

bool VersionedFileTest::Open(const QByteArray& bytes) {
    const QString path = folder_.file("sibling.rdt");
    WriteFile(path, bytes);
    Progress progress;
    return Open_Data_File(path, false, FilesScratchSet(), progress, messages_);
}

const Sibling::Value& VersionedFileTest::At(const char* table, int entry, const char* field, int element) {
    const Sibling::Table& t = family_.Records()[table];
    return t.At(entry - t.Shape().Lower, t.Field(field), element);
}

QString VersionedFileTest::Text(const char* table, int entry, const char* field) {
    const Sibling::Table& t = family_.Records()[table];
    return Sibling::ValueText(t, entry - t.Shape().Lower, t.Field(field), 0);
}

namespace {

// The sets alike in everything but their contact databases (a failed open leaves that one alone
// only up to the entries the file would have replaced).
bool AlikeButTheDatabase(Codeplug& a, Codeplug& b) {
    ContactDatabase keepA, keepB;
    std::swap(a.RX_Contacts, keepA);
    std::swap(b.RX_Contacts, keepB);
    const bool alike = a == b;
    std::swap(a.RX_Contacts, keepA);
    std::swap(b.RX_Contacts, keepB);
    return alike;
}

}  // namespace

int VersionedFileTest::OpenMutants(const QByteArray& file, int flips, int truncations) {
    Snapshot() = Cur();
    int failed = 0;
    for (const Mutant& m : Mutants(file, 5, flips, truncations)) {
        messages_.clear();
        if (Open(m.bytes)) {
            Snapshot() = Cur();
        } else {
            ++failed;
            EXPECT_TRUE(AlikeButTheDatabase(Cur(), Snapshot())) << m.what.toStdString();
            if (HasFailure()) break;
        }
    }
    return failed;
}
