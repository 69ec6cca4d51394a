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
    void (*Register)(FilesHooks& hooks);
    bool (*Parse)(FileCursor& payload, const QString& version, Sibling::Records& records, Reporter& reporter);
    Sibling::Records& (*Records)();
    // A family the open command asks first, when the test needs it there.
    void (*RegisterBefore)(FilesHooks& hooks) = nullptr;
};

class VersionedFileTest : public SiblingFileTest {
protected:
    explicit VersionedFileTest(FamilyUnderTest family) : family_(family) {}
    void RegisterFamilies(FilesHooks& hooks) override;

    // The builder's payload under its own version text, or under `version`.
    bool Parse(const VersionedFileBuilder& f, const QByteArray& version = {});
    const Sibling::Table& Table(const char* table) { return family_.Records()[table]; }
    const Sibling::Value& At(const char* table, int entry, const char* field, int element = 0);
    QString Text(const char* table, int entry, const char* field);

    FamilyUnderTest family_;
};

// The lists a mutation test fills so that its mutants land in them too: a call-book entry, two
// compressed contacts and a group of one.
void SetMutationLists(VersionedFileBuilder& f);
// One entry in each list whose nodes the writer adds but the channels, radio IDs, zones and
// roaming lists, which the family's own layout gives.
void SetEveryListOnce(VersionedFileBuilder& f);
