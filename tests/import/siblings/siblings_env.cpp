#include "siblings_env.h"

#include "app/bands.h"
#include "app/program_state.h"
#include "app/system_probes.h"
#include "model/table_sets.h"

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
