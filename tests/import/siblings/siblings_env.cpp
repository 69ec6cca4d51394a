/*
 * Test support for opening sibling-family files. The model tables are set up once and a shared
 * Snapshot codeplug is kept, and each test compares the open document against it. Records are
 * compared and copied member by member through their Fields walks, matching each member of one
 * object to the member at the same offset in the other. The SiblingFileTest fixture opens files
 * written to a scratch folder and checks that failed or refused opens leave both the current set
 * and the file image unchanged. The remaining helpers read StandardTree sections and items, and
 * list tree nodes that the standard vocabulary does not name.
 */
#include "siblings_env.h"

#include "app/bands.h"
#include "app/program_state.h"
#include "app/system_probes.h"
#include "app/progress.h"
#include "files/data_file_io.h"
#include "files/files_hooks.h"
#include "files/scratch_set.h"
#include "import/siblings/sibling_registry.h"
#include "import/standard/standard_vocabulary.h"
#include "model/record_fields.h"
#include "model/table_sets.h"
#include "session/document.h"
#include "support/file_helpers.h"
#include "support/mutations.h"

#include <cstring>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

void UseTableSets() {
    // The constants come first, then the language text, and only then are the table sets
    // allocated.
    InitModelConstants();
    Program().SysLcidText = QStringLiteral("409");   // data-file texts in code page 1252
    AllocateTableSets();
}

Codeplug& Snapshot() {
    // Created on the first call and kept for the whole test run, so every test shares this one set
    // and CopySet refills it.
    static std::unique_ptr<Codeplug> set = Codeplug::Create();
    return *set;
}

namespace {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
// The member of `b` that `member` is of `a`: at the same offset in the same type.
template <class M, class T>
const M& Counterpart(const M& member, const T& a, const T& b) {
    // The byte distance of `member` inside `a`. This holds only when `member` really lies inside
    // `a`; any other reference gives a pointer into unrelated memory of `b`.
    const auto offset = reinterpret_cast<const char*>(&member) - reinterpret_cast<const char*>(&a);
    return *reinterpret_cast<const M*>(reinterpret_cast<const char*>(&b) + offset);
}

template <class T>
bool Same(const T& a, const T& b);

// Entries with equal bytes are equal, those that hold a list or a text too: equal bytes point to the
// same one. Where the bytes differ (padding, the rest of a text after its end, two copies of one
// list) the entries are compared one by one.
template <class E>
bool SameEntries(const E* a, const E* b, size_t n) {
    // With n == 0 neither pointer reaches memcmp, so the null data of an empty vector is never
    // read.
    if (n == 0 || std::memcmp(static_cast<const void*>(a), static_cast<const void*>(b), n * sizeof(E)) == 0)
        return true;
    for (size_t i = 0; i < n; ++i)
        if (!Same(a[i], b[i])) return false;
    return true;
}

// Records that are more than bytes (a list, a QString) compare member by member, as their Fields
// name them (every member: the set's copies and the file code rely on it too); the contact
// database only where `database`.
template <class T>
bool SameFields(const T& a, const T& b, bool database = true) {
    bool same = true;
    T::Fields(a, [&](const char*, const auto& member) {
        using M = std::remove_cvref_t<decltype(member)>;
        // Once one member differs, the rest are skipped. With database false, every
        // ContactDatabase member is taken as equal.
        if (same && (database || !std::is_same_v<M, ContactDatabase>)) same = Same(member, Counterpart(member, a, b));
    });
    return same;
}

template <class T>
bool Same(const T& a, const T& b) {
    // The branch order matters: a ContactDatabase must not fall into the field or byte branches,
    // and arithmetic values must use == so that 0.0 and -0.0 count as equal.
    if constexpr (std::is_same_v<T, ContactDatabase>) {
        if (a.SharesEntries(b)) return true;
        return a.size() == b.size() && SameEntries(a.begin(), b.begin(), static_cast<size_t>(a.size()));
    } else if constexpr (IsStdArray<T>::value || IsVector<T>::value) {
        return a.size() == b.size() && SameEntries(a.data(), b.data(), a.size());
    } else if constexpr (std::is_arithmetic_v<T>) {
        return a == b;
    } else if constexpr (std::is_trivially_copyable_v<T>) {
        // The bytes may differ only in padding, so == decides before the values are called
        // different.
        return std::memcmp(&a, &b, sizeof(T)) == 0 || a == b;
    } else if constexpr (FieldRecord<T>) {
        return SameFields(a, b);
    } else {
        return a == b;
    }
}

// A copy that leaves entries of a list table that are equal already: assigning all of them is most
// of the time of a copy of the whole set.
template <class T>
void Assign(T& to, const T& from) {
    // Only arrays whose entries are not plain bytes are copied entry by entry. For example, with
    // 1000 records of which 3 differ, only 3 assignments run.
    if constexpr (IsStdArray<T>::value && !std::is_trivially_copyable_v<T>) {
        if (Same(to, from)) return;
        for (size_t i = 0; i < to.size(); ++i)
            if (!Same(to[i], from[i])) to[i] = from[i];
    } else {
        to = from;
    }
}

}   // namespace

