#pragma once
// A family that grew out of another is the base family's tables plus its differences. These edits
// take a base's steps, nodes or record tables and give the derived family's: a picked step goes
// with its body, an added run lands after a picked step's body, and the Body counts of the steps
// around an edit follow it.
#include "import/siblings/sibling_steps.h"

#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace Sibling::Build {

template <class S>
using Pick = std::function<bool(const S&)>;

namespace Detail {

// Copies the steps from..to of `in` into `out`; `edit` decides per step whether it stays (with its
// body) and what follows in its place.
template <class S, class Edit>
void Copy(std::span<const S> in, size_t from, size_t to, const Edit& edit, std::vector<S>& out) {
    for (size_t i = from; i < to; i += 1 + static_cast<size_t>(in[i].Body)) {
        const std::vector<S>* after = nullptr;
        if (edit(in[i], after)) {
            const size_t head = out.size();
            out.push_back(in[i]);
            Copy(in, i + 1, i + 1 + static_cast<size_t>(in[i].Body), edit, out);
            out[head].Body = static_cast<int>(out.size() - head - 1);
        }
        if (after) out.insert(out.end(), after->begin(), after->end());
    }
}

}   // namespace Detail

// The steps with `run` after every step `at` picks, which stays (with its body) only when `keep`.
template <class S>
std::vector<S> Spliced(std::span<const S> steps, const Pick<S>& at, const std::vector<S>& run, bool keep) {
    std::vector<S> out;
    Detail::Copy(
        steps, 0, steps.size(),
        [&](const S& s, const std::vector<S>*& after) {
            if (!at(s)) return true;
            after = &run;
            return keep;
        },
        out);
    return out;
}

// The steps without those `drop` picks.
template <class S>
std::vector<S> Without(std::span<const S> steps, const Pick<S>& drop) {
    return Spliced<S>(steps, drop, {}, false);
}

// The steps with `add` after every step `at` picks (after its body, in the same nesting).
template <class S>
std::vector<S> After(std::span<const S> steps, const Pick<S>& at, const std::vector<S>& add) {
    return Spliced<S>(steps, at, add, true);
}

// The steps with every step `at` picks replaced by `with` (its body goes with it).
template <class S>
std::vector<S> Replaced(std::span<const S> steps, const Pick<S>& at, const std::vector<S>& with) {
    return Spliced<S>(steps, at, with, false);
}

// The steps with every step `at` picks changed by `change` (its body stays).
template <class S>
std::vector<S> Changed(std::span<const S> steps, const Pick<S>& at, const std::function<void(S&)>& change) {
    std::vector<S> out(steps.begin(), steps.end());
    for (S& s : out)
        if (at(s)) change(s);
    return out;
}

// A base's section as a run to edit or join.
template <class S>
std::vector<S> All(std::span<const S> steps) {
    return std::vector<S>(steps.begin(), steps.end());
}

// A section built once, at its first use, and kept for the run.
template <auto Build>
auto Once() {
    static const auto all = Build();
    return std::span(all);
}

// ---- What an edit picks ------------------------------------------------------------------------

// A field step of the field (any element).
inline Pick<PayloadStep> FieldStep(const char* field) {
    return [field](const PayloadStep& s) { return s.Do == Op::Field && s.Field && std::strcmp(s.Field, field) == 0; };
}
// A field step of the field read from `version` on.
inline Pick<PayloadStep> FieldStep(const char* field, int version) {
    return [field, version](const PayloadStep& s) { return FieldStep(field)(s) && s.From == version; };
}
// A step that reads a table of its own (a record, a list, a block).
inline Pick<PayloadStep> TableStep(const char* table) {
    return [table](const PayloadStep& s) { return s.Table && std::strcmp(s.Table, table) == 0; };
}
// A field node named so.
inline Pick<NodeStep> NodeNamed(const char* name) {
    return [name](const NodeStep& s) { return s.Name && std::strcmp(s.Name, name) == 0; };
}

// Every step of the field read from `version` on (older files: `older`) instead of its own gate.
inline Steps Gated(std::span<const PayloadStep> steps, const char* field, int version, double older = 0) {
    return Changed<PayloadStep>(steps, FieldStep(field), [=](PayloadStep& s) {
        s.From = version;
        s.HasOlder = true;
        s.Older = older;
    });
}

// Every gate of the steps moved as `from` and `until` say (old -> new); gates not named stay.
struct Move {
    int Old;
    int New;
};
inline Steps Moved(std::span<const PayloadStep> steps, std::initializer_list<Move> from,
                   std::initializer_list<Move> until = {}) {
    Steps out(steps.begin(), steps.end());
    for (PayloadStep& s : out) {
        for (const Move& m : from)
            if (s.From == m.Old) {
                s.From = m.New;
                break;
            }
        for (const Move& m : until)
            if (s.Until == m.Old) {
                s.Until = m.New;
                break;
            }
    }
    return out;
}

// ---- Record tables -----------------------------------------------------------------------------

// The fields of one of the tables (throws Bug for a name none has).
std::span<const FieldShape> FieldsOf(std::span<const TableShape> tables, const char* table);

// The base's descriptor for a family that grew out of it: its own names, model versions, file
// versions, band texts and contact-database size; everything else as the base's.
FamilyDescriptor DescriptorOf(const FamilyDescriptor& base, const char* name,
                              std::span<const char* const> modelVersions, int firstVersion, int lastVersion,
                              std::span<const BandName> bands, int32_t databaseSize);

// A table's fields as the base holds them with some replaced (the same name) or added (a new name,
// at the end); the result lives as long as the program.
std::span<const FieldShape> FieldsWith(std::span<const FieldShape> base, std::initializer_list<FieldShape> changes);

// The base's tables with some replaced by name (another size or other fields); the result lives as
// long as the program.
std::span<const TableShape> TablesWith(std::span<const TableShape> base, std::initializer_list<TableShape> changes);

}   // namespace Sibling::Build
