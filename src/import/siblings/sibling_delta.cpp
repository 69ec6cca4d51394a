/*
 * Builds a derived family's descriptor and record tables from its base's. With copies a base
 * table, replaces entries by name or appends new ones, and keeps the copy in a function-local
 * deque so the returned span lives for the whole run.
 */
#include "import/siblings/sibling_delta.h"

#include "platform/tz_error.h"

#include <deque>

namespace Sibling::Build {

namespace {

// Derived tables are made once per family, at its first use, and kept for the run.
template <class T>
std::span<const T> Kept(std::vector<T> items) {
    // A deque never moves its elements when it grows at the end, so spans handed out earlier stay
    // valid; there is one deque per element type.
    static std::deque<std::vector<T>> kept;
    return kept.emplace_back(std::move(items));
}

template <class T>
std::span<const T> With(std::span<const T> base, std::initializer_list<T> changes) {
    std::vector<T> out(base.begin(), base.end());
    for (const T& c : changes) {
        bool replaced = false;
        // Every entry with that name is replaced, not only the first. A name no entry has is
        // appended, so a later change with the same name replaces that appended entry.
        for (T& t : out)
            if (std::strcmp(t.Name, c.Name) == 0) {
                t = c;
                replaced = true;
            }
        if (!replaced) out.push_back(c);
    }
    return Kept(std::move(out));
}

}   // namespace

FamilyDescriptor DescriptorOf(const FamilyDescriptor& base, const char* name,
                              std::span<const char* const> modelVersions, int firstVersion, int lastVersion,
                              std::span<const BandName> bands, int32_t databaseSize) {
    FamilyDescriptor f = base;
    f.Family = name;
    f.ModelText = name;
    f.ModelVersions = modelVersions;
    f.FirstVersion = firstVersion;
    f.LastVersion = lastVersion;
    f.Bands = bands;
    f.ContactDatabaseSize = databaseSize;
    return f;
}

std::span<const FieldShape> FieldsOf(std::span<const TableShape> tables, const char* table) {
    for (const TableShape& t : tables)
        if (std::strcmp(t.Name, table) == 0) return t.Fields;
    throw TzError(ErrorKind::Bug, QStringLiteral("No record table %1").arg(QLatin1String(table)));
}

std::span<const FieldShape> FieldsWith(std::span<const FieldShape> base, std::initializer_list<FieldShape> changes) {
    return With(base, changes);
}

std::span<const TableShape> TablesWith(std::span<const TableShape> base, std::initializer_list<TableShape> changes) {
    return With(base, changes);
}

}   // namespace Sibling::Build
