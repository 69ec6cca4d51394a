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

namespace Sibling {

bool ImportVersionedFile(const VersionedFamily& family, const QString& path, Codeplug& scratch, Reporter& reporter) {
    FileCursor payload;
    QString version;
    QString reason;
    if (!ReadDataFileContainer(path, version, payload, &reason)) {
        reporter.Message(GetLangText(99113) + QStringLiteral("\n\n") + reason);
        return false;
    }
    Records& records = family.records();
    if (!family.parse(payload, version, records, reporter)) return false;
    try {
        StandardTree tree;
        family.toStandard(records, tree);
        scratch.SettingsData.Model = QStringLiteral("TZ6240II");
        scratch.SettingsData.Version = "V101";
        TZ6240_Data_From_Standard(tree, StandardOwnModel, scratch);
        tree.Release();
        // The file's contact database replaces the first entries of ours, the rest stays.
        scratch.RX_Contacts = Cur().RX_Contacts;
        int32_t n = std::min<int32_t>(scratch.RX_Contacts.size(), static_cast<int32_t>(records.Database.size()));
        if (family.databaseKept > 0) n = std::min(n, family.databaseKept);
        for (int32_t i = 0; i < n; ++i) scratch.RX_Contacts[i] = records.Database[static_cast<size_t>(i)];
        if (family.finish) family.finish(records, scratch, reporter);
    } catch (const std::exception& e) {
        qCWarning(tzSiblings) << family.name << "import of" << path << "failed:" << FailureText(e);
        reporter.Message(GetLangText(99113) + QStringLiteral("\n\n") + QDir::toNativeSeparators(path) +
                         QLatin1Char('\n') + QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

bool ParseVersionedPayload(const PayloadRules& rules, FileCursor& payload, const QString& version, Records& records,
                           Reporter& reporter) {
    JobWarnings warnings;
    payload.warnings = &warnings;
    bool ok = true;
    try {
        records.Clear();
        ReadPayload(payload, VersionNumber(version), rules.steps, rules.resets, records);
        if (rules.afterRead) rules.afterRead(records);
    } catch (const std::exception& e) {
        qCWarning(tzSiblings) << rules.name << "payload:" << FailureText(e);
        ok = false;
    }
    payload.warnings = nullptr;
    warnings.Report(reporter);
    if (!ok) reporter.Message(QStringLiteral("Get_FileData_Ver_Error"));
    return ok;
}

int16_t VersionCheckWithout(const FamilyDescriptor& family, int neverIssued, const QString& version, QString& refusal) {
    if (neverIssued <= 0 || VersionNumber(version) != neverIssued) return FamilyVersionCheck(family, version, refusal);
    // Refused as a version outside the range is.
    FamilyDescriptor none = family;
    none.FirstVersion = none.LastVersion + 1;
    return FamilyVersionCheck(none, version, refusal);
}

void RegisterVersionedFamily(FilesHooks& hooks, const FamilyDescriptor& family,
                             int16_t (*versionCheck)(const QString& version, QString& refusal),
                             bool (*import)(const QString& path, Codeplug& scratch, Reporter& reporter)) {
    const QString name = QString::fromLatin1(family.Family);
    for (const SiblingImporter& s : hooks.siblings)
        if (s.family == name) return;
    SiblingImporter importer;
    importer.family = name;
    importer.IsFileModel = [&family](const QString& model, const QString& version) {
        return FamilyModelCheck(family, model, version);
    };
    importer.IsFileData_Ver = [versionCheck](const QString& version, Reporter& reporter) {
        QString refusal;
        const int16_t r = versionCheck(version, refusal);
        if (r == 3) reporter.Message(refusal);
        return r;
    };
    importer.Import = import;
    hooks.siblings.push_back(importer);
}

}  // namespace Sibling
