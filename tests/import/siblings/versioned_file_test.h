#pragma once
// The start of a versioned sibling family's tests: the program's sets with a new codeplug, only the
// family in the open command's list, and the family's parse and the open command on built files.
#include "files/file_cursor.h"
#include "import/siblings/sibling_engine.h"
#include "support/fake_messages.h"
#include "support/temp_app_folder.h"
#include "support/versioned_file_builder.h"

#include <gtest/gtest.h>

struct FilesHooks;

struct FamilyUnderTest {
    void (*Register)(FilesHooks& hooks);
    bool (*Parse)(FileCursor& payload, const QString& version, Sibling::Records& records, Reporter& reporter);
    Sibling::Records& (*Records)();
};

class VersionedFileTest : public ::testing::Test {
protected:
    explicit VersionedFileTest(FamilyUnderTest family) : family_(family) {}
    void SetUp() override;
    void TearDown() override;

    // The builder's payload under its own version text, or under `version`.
    bool Parse(const VersionedFileBuilder& f, const QByteArray& version = {});
    // The open command on a file of these bytes.
    bool Open(const QByteArray& bytes);
    const Sibling::Value& At(const char* table, int entry, const char* field, int element = 0);
    QString Text(const char* table, int entry, const char* field);
    // Opens damaged copies of the file one after the other: none may crash, and one that fails
    // must leave the working codeplug as the last good open left it. Returns how many failed.
    int OpenMutants(const QByteArray& file, int flips, int truncations);

    FamilyUnderTest family_;
    TempAppFolder folder_;
    FakeMessages messages_;
};
