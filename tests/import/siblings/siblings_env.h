#pragma once
// The table sets of the sibling tests: the program's sets and one more for snapshots, made once
// per test executable.
#include "model/codeplug.h"

// Allocates the program's sets (once) and sets the model constants and the code page of the texts.
void UseTableSets();
// The one further full-size set of the executable, for the tests' own copies.
Codeplug& Snapshot();

#include "import/siblings/versioned_import.h"
#include "import/standard/standard_tree.h"
#include "support/fake_messages.h"
#include "support/temp_app_folder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// The open command with the TZ6240, TL720 and TZ3910 families registered, in the program's order.
class SiblingOpenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Opens the bytes as a file.
    bool Open(const QByteArray& file);
    // Parses a payload into the family's records and writes their tree; false when the parse fails.
    bool Parse(const Sibling::TableFamily& family, int version, const QByteArray& payload, StandardTree& tree);

    TempAppFolder folder_;
    FakeMessages messages_;
};

// The values of the children of root section `section` named `name` (items or leaves), in order.
QStringList SectionChildren(const StandardTree& tree, const QString& section, const QString& name);
// The names of the field nodes under item `value` of `item` in `section` ("" item: the section's own
// fields), in order, and the value of one of them ("(none)" when there is none).
QStringList ItemFieldNames(const StandardTree& tree, const QString& section, const QString& item, const QString& value);
QString ItemFieldValue(const StandardTree& tree, const QString& section, const QString& item, const QString& value,
                       const QString& field);
// The value of a root node ("Band", "Model"...).
QString RootNodeValue(const StandardTree& tree, const QString& root);