void CopySet(Codeplug& to, const Codeplug& from) {
    // Walks the members of `to` and fills each one from the member at the same offset in `from`.
    Codeplug::Fields(to, [&](const char*, auto& member) { Assign(member, Counterpart(member, to, from)); });
}

bool SameSets(const Codeplug& a, const Codeplug& b) { return SameFields(a, b); }
bool SameButTheDatabase(const Codeplug& a, const Codeplug& b) { return SameFields(a, b, false); }

int32_t RootNamed(const StandardTree& tree, const QString& name) {
    // Roots are chained through Next starting at node 0, and the first root with the name wins. An
    // empty tree or a missing name gives -1.
    for (int32_t root = 0; root >= 0 && root < tree.Count(); root = tree.Node(root).Next)
        if (tree.Name(root) == name) return root;
    return -1;
}

namespace {

// The node whose fields are asked for: the item, or the section itself.
int32_t Holder(const StandardTree& tree, const QString& section, const QString& item, const QString& value) {
    const int32_t root = RootNamed(tree, section);
    // An empty item asks for the section node's own fields.
    if (root < 0 || item.isEmpty()) return root;
    for (int32_t c = tree.Node(root).FirstChild; c >= 0; c = tree.Node(c).Next)
        if (tree.Name(c) == item && tree.Value(c) == value) return c;
    return -1;
}

}   // namespace

QStringList SectionChildren(const StandardTree& tree, const QString& section, const QString& name) {
    QStringList out;
    const int32_t root = RootNamed(tree, section);
    // A missing section gives an empty list.
    for (int32_t c = root < 0 ? -1 : tree.Node(root).FirstChild; c >= 0; c = tree.Node(c).Next)
        if (tree.Name(c) == name) out << tree.Value(c).toString();
    return out;
}

QStringList ItemFieldNames(const StandardTree& tree, const QString& section, const QString& item,
                           const QString& value) {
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
    // The same text comes back whether the section, the item or the field is missing.
    return QStringLiteral("(none)");
}

QString RootNodeValue(const StandardTree& tree, const QString& root) {
    const int32_t r = RootNamed(tree, root);
    return r < 0 ? QStringLiteral("(none)") : tree.Value(r).toString();
}

void SiblingFileTest::SetUp() {
    UseTableSets();
    // A fresh document comes first. The hooks are then cleared so that only the families the
    // subclass registers are seen, and the messages from setup are dropped.
    OpenDocument().New(messages_);
    FilesHooks& hooks = GetFilesHooks();
    hooks.siblings.clear();
    RegisterFamilies(hooks);
    messages_.clear();
}

void SiblingFileTest::TearDown() {
    // Clears the hooks so that a later fixture does not inherit these families.
    GetFilesHooks().siblings.clear();
    SetBandCode(0);   // a new codeplug keeps the band: the next test starts from the program's own
}

bool SiblingFileTest::Open(const QByteArray& file) {
    // Every call overwrites the same scratch file.
    const QString path = folder_.file("sibling.rdt");
    WriteFile(path, file);
    Progress progress;
    return OpenDocument().Open(path, false, FilesScratchSet(), progress, messages_);
}

int SiblingFileTest::OpenMutants(const QByteArray& file, int flips, int truncations) {
    // The snapshot starts as the current set. After each successful open it moves to the new
    // state, so a failing mutant is checked against the last set that opened.
    CopySet(Snapshot(), Cur());
    int failed = 0;
    for (const Mutant& m : Mutants(file, 5, flips, truncations)) {
        messages_.clear();
        if (Open(m.bytes)) {
            CopySet(Snapshot(), Cur());
        } else {
            ++failed;
            // Not the contact databases: a failed open leaves that one alone only up to the
            // entries the file would have replaced.
            EXPECT_TRUE(SameButTheDatabase(Cur(), Snapshot())) << m.what.toStdString();
            EXPECT_TRUE(SameButTheDatabase(FileImage(), Snapshot())) << m.what.toStdString();
            // Stops at the first failed expectation so that one fault does not repeat for every
            // mutant. The return value counts the failed opens.
            if (HasFailure()) break;
        }
    }
    return failed;
}

void SiblingFileTest::ExpectRefused(std::initializer_list<RefusedFile> files) {
    CopySet(Snapshot(), Cur());
    // After the reset the document is no longer new, and each refused file must leave it that way,
    // with the messages exactly as listed and both sets unchanged, the database included.
    OpenDocument().Reset(OpenDocument().Name(), false);
    for (const RefusedFile& f : files) {
        SCOPED_TRACE(f.name);
        messages_.clear();
        EXPECT_FALSE(Open(f.file));
        EXPECT_EQ(messages_.texts(), f.messages);
        EXPECT_TRUE(SameSets(Cur(), Snapshot()));
        EXPECT_TRUE(SameSets(FileImage(), Snapshot()));
        EXPECT_FALSE(OpenDocument().IsNew());
    }
}

