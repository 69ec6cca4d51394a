/*
 * Writes a standard tree into the codeplug image when the model is StandardOwnModel. The
 * vocabulary's sections and fields are first compiled once against the record layouts. Each field
 * becomes a Rule holding its resolved target, with a nested table for each group, and a conversion
 * that does not fit its field throws a bug error. A Walk then visits the root nodes and picks each
 * one's section by name. For settings and indexed items it finds rules through a lookup by the
 * tree's name numbers, converts the values and copies them into the raw record bytes. Each error
 * passing up gains the name of the node or item it came from, so the message runs from section
 * down to field.
 */
#include "import/standard/standard_import.h"

#include "import/standard/standard_values.h"
#include "import/standard/standard_vocabulary.h"
#include "model/codeplug.h"
#include "platform/tz_error.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using namespace StandardVocabulary;
using StandardLayout::Kind;
using StandardLayout::Layout;
using StandardLayout::Target;

// Raised only for contradictions inside the vocabulary itself, never for bad tree data.
[[noreturn]] void VocabularyBug(const char* node, const char* why) {
    throw TzError(ErrorKind::Bug,
                  QStringLiteral("Standard vocabulary, %1: %2").arg(QLatin1String(node), QLatin1String(why)));
}

// ---- The tables, resolved against our records once -------------------------------------------

struct CompiledTable;

// Array is the member's resolved array target: its offset, stride, length and element kind.
struct CompiledMember {
    const Member* Def = nullptr;
    Target Array;
};

// At is resolved only when the field has a Path. Members is filled only for lists and Entry only
// for groups. Entry is held through a pointer because CompiledTable is still incomplete here and a
// table's rules may hold tables in turn.
struct Rule {
    const Field* Def = nullptr;
    Target At;
    std::vector<CompiledMember> Members;
    std::unique_ptr<CompiledTable> Entry;
};

struct CompiledTable {
    std::vector<Rule> Rules;
};

// ValidOffset is set only for sections with ClearValid, and Items uses it only then.
struct CompiledSection {
    const Section* Def = nullptr;
    CompiledTable Fields;
    size_t ValidOffset = 0;
};

// Integer accepts both 16- and 32-bit fields; Store picks the width from the field's kind.
bool Fits(Conv how, Kind kind) {
    switch (how) {
    case Conv::Integer:
        return kind == Kind::I16 || kind == Kind::I32;
    case Conv::Long:
        return kind == Kind::I32;
    case Conv::Byte:
        return kind == Kind::U8;
    case Conv::Double:
        return kind == Kind::F64;
    case Conv::Single:
        return kind == Kind::F32;
    case Conv::Text:
        return kind == Kind::Text;
    default:
        return false;
    }
}

// Checks each field against the vocabulary's rules for its conversion and records where it writes.
// Group fields compile their entry table recursively against the inner layout.
CompiledTable Compile(const Field* fields, int count, const Layout& layout) {
    CompiledTable table;
    for (int i = 0; i < count; ++i) {
        const Field& f = fields[i];
        // Each name is compared with the earlier ones; a repeat would leave Lookup pointing only
        // at the later rule.
        for (int j = 0; j < i; ++j)
            if (std::string_view(fields[j].Node) == f.Node) VocabularyBug(f.Node, "named twice in one table");
        Rule rule;
        rule.Def = &f;
        if (f.Path) rule.At = StandardLayout::Resolve(layout, f.Path);
        switch (f.How) {
        case Conv::NoEffect:
            break;
        case Conv::Flag:
            // The bits must lie inside one byte: Bit 6 with Width 2 passes, while Bit 7 with Width
            // 2 ends at 9 and fails.
            if (rule.At.What != Kind::U8 || f.Width < 1 || f.Bit < 0 || f.Bit + f.Width > 8)
                VocabularyBug(f.Node, "not bits of a flag byte");
            break;
        case Conv::List:
            if (f.Path && !Fits(Conv::Integer, rule.At.What)) VocabularyBug(f.Node, "count is no integer field");
            // The walk keeps name ids for at most two members, so the vocabulary may name only one
            // or two.
            if (f.MemberCount < 1 || f.MemberCount > 2) VocabularyBug(f.Node, "one or two member names");
            for (int m = 0; m < f.MemberCount; ++m) {
                const Member& member = f.Members[m];
                const Target array = StandardLayout::Resolve(layout, member.Path);
                if (array.What != Kind::Array || !Fits(member.How, array.Element))
                    VocabularyBug(member.Node, "members need an array of their conversion");
                rule.Members.push_back({&member, array});
            }
            break;
        case Conv::Group: {
            const bool whole = f.Group == GroupKind::Whole;
            const Layout* inner = rule.At.Record;
            if (whole ? rule.At.What != Kind::Record : rule.At.What != Kind::Array || !inner)
                VocabularyBug(f.Node, whole ? "not a record" : "not an array of records");
            rule.Entry = std::make_unique<CompiledTable>(Compile(f.Entry, f.EntryCount, *inner));
            break;
        }
        default:
            if (!Fits(f.How, rule.At.What)) VocabularyBug(f.Node, "conversion does not fit the field");
        }
        table.Rules.push_back(std::move(rule));
    }
    return table;
}

