#pragma once
// The table sets of the sibling tests: the program's sets and one more for snapshots, made once
// per test executable; the fixture of the open command with the families a test registers, and
// the Standard-tree look-ups the tests share.
#include "model/codeplug.h"

// Allocates the program's sets (once) and sets the model constants and the code page of the texts.
void UseTableSets();
// The one further full-size set of the executable, for the tests' own copies.
Codeplug& Snapshot();
// The two sets equal as their operator== has them (with or without the contact databases), in a
// fraction of its time: tables whose bytes are equal are equal without a call per entry.
bool SameSets(const Codeplug& a, const Codeplug& b);
bool SameButTheDatabase(const Codeplug& a, const Codeplug& b);
// to = from, in a fraction of the time of the set's operator=.
void CopySet(Codeplug& to, const Codeplug& from);

#include "import/siblings/versioned_import.h"
#include "import/standard/standard_tree.h"
#include "support/fake_messages.h"
#include "support/temp_app_folder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>

struct FilesHooks;

// Records of a family kept for the test executable: what a test's parse fills and its checks read.
Sibling::Records& TestRecords(const Sibling::TableFamily& family);
// Puts only the named families into the open command's list, in the program's order (the older
// sibling's whole-record loader with "TZ5130").
void RegisterOnly(FilesHooks& hooks, std::initializer_list<const char*> families);

// A file the open command refuses, and what the user is told.
struct RefusedFile {
    const char* name;
    QByteArray file;
    QStringList messages;
};

// The open command on the program's sets with a new codeplug, the test's families registered.
class SiblingFileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The families the open command knows during the test, in the program's order.
    virtual void RegisterFamilies(FilesHooks& hooks) = 0;
    // Opens the bytes as a file.
    bool Open(const QByteArray& file);
    // Opens damaged copies of the file one after the other: none may crash, and one that fails
    // must leave the working codeplug and the file image as the last good open left them. Returns
    // how many failed.
    int OpenMutants(const QByteArray& file, int flips, int truncations);
    // Opens each file from the codeplug as it is now: each is refused with its messages and leaves
    // the working codeplug, the file image and the new-file flag (cleared first) alone.
    void ExpectRefused(std::initializer_list<RefusedFile> files);

    TempAppFolder folder_;
    FakeMessages messages_;
};

// The open command with the TZ6240, TL720 and TZ3910 families registered, in the program's order.
class SiblingOpenTest : public SiblingFileTest {
protected:
    void RegisterFamilies(FilesHooks& hooks) override;
    // Parses a payload into the family's records and writes their tree; false when the parse fails.
    bool Parse(const Sibling::TableFamily& family, int version, const QByteArray& payload, StandardTree& tree);
};

// The values of the children of root section `section` named `name` (items or leaves), in order.
QStringList SectionChildren(const StandardTree& tree, const QString& section, const QString& name);
// The names of the field nodes under item `value` of `item` in `section` ("" item: the section's own
// fields), in order, and the value of one of them ("(none)" when there is none).
QStringList ItemFieldNames(const StandardTree& tree, const QString& section, const QString& item, const QString& value);
QString ItemFieldValue(const StandardTree& tree, const QString& section, const QString& item, const QString& value,
                       const QString& field);
// The root node of that name; -1 when there is none.
int32_t RootNamed(const StandardTree& tree, const QString& name);
// The value of a root node ("Band", "Model"...).
QString RootNodeValue(const StandardTree& tree, const QString& root);
// Every node of the tree as name=value, in node order.
QStringList NodeTexts(const StandardTree& tree);
// The paths of the nodes of the tree the Standard import's vocabulary does not hold, each once.
QStringList UnknownStandardNodes(const StandardTree& tree);
