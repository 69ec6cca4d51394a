#pragma once
// The start of a versioned sibling family's tests: the program's sets with a new codeplug, only the
// family in the open command's list (after the one it follows there, if any), and the family's
// parse and the open command on built files.
#include "files/file_cursor.h"
#include "import/siblings/sibling_engine.h"
#include "siblings_env.h"
#include "support/fake_messages.h"
#include "support/temp_app_folder.h"
#include "support/versioned_file_builder.h"

#include <gtest/gtest.h>

struct FilesHooks;

struct FamilyUnderTest {
    const Sibling::TableFamily& (*Tables)();
    // A family the open command asks first, when the test needs it there.
    const char* Before = nullptr;

    void Register(FilesHooks& hooks) const;
    bool Parse(FileCursor& payload, const QString& version, Sibling::Records& records, Reporter& reporter) const;
    Sibling::Records& Records() const { return TestRecords(Tables()); }
};

// Outside the fixture: parses the builder's payload with the family's parse into its records on the
// program's sets; the messages shown land in `shown`.
bool ParsePayload(const FamilyUnderTest& family, const VersionedFileBuilder& f, QStringList* shown = nullptr);
// A field of an entry, the entry numbered as its table numbers them.
const Sibling::Value& ValueAt(const Sibling::Table& t, int entry, const char* field, int element = 0);

class VersionedFileTest : public SiblingFileTest {
protected:
    explicit VersionedFileTest(FamilyUnderTest family) : family_(family) {}
    void RegisterFamilies(FilesHooks& hooks) override;

    // The builder's payload under its own version text, or under `version`.
    bool Parse(const VersionedFileBuilder& f, const QByteArray& version = {});
    const Sibling::Table& Table(const char* table) { return family_.Records()[table]; }
    const Sibling::Value& At(const char* table, int entry, const char* field, int element = 0);
    QString Text(const char* table, int entry, const char* field);
    // Opens the family's open sample after clearing our channel 5: the file holds channel 5
    // "Sibling" at 145.525 MHz, zone 0 "Z" naming it twice, the contacts of SetOpenSampleContacts
    // and FM channel 100 at `fmMHz`. It opens, they reach the working codeplug (the zone's
    // duplicate member gone) and the working codeplug is the file image.
    void ExpectOpenSample(const QByteArray& file, double fmMHz);

    FamilyUnderTest family_;
};

// The open sample's contacts: 123456 in the compressed list at 0, database record 4242 at 2 (a
// block of one record) marked as a friend.
void SetOpenSampleContacts(VersionedFileBuilder& f);
// The lists a mutation test fills so that its mutants land in them too: a call-book entry, two
// compressed contacts and a group of one.
void SetMutationLists(VersionedFileBuilder& f);
// One entry in each list whose nodes the writer adds but the channels, radio IDs, zones and
// roaming lists, which the family's own layout gives.
void SetEveryListOnce(VersionedFileBuilder& f);