const std::vector<CompiledSection>& CompiledSections() {
    // Compiled once per program. Only Items and Settings sections have fields. A section that
    // clears Valid must have a 16-bit Valid, because Items writes it as int16_t.
    static const std::vector<CompiledSection> sections = [] {
        std::vector<CompiledSection> all;
        for (const Section& s : Sections()) {
            for (const CompiledSection& c : all)
                if (std::string_view(c.Def->Name) == s.Name) VocabularyBug(s.Name, "section named twice");
            CompiledSection c;
            c.Def = &s;
            if (s.What == SectionKind::Items || s.What == SectionKind::Settings) {
                const Layout& layout = s.Layout();
                c.Fields = Compile(s.Fields, s.FieldCount, layout);
                if (s.ClearValid) {
                    const Target valid = StandardLayout::Resolve(layout, "Valid");
                    if (valid.What != Kind::I16) VocabularyBug(s.Name, "Valid is no 16-bit field");
                    c.ValidOffset = valid.Offset;
                }
            }
            all.push_back(std::move(c));
        }
        return all;
    }();
    return sections;
}

// ---- The walk ----------------------------------------------------------------------------------

template <class T>
void Put(char* at, T value) {
    // memcpy writes the value into record bytes at any offset without needing an aligned object
    // there.
    std::memcpy(at, &value, sizeof value);
}

[[noreturn]] void Rethrow(const TzError& e, QStringView where) {
    // The error kind is kept; only the message gains the location in front.
    throw TzError(e.kind(), where.toString() + QStringLiteral(": ") + e.message());
}

class Walk {
public:
    Walk(const StandardTree& tree, Codeplug& image, ScanMembers scanMembers)
        : tree_(tree), image_(image), scanMembers_(scanMembers) {}

    void Roots() {
        // Root nodes are chained through Next from node 0, and a negative link ends the chain.
        for (int32_t r = 0; r >= 0; r = Next(r)) From_Standard_Section(r);
    }

private:
    // Links are followed checked, and no walk takes more steps than the tree has nodes: a tree
    // built with wrong links ends the conversion instead of looping.
    const StandardNode& NodeAt(int32_t i) {
        // steps_ counts over the whole walk, not per list, and only Next goes through here.
        if (++steps_ > tree_.Count()) throw TzError(ErrorKind::Bug, QStringLiteral("Standard tree: links loop"));
        return tree_.At(i);
    }
    int32_t Next(int32_t i) { return NodeAt(i).Next; }
    int32_t FirstChild(int32_t i) const { return tree_.Node(i).FirstChild; }

    // Results are cached by the pointer to the vocabulary's name, and a name the tree lacks is
    // cached too as a negative id.
    int32_t NameId(const char* latin1) {
        const auto it = names_.find(latin1);
        if (it != names_.end()) return it->second;
        const int32_t id = tree_.FindName(QString::fromLatin1(latin1));
        names_.emplace(latin1, id);
        return id;
    }

    // Rule index by name number, for the names this tree carries.
    const std::vector<int16_t>& Lookup(const CompiledTable& table) {
        // One vector per compiled table for the life of this walk, sized by the tree's name count
        // and -1 where no rule applies. If rule 3's node is the tree's name 12, slot 12 holds 3.
        auto [it, added] = lookups_.try_emplace(&table);
        if (added) {
            it->second.assign(static_cast<size_t>(tree_.NameCount()), -1);
            for (size_t r = 0; r < table.Rules.size(); ++r) {
                const int32_t id = NameId(table.Rules[r].Def->Node);
                if (id >= 0) it->second[static_cast<size_t>(id)] = static_cast<int16_t>(r);
            }
        }
        return it->second;
    }