Sibling::Records& TestRecords(const Sibling::TableFamily& family) {
    // There is one Records per family object, keyed by its address. It is created on first use and
    // reused by later calls and tests, so it keeps whatever a previous parse left in it.
    static std::map<const Sibling::TableFamily*, std::unique_ptr<Sibling::Records>> all;
    std::unique_ptr<Sibling::Records>& r = all[&family];
    if (!r) r = std::make_unique<Sibling::Records>(family.tables(), family.family().ContactDatabaseSize);
    return *r;
}

void RegisterOnly(FilesHooks& hooks, std::initializer_list<const char*> families) {
    // Builds the full registry in a local hooks object, then copies in only the importers whose
    // family is listed.
    FilesHooks all;
    Sibling::RegisterSiblingImporters(all);
    const auto named = [&families](const QString& family) {
        for (const char* f : families)
            if (family == QLatin1String(f)) return true;
        return false;
    };
    hooks.siblings.clear();
    for (const SiblingImporter& s : all.siblings)
        if (named(s.family)) hooks.siblings.push_back(s);
    // An unlisted legacy family is replaced by a default-constructed importer.
    hooks.legacySibling = named(all.legacySibling.family) ? all.legacySibling : SiblingImporter{};
}

void SiblingOpenTest::RegisterFamilies(FilesHooks& hooks) { RegisterOnly(hooks, {"TZ6240", "TL720", "TZ3910"}); }

bool SiblingOpenTest::Parse(const Sibling::TableFamily& family, int version, const QByteArray& payload,
                            StandardTree& tree) {
    FileCursor cursor(payload);
    Sibling::Records& records = TestRecords(family);
    // The version becomes a tag such as "V3" for version 3. The tree is written only when the
    // parse succeeds, so on failure it stays as it was.
    if (!Sibling::ParseVersionedPayload(family, cursor, "V" + QString::number(version), records, messages_))
        return false;
    Sibling::WriteVersionedStandard(family, records, tree);
    return true;
}

QStringList NodeTexts(const StandardTree& tree) {
    QStringList all;
    // Lists every node in index order as name=value, roots and children alike.
    for (int32_t i = 0; i < tree.Count(); ++i) all << tree.Name(i).toString() + '=' + tree.Value(i).toString();
    return all;
}

namespace {

using StandardVocabulary::Conv;

// The names under `node` that the vocabulary's fields do not hold.
void UnknownNames(const StandardTree& tree, int32_t node, const StandardVocabulary::Field* fields, int count,
                  const QString& path, QStringList& unknown) {
    for (int32_t c = tree.Node(node).FirstChild; c >= 0; c = tree.Node(c).Next) {
        const QString name = tree.Name(c).toString();
        const StandardVocabulary::Field* f = nullptr;
        // The first field with a matching node name is used.
        for (int k = 0; k < count && !f; ++k)
            if (name == QLatin1String(fields[k].Node)) f = &fields[k];
        if (!f) {
            unknown << path + '/' + name;
            continue;
        }
        // A group's children are checked against its entry fields, with the path extended by one
        // level.
        if (f->How == Conv::Group) UnknownNames(tree, c, f->Entry, f->EntryCount, path + '/' + name, unknown);
        // A list's members are checked one level deep against the member names. The children of
        // any other kind are not examined.
        if (f->How != Conv::List) continue;
        for (int32_t m = tree.Node(c).FirstChild; m >= 0; m = tree.Node(m).Next) {
            bool known = false;
            for (int k = 0; k < f->MemberCount; ++k) known = known || tree.Name(m) == QLatin1String(f->Members[k].Node);
            if (!known) unknown << path + '/' + name + '/' + tree.Name(m).toString();
        }
    }
}

}   // namespace

QStringList UnknownStandardNodes(const StandardTree& tree) {
    QStringList unknown;
    // Starts at node 0 with no bound on Count, so the tree must hold at least one root.
    for (int32_t r = 0; r >= 0; r = tree.Node(r).Next) {
        const QString root = tree.Name(r).toString();
        const StandardVocabulary::Section* section = nullptr;
        for (const StandardVocabulary::Section& s : StandardVocabulary::Sections())
            if (root == QLatin1String(s.Name)) section = &s;
        if (!section) {
            unknown << root;
            continue;
        }
        if (section->What == StandardVocabulary::SectionKind::Settings) {
            UnknownNames(tree, r, section->Fields, section->FieldCount, root, unknown);
        } else if (section->What == StandardVocabulary::SectionKind::Items) {
            for (int32_t item = tree.Node(r).FirstChild; item >= 0; item = tree.Node(item).Next) {
                // An item with the wrong name is reported, and its children are still checked
                // against the section's fields.
                if (tree.Name(item) != QLatin1String(section->Item)) unknown << root + '/' + tree.Name(item).toString();
                UnknownNames(tree, item, section->Fields, section->FieldCount, root + '/' + section->Item, unknown);
            }
        }
    }
    // The same unknown path found under many items is reported once, at its first place.
    unknown.removeDuplicates();
    return unknown;
}
