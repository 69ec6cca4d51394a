#include "versioned_file_test.h"

#include "files/files_hooks.h"
#include "support/payload_builder.h"

void VersionedFileTest::RegisterFamilies(FilesHooks& hooks) {
    if (family_.RegisterBefore) family_.RegisterBefore(hooks);
    family_.Register(hooks);
}

bool VersionedFileTest::Parse(const VersionedFileBuilder& f, const QByteArray& version) {
    FileCursor cursor(f.Payload());
    const QByteArray v = version.isEmpty() ? f.VersionText() : version;
    return family_.Parse(cursor, QString::fromLatin1(v), family_.Records(), messages_);
}

const Sibling::Value& VersionedFileTest::At(const char* table, int entry, const char* field, int element) {
    const Sibling::Table& t = Table(table);
    return t.At(entry - t.Shape().Lower, t.Field(field), element);
}

QString VersionedFileTest::Text(const char* table, int entry, const char* field) {
    const Sibling::Table& t = Table(table);
    return Sibling::ValueText(t, entry - t.Shape().Lower, t.Field(field), 0);
}

void SetMutationLists(VersionedFileBuilder& f) {
    f.Set("callBook", PayloadBuilder().B(1).B(0).B(3).T(3, "123").Z(15, "Book"));
    f.Set("contacts", PayloadBuilder().Block(CompressedContact(1, 1, 0, 0, {"A"}) + CompressedContact(2, 2, 0, 0, {"B"})));
    f.Set("groups", PayloadBuilder().B(1).B(0).Z(35, "G").B(1).H(2, 1));
}

void SetEveryListOnce(VersionedFileBuilder& f) {
    f.Set("scans", PayloadBuilder().B(1).B(0).Z(16, "S").Bs({0, 0}).W(0).W(0).Bs({0, 0, 0, 0, 0}).B(1).B(0).W(0));
    f.Set("callBook", PayloadBuilder().B(1).B(0).B(3).T(3, "123").Z(15, "Book"));
    f.Set("contacts", PayloadBuilder().Block(CompressedContact(1, 1, 0, 0, {"A"})));
    f.Set("messages", PayloadBuilder().B(1).B(0).Z(200, "Hello"));
    f.Set("fm", PayloadBuilder().B(1).B(0).B(0).H(2, 8800));
    f.Set("groups", PayloadBuilder().B(1).B(0).Z(35, "G").B(1).H(2, 1));
    f.Set("tone2Decodes", PayloadBuilder().B(1).B(0).H(2, 10000).H(2, 12000).B(0).Z(16, "T"));
}