    // One root node: its name selects the section; a name outside the vocabulary is passed over.
    void From_Standard_Section(int32_t root) {
        const QStringView name = tree_.Name(root);
        const auto& sections = CompiledSections();
        const auto s = std::find_if(sections.begin(), sections.end(),
                                    [name](const CompiledSection& c) { return name == QLatin1String(c.Def->Name); });
        if (s == sections.end()) return;
        const StandardVocabulary::Section& def = *s->Def;
        switch (def.What) {
        case SectionKind::PassedOver:
            return;
        case SectionKind::RootText:
            StandardValue::ToText(tree_.Value(root), reinterpret_cast<char16_t*>(def.Record(image_)), def.TextLength);
            return;
        case SectionKind::Settings: {
            char* record = def.Record(image_);
            const auto& lookup = Lookup(s->Fields);
            try {
                for (int32_t c = FirstChild(root); c >= 0; c = Next(c)) {
                    // The child's value is only parsed to check it is a number; the result is
                    // dropped, and a failure carries the child's name.
                    if (def.ValuesArePositions) {
                        try {
                            StandardValue::ToLong(tree_.Value(c));
                        } catch (const TzError& e) {
                            Rethrow(e, tree_.Name(c));
                        }
                    }
                    Apply(s->Fields, lookup, record, c);
                }
            } catch (const TzError& e) {
                // The section name is put before the field name a rule's error already carries.
                Rethrow(e, name);
            }
            return;
        }
        case SectionKind::Items:
            Items(*s, root);
            return;
        }
    }

    void Items(const CompiledSection& s, int32_t root) {
        const TableView table = s.Def->Table(image_);
        if (s.Def->ClearValid)
            for (int32_t i = 0; i < table.Count; ++i) Put<int16_t>(table.First + i * table.Stride + s.ValidOffset, 0);
        const int32_t item = NameId(s.Def->Item);
        // No node can carry an item name the tree lacks, so the cleared table is left as it is.
        if (item < 0) return;
        const auto& lookup = Lookup(s.Fields);
        for (int32_t c = FirstChild(root); c >= 0; c = Next(c)) {
            if (tree_.Node(c).Name != item) continue;
            int32_t position = 0;
            try {
                position = StandardValue::ToLong(tree_.Value(c));
            } catch (const TzError& e) {
                Rethrow(e, QStringLiteral("%1 %2").arg(QLatin1String(s.Def->Name), QLatin1String(s.Def->Item)));
            }
            // Positions outside the table are passed over without error: with 250 entries,
            // positions 250 and -1 are both skipped.
            if (position < 0 || position >= table.Count) continue;
            char* record = table.First + static_cast<size_t>(position) * table.Stride;
            try {
                for (int32_t f = FirstChild(c); f >= 0; f = Next(f)) Apply(s.Fields, lookup, record, f);
            } catch (const TzError& e) {
                Rethrow(e, QStringLiteral("%1 %2 %3")
                               .arg(QLatin1String(s.Def->Name), QLatin1String(s.Def->Item))
                               .arg(position));
            }
        }
    }

    void Apply(const CompiledTable& table, const std::vector<int16_t>& lookup, char* record, int32_t node) {
        const int16_t r = lookup[static_cast<size_t>(tree_.Node(node).Name)];
        // Names with no rule in this table are passed over, so unknown fields do not stop the
        // import.
        if (r < 0) return;
        const Rule& rule = table.Rules[static_cast<size_t>(r)];
        try {
            ApplyRule(rule, record, node);
        } catch (const TzError& e) {
            Rethrow(e, tree_.Name(node));
        }
    }

    static void Store(Conv how, const Target& at, char* record, QStringView text) {
        char* p = record + at.Offset;
        switch (how) {
        case Conv::Integer:
            // A 16-bit field takes ToInteger's result as it is; a 32-bit field takes it widened to
            // int32_t.
            if (at.What == Kind::I16)
                Put(p, StandardValue::ToInteger(text));
            else
                Put<int32_t>(p, StandardValue::ToInteger(text));
            return;
        case Conv::Long:
            Put(p, StandardValue::ToLong(text));
            return;
        case Conv::Byte:
            Put(p, StandardValue::ToByte(text));
            return;
        case Conv::Double:
            Put(p, StandardValue::ToDouble(text));
            return;
        case Conv::Single:
            Put(p, StandardValue::ToSingle(text));
            return;
        case Conv::Text:
            StandardValue::ToText(text, reinterpret_cast<char16_t*>(p), at.Length);
            return;
        default:
            throw TzError(ErrorKind::Bug, QStringLiteral("Standard import: no value conversion"));
        }
    }

