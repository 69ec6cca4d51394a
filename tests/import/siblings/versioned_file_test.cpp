/*
 * Shared helpers for tests of versioned sibling files. FamilyUnderTest registers the family under
 * test with the file hooks, optionally after one other name, and parses payloads through
 * Sibling::ParseVersionedPayload into its records. VersionedFileTest uses it to parse a builder's
 * payload, read a value or text by a table's own entry number, and check what opening a sample
 * file must leave in the codeplug. The free setters fill builder sections with small fixed lists
 * that several family tests reuse.
 */
#include "versioned_file_test.h"

#include "files/data_file_io.h"
#include "files/files_hooks.h"
#include "model/table_sets.h"
#include "support/payload_builder.h"

void FamilyUnderTest::Register(FilesHooks& hooks) const {
    const char* name = Tables().family().Family;
    // When Before is set, it is registered together with the family, ahead of the family's name.
    if (Before)
        RegisterOnly(hooks, {Before, name});
    else
        RegisterOnly(hooks, {name});
}

bool FamilyUnderTest::Parse(FileCursor& payload, const QString& version, Sibling::Records& records,
                            Reporter& reporter) const {
    return Sibling::ParseVersionedPayload(Tables(), payload, version, records, reporter);
}

void VersionedFileTest::RegisterFamilies(FilesHooks& hooks) { family_.Register(hooks); }

bool VersionedFileTest::Parse(const VersionedFileBuilder& f, const QByteArray& version) {
    FileCursor cursor(f.Payload());
    // An empty version means the builder's own version text is used, so a test can parse the same
    // payload as a different version.
    const QByteArray v = version.isEmpty() ? f.VersionText() : version;
    return family_.Parse(cursor, QString::fromLatin1(v), family_.Records(), messages_);
}

// Parses without a fixture. Set up the table sets first, and pass shown as null when the messages
// are not needed.
bool ParsePayload(const FamilyUnderTest& family, const VersionedFileBuilder& f, QStringList* shown) {
    UseTableSets();   // older files take the repeater band edges from the band plan in force
    FakeMessages messages;
    FileCursor cursor(f.Payload());
    const bool ok = family.Parse(cursor, QString::fromLatin1(f.VersionText()), family.Records(), messages);
    if (shown) *shown = messages.texts();
    return ok;
}

// Entry numbers are shifted by the shape's lower bound before indexing. For example, a table whose
// shape starts at 1 keeps entry 1 in row 0.
const Sibling::Value& ValueAt(const Sibling::Table& t, int entry, const char* field, int element) {
    return t.At(entry - t.Shape().Lower, t.Field(field), element);
}

const Sibling::Value& VersionedFileTest::At(const char* table, int entry, const char* field, int element) {
    return ValueAt(Table(table), entry, field, element);
}

QString VersionedFileTest::Text(const char* table, int entry, const char* field) {
    const Sibling::Table& t = Table(table);
    return Sibling::ValueText(t, entry - t.Shape().Lower, t.Field(field), 0);
}

void VersionedFileTest::ExpectOpenSample(const QByteArray& file, double fmMHz) {
    // Channel 5 is invalidated first, so its Valid of 1 afterwards proves the file set it.
    Cur().ChannelDadas[5].Valid = 0;
    ASSERT_TRUE(Open(file));
    EXPECT_EQ(messages_.texts(), QStringList{"Load File OK"});
    EXPECT_EQ(Cur().ChannelDadas[5].Valid, 1);
    EXPECT_EQ(Cur().ChannelDadas[5].RX_Fre, 145.525);
    EXPECT_EQ(Cur().ChannelDadas[5].Name.Text(), "Sibling");
    EXPECT_EQ(Cur().Zones[0].ZoneName.Text(), "Z");
    EXPECT_EQ(Cur().Zones[0].CH_Count, 1);   // the duplicate member went
    EXPECT_EQ(Cur().Contacts[0].Code, 123456);
    EXPECT_EQ(Cur().RX_Contacts[2].Code, 4242);
    EXPECT_EQ(Cur().RX_Contacts[2].MyFriend, 1);
    // fmMHz is passed in because each family's sample writes its own FM frequency for entry 100.
    EXPECT_EQ(Cur().FMDadas[100].RxFre, fmMHz);
    EXPECT_TRUE(SameSets(Cur(), FileImage()));
}

// Writes one contact coded 123456 and a database record numbered 3 coded 4242, with friend mark 2
// on it, which ExpectOpenSample then checks at RX_Contacts[2].
void SetOpenSampleContacts(VersionedFileBuilder& f) {
    f.Set("contacts", PayloadBuilder().Block(CompressedContact(123456, 1, 1, 0, {"Team"})));
    f.Set("database", PayloadBuilder().Block(CompressedContact(4242, 3, 0, 0, {"Friend"})));
    f.Set("friends", PayloadBuilder().H(2, 1).H(3, 2));
}

// Fills the call book, two contacts numbered 1 and 2, and one group holding one member.
void SetMutationLists(VersionedFileBuilder& f) {
    f.Set("callBook", PayloadBuilder().B(1).B(0).B(3).T(3, "123").Z(15, "Book"));
    f.Set("contacts",
          PayloadBuilder().Block(CompressedContact(1, 1, 0, 0, {"A"}) + CompressedContact(2, 2, 0, 0, {"B"})));
    f.Set("groups", PayloadBuilder().B(1).B(0).Z(35, "G").B(1).H(2, 1));
}

// Writes one entry into each of these list sections, each using its own layout.
void SetEveryListOnce(VersionedFileBuilder& f) {
    f.Set("scans", PayloadBuilder().B(1).B(0).Z(16, "S").Bs({0, 0}).W(0).W(0).Bs({0, 0, 0, 0, 0}).B(1).B(0).W(0));
    f.Set("callBook", PayloadBuilder().B(1).B(0).B(3).T(3, "123").Z(15, "Book"));
    f.Set("contacts", PayloadBuilder().Block(CompressedContact(1, 1, 0, 0, {"A"})));
    f.Set("messages", PayloadBuilder().B(1).B(0).Z(200, "Hello"));
    f.Set("fm", PayloadBuilder().B(1).B(0).B(0).H(2, 8800));
    f.Set("groups", PayloadBuilder().B(1).B(0).Z(35, "G").B(1).H(2, 1));
    f.Set("tone2Decodes", PayloadBuilder().B(1).B(0).H(2, 10000).H(2, 12000).B(0).Z(16, "T"));
}
