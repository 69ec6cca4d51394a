#include "import/siblings/versioned_import.h"

#include "app/job_warnings.h"
#include "app/lang_text.h"
#include "files/data_file_container.h"
#include "files/files_hooks.h"
#include "import/siblings/siblings_log.h"
#include "import/standard/standard_import.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"

#include <QDir>

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace Sibling {

bool ParseFamilyPayload(const char* name, FileCursor& payload, const QString& version,
                        std::span<const PayloadStep> steps, std::span<const TableReset> resets, Records& records,
                        Reporter& reporter, void (*after)(Records& records)) {
    JobWarnings warnings;
    payload.warnings = &warnings;
    bool ok = true;
    try {
        records.Clear();
        ReadPayload(payload, VersionNumber(version), steps, resets, records);
        if (after) after(records);
    } catch (const std::exception& e) {
        qCWarning(tzSiblings) << name << "payload:" << FailureText(e);
        ok = false;
    }
    payload.warnings = nullptr;
    warnings.Report(reporter);
    if (!ok) reporter.Message(QStringLiteral("Get_FileData_Ver_Error"), MsgIcon::Exclamation);
    return ok;
}

int16_t ShownVersionCheck(const FamilyDescriptor& family, const QString& version, Reporter& reporter) {
    QString refusal;
    const int16_t r = FamilyVersionCheck(family, version, refusal);
    if (r == 3) reporter.Message(refusal);
    return r;
}

namespace {

// The steps of every import; `parse` and `toStandard` are the family's.
bool Import(const char* name, const QString& path, Codeplug& scratch, Reporter& reporter, Records& records,
            const std::function<bool(FileCursor&, const QString&)>& parse,
            const std::function<void(StandardTree&)>& toStandard, int32_t databaseKept,
            void (*finish)(const Records&, Codeplug&, Reporter&), ScanMembers scanMembers = ScanMembers::FailPastCapacity,
            bool databaseWhole = false) {
    FileCursor payload;
    QString version;
    QString reason;
    if (!ReadDataFileContainer(path, version, payload, &reason)) {
        reporter.Message(GetLangText(99113) + QStringLiteral("\n\n") + reason, MsgIcon::Exclamation);
        return false;
    }
    if (!parse(payload, version)) return false;
    try {
        StandardTree tree;
        toStandard(tree);
        scratch.SettingsData.Model = QStringLiteral("TZ6240II");
        scratch.SettingsData.Version = "V101";
        TZ6240_Data_From_Standard(tree, StandardOwnModel, scratch, scanMembers);
        tree.Release();
        int32_t n = std::min<int32_t>(Cur().RX_Contacts.size(), static_cast<int32_t>(records.Database.size()));
        if (databaseKept > 0) n = std::min(n, databaseKept);
        if (databaseWhole) {
            // Built in the scratch set: the working database stays as it was until the open succeeds.
            scratch.RX_Contacts.Resize(Cur().RX_Contacts.size());
            for (int32_t i = 0; i < n; ++i)
                if (records.Database[static_cast<size_t>(i)].Valid > 0)
                    scratch.RX_Contacts[i] = records.Database[static_cast<size_t>(i)];
        } else {
            // The file's contact database replaces the first entries of ours, the rest stays.
            scratch.RX_Contacts = Cur().RX_Contacts;
            for (int32_t i = 0; i < n; ++i) scratch.RX_Contacts[i] = records.Database[static_cast<size_t>(i)];
        }
        if (finish) finish(records, scratch, reporter);
    } catch (const std::exception& e) {
        qCWarning(tzSiblings) << name << "import of" << path << "failed:" << FailureText(e);
        reporter.Message(GetLangText(99113) + QStringLiteral("\n\n") + QDir::toNativeSeparators(path) +
                         QLatin1Char('\n') + QString::fromStdString(e.what()),
                         MsgIcon::Exclamation);
        return false;
    }
    return true;
}

}  // namespace

bool ImportVersionedFile(const VersionedFamily& family, const QString& path, Codeplug& scratch, Reporter& reporter) {
    Records& records = family.records();
    return Import(
        family.name, path, scratch, reporter, records,
        [&](FileCursor& payload, const QString& version) { return family.parse(payload, version, records, reporter); },
        [&](StandardTree& tree) { family.toStandard(records, tree); }, family.databaseKept, family.finish,
        family.scanMembers, family.databaseWhole);
}

Records& RecordsOf(const TableFamily& family) {
    static std::map<const TableFamily*, std::unique_ptr<Records>> all;
    std::unique_ptr<Records>& r = all[&family];
    if (!r) r = std::make_unique<Records>(family.tables(), family.family().ContactDatabaseSize);
    return *r;
}

bool ParseVersionedPayload(const TableFamily& family, FileCursor& payload, const QString& version, Records& records,
                           Reporter& reporter) {
    return ParseFamilyPayload(family.name, payload, version, family.steps(), family.resets(), records, reporter,
                              family.afterRead);
}

void WriteVersionedStandard(const TableFamily& family, const Records& records, StandardTree& tree) {
    WriteStandard(records, family.family(), family.nodes(), tree);
}

int16_t VersionCheck(const TableFamily& family, const QString& version, QString& refusal) {
    const FamilyDescriptor& f = family.family();
    if (family.neverIssued <= 0 || VersionNumber(version) != family.neverIssued)
        return FamilyVersionCheck(f, version, refusal);
    // Refused as a version outside the range is.
    FamilyDescriptor none = f;
    none.FirstVersion = none.LastVersion + 1;
    return FamilyVersionCheck(none, version, refusal);
}

bool ImportVersionedFile(const TableFamily& family, const QString& path, Codeplug& scratch, Reporter& reporter) {
    Records& records = RecordsOf(family);
    return Import(
        family.name, path, scratch, reporter, records,
        [&](FileCursor& payload, const QString& version) {
            return ParseVersionedPayload(family, payload, version, records, reporter);
        },
        [&](StandardTree& tree) { WriteVersionedStandard(family, records, tree); }, family.databaseKept,
        family.finish);
}

void RegisterVersionedFamily(FilesHooks& hooks, const TableFamily& family) {
    const QString name = QString::fromLatin1(family.family().Family);
    for (const SiblingImporter& s : hooks.siblings)
        if (s.family == name) return;
    SiblingImporter importer;
    importer.family = name;
    importer.IsFileModel = [&family](const QString& model, const QString& version) {
        return FamilyModelCheck(family.family(), model, version);
    };
    importer.IsFileData_Ver = [&family](const QString& version, Reporter& reporter) {
        QString refusal;
        const int16_t r = VersionCheck(family, version, refusal);
        if (r == 3) reporter.Message(refusal);
        return r;
    };
    importer.Import = [&family](const QString& path, Codeplug& scratch, Reporter& reporter) {
        return ImportVersionedFile(family, path, scratch, reporter);
    };
    hooks.siblings.push_back(importer);
}

int16_t ShownVersionCheck(const FamilyParts& parts, const QString& version, Reporter& reporter) {
    if (!parts.versionCheck) return ShownVersionCheck(parts.family(), version, reporter);
    QString refusal;
    const int16_t r = parts.versionCheck(version, refusal);
    if (r == 3) reporter.Message(refusal);
    return r;
}

bool ParseFamilyPayload(const FamilyParts& parts, FileCursor& payload, const QString& version, Records& records,
                        Reporter& reporter) {
    return ParseFamilyPayload(parts.family().Family, payload, version, parts.steps(), parts.resets(), records,
                              reporter, parts.afterRead);
}

void AddImporter(FilesHooks& hooks, SiblingImporter importer, const char* after) {
    for (const SiblingImporter& s : hooks.siblings)
        if (s.family == importer.family) return;
    if (!after) {
        hooks.siblings.push_back(std::move(importer));
        return;
    }
    auto at = std::find_if(hooks.siblings.begin(), hooks.siblings.end(),
                           [after](const SiblingImporter& s) { return s.family == QLatin1String(after); });
    hooks.siblings.insert(at == hooks.siblings.end() ? hooks.siblings.begin() : at + 1, std::move(importer));
}

}  // namespace Sibling