    void ApplyRule(const Rule& rule, char* record, int32_t node) {
        const Field& f = *rule.Def;
        const QStringView value = tree_.Value(node);
        switch (f.How) {
        case Conv::NoEffect:
            return;
        case Conv::Flag: {
            // Clamped to the field's bits: a flag never changes the bits of another setting.
            const int most = (1 << f.Width) - 1;
            const int v = std::min<int>(StandardValue::ToByte(value), most);
            uint8_t& flags = *reinterpret_cast<uint8_t*>(record + rule.At.Offset);
            // With Width 2 and Bit 3, most is 3 and a value of 5 becomes 3. A byte of 129 keeps
            // bits 0 and 7 and gains 24, giving 153.
            flags = static_cast<uint8_t>((flags & ~(most << f.Bit)) | (v << f.Bit));
            return;
        }
        case Conv::List:
            List(rule, record, node);
            return;
        case Conv::Group:
            Group(rule, record, node);
            return;
        default:
            Store(f.How, rule.At, record, value);
            return;
        }
    }

    void List(const Rule& rule, char* record, int32_t node) {
        // The list node's own value is the count, written before any member.
        if (rule.Def->Path) Store(Conv::Integer, rule.At, record, tree_.Value(node));
        int32_t ids[2] = {-1, -1};
        int stored[2] = {0, 0};
        for (size_t m = 0; m < rule.Members.size(); ++m) ids[m] = NameId(rule.Members[m].Def->Node);
        for (int32_t c = FirstChild(node); c >= 0; c = Next(c)) {
            const int32_t name = tree_.Node(c).Name;
            // Children named as neither member get index 2 and are skipped.
            const size_t m = name == ids[0] ? 0 : name == ids[1] ? 1 : 2;
            if (m >= rule.Members.size()) continue;
            const CompiledMember& member = rule.Members[m];
            // A full array ends the list in one of three ways: PassOver drops the extra members,
            // ScanRule under KeepFirst writes the count as the members stored and stops, and any
            // other case throws. With a length of 16, the 17th member takes one of these paths.
            if (stored[m] == member.Array.Length) {
                if (member.Def->Past == Overflow::PassOver) continue;
                if (member.Def->Past == Overflow::ScanRule && scanMembers_ == ScanMembers::KeepFirst) {
                    if (rule.Def->Path) Put<int16_t>(record + rule.At.Offset, static_cast<int16_t>(stored[m]));
                    return;
                }
                ThrowBadData(QStringLiteral("more than %1 %2 members")
                                 .arg(member.Array.Length)
                                 .arg(QLatin1String(member.Def->Node)));
            }
            const Target slot{member.Array.Offset + static_cast<size_t>(stored[m]) * member.Array.Stride,
                              member.Array.Element};
            Store(member.Def->How, slot, record, tree_.Value(c));
            ++stored[m];
        }
    }

    void Group(const Rule& rule, char* record, int32_t node) {
        const Field& f = *rule.Def;
        char* entry = record + rule.At.Offset;
        if (f.Group != GroupKind::Whole) {
            // The node's value minus First is the entry index. With First 1 and length 16, value
            // 16 gives index 15 and value 17 falls outside, which throws under Strict and is
            // otherwise ignored.
            const int64_t index = int64_t{StandardValue::ToLong(tree_.Value(node))} - f.First;
            if (index < 0 || index >= rule.At.Length) {
                if (f.Group == GroupKind::Strict)
                    ThrowBadData(QStringLiteral("entry %1 outside %2 to %3")
                                     .arg(tree_.Value(node))
                                     .arg(f.First)
                                     .arg(f.First + rule.At.Length - 1));
                return;
            }
            entry += static_cast<size_t>(index) * rule.At.Stride;
        }
        const CompiledTable& inner = *rule.Entry;
        const auto& lookup = Lookup(inner);
        for (int32_t c = FirstChild(node); c >= 0; c = Next(c)) Apply(inner, lookup, entry, c);
    }

    const StandardTree& tree_;
    Codeplug& image_;
    const ScanMembers scanMembers_;
    int64_t steps_ = 0;
    // Both caches live only for one walk, since name ids belong to one tree.
    std::unordered_map<const char*, int32_t> names_;
    std::unordered_map<const CompiledTable*, std::vector<int16_t>> lookups_;
};

}   // namespace

// Compiling the sections here surfaces any vocabulary contradiction at this call, before any tree
// is walked.
void CheckStandardVocabulary() { CompiledSections(); }

void TZ6240_Data_From_Standard(const StandardTree& tree, QStringView model, Codeplug& image, ScanMembers scanMembers) {
    // Other models and empty trees leave the image unchanged; each call runs a fresh Walk with its
    // own step count and caches.
    if (model != QStringView(StandardOwnModel)) return;
    if (tree.Count() == 0) return;
    Walk(tree, image, scanMembers).Roots();
}
