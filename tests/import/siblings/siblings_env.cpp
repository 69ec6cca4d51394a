#include "siblings_env.h"

#include "app/bands.h"
#include "app/program_state.h"
#include "app/system_probes.h"
#include "app/progress.h"
#include "files/data_file_io.h"
#include "files/files_hooks.h"
#include "files/scratch_set.h"
#include "import/siblings/tl720/tl720_import.h"
#include "import/siblings/tz3910/tz3910_import.h"
#include "import/siblings/tz6240/tz6240_import.h"
#include "model/table_sets.h"
#include "support/file_helpers.h"

#include <memory>

void UseTableSets() {
    InitModelConstants();
    Program().SysLcidText = QStringLiteral("409");   // data-file texts in code page 1252
    AllocateTableSets();
}

Codeplug& Snapshot() {
    static std::unique_ptr<Codeplug> set = Codeplug::Create();
    return *set;
}

namespace {

int32_t RootNamed(const StandardTree& tree, const QString& name) {
    for (int32_t root = 0; root >= 0 && root < tree.Count(); root = tree.Node(root).Next)
        if (tree.Name(root) == name) return root;
    return -1;
}

// The node whose fields are asked for: the item, or the section itself.
int32_t Holder(const StandardTree& tree, const QString& section, const QString& item, const QString& value) {
    const int32_t root = RootNamed(tree, section);
    if (root < 0 || item.isEmpty()) return root;
    for (int32_t c = tree.Node(root).FirstChild; c >= 0; c = tree.Node(c).Next)
        if (tree.Name(c) == item && tree.Value(c) == value) return c;
    return -1;
}

}  // namespace

QStringList SectionChildren(const StandardTree& tree, const QString& section, const QString& name) {
    QStringList out;
    const int32_t root = RootNamed(tree, section);
    for (int32_t c = root < 0 ? -1 : tree.Node(root).FirstChild; c >= 0; c = tree.Node(c).Next)
        if (tree.Name(c) == name) out << tree.Value(c).toString();
    return out;
}

QStringList ItemFieldNames(const StandardTree& tree, const QString& section, const QString& item, const QString& value) {
    QStringList out;
    const int32_t holder = Holder(tree, section, item, value);
    for (int32_t f = holder < 0 ? -1 : tree.Node(holder).FirstChild; f >= 0; f = tree.Node(f).Next)
        out << tree.Name(f).toString();
    return out;
}

QString ItemFieldValue(const StandardTree& tree, const QString& section, const QString& item, const QString& value,
                       const QString& field) {
    const int32_t holder = Holder(tree, section, item, value);
    for (int32_t f = holder < 0 ? -1 : tree.Node(holder).FirstChild; f >= 0; f = tree.Node(f).Next)
        if (tree.Name(f) == field) return tree.Value(f).toString();
    return QStringLiteral("(none)");
}

QString RootNodeValue(const StandardTree& tree, const QString& root) {
    const int32_t r = RootNamed(tree, root);
    return r < 0 ? QStringLiteral("(none)") : tree.Value(r).toString();
}

void SiblingOpenTest::SetUp() {
    UseTableSets();
    NewFileData(messages_);
    FilesHooks& hooks = GetFilesHooks();
    hooks.siblings.clear();
    Tz6240::RegisterTz6240(hooks);
    Tl720::RegisterTl720(hooks);
    Tz3910::RegisterTz3910(hooks);
    messages_.clear();
}

void SiblingOpenTest::TearDown() { GetFilesHooks().siblings.clear(); }

bool SiblingOpenTest::Open(const QByteArray& file) {
    const QString path = folder_.file("sibling.rdt");
    WriteFile(path, file);
    Progress progress;
    return Open_Data_File(path, false, FilesScratchSet(), progress, messages_);
}

bool SiblingOpenTest::Parse(const Sibling::TableFamily& family, int version, const QByteArray& payload,
                            StandardTree& tree) {
    FileCursor cursor(payload);
    Sibling::Records& records = Sibling::RecordsOf(family);
    if (!Sibling::ParseVersionedPayload(family, cursor, "V" + QString::number(version), records, messages_))
        return false;
    Sibling::WriteVersionedStandard(family, records, tree);
    return true;
}
