#include "import/siblings/zf_ln4/zf_ln4_import.h"

#include "app/job_warnings.h"
#include "app/lang_text.h"
#include "files/data_file_container.h"
#include "files/files_hooks.h"
#include "import/siblings/siblings_log.h"
#include "import/siblings/zf_ln4/partner_standard.h"
#include "import/siblings/zf_ln4/zf_ln4_payload.h"
#include "import/standard/standard_import.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"

#include <QDir>

#include <algorithm>
#include <exception>

namespace ZfLn4 {

int16_t IsFileModel_ZF_LN4(const QString& model, const QString& version) {
    return Sibling::FamilyModelCheck(Family(), model, version);
}

int16_t IsFileData_Ver(const QString& version, Reporter& reporter) {
    QString refusal;
    const int16_t r = Sibling::FamilyVersionCheck(Family(), version, refusal);
    if (r == 3) reporter.Message(refusal);
    return r;
}

Sibling::Records& FamilyRecords() {
    static Sibling::Records records(RecordTables(), ContactDatabaseEntries);
    return records;
}

bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records, Reporter& reporter) {
    JobWarnings warnings;
    payload.warnings = &warnings;
    bool ok = true;
    try {
        records.Clear();
        Sibling::ReadPayload(payload, Sibling::VersionNumber(version), PayloadSteps(), Resets(), records);
        Partner::UnpackFlags(records, Partner::Kind::ZfLn4);
    } catch (const std::exception& e) {
        qCWarning(tzSiblings) << "ZF_LN4 payload:" << FailureText(e);
        ok = false;
    }
    payload.warnings = nullptr;
    warnings.Report(reporter);
    if (!ok) reporter.Message(QStringLiteral("Get_FileData_Ver_Error"));
    return ok;
}

void ZF_LN4_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree) {
    Partner::WriteStandard(records, Family(), Partner::Kind::ZfLn4, tree);
}

bool Load_ZF_LN4_File(const QString& path, Codeplug& scratch, Reporter& reporter) {
    FileCursor payload;
    QString version;
    QString reason;
    if (!ReadDataFileContainer(path, version, payload, &reason)) {
        reporter.Message(GetLangText(99113) + QStringLiteral("\n\n") + reason);
        return false;
    }
    Sibling::Records& records = FamilyRecords();
    if (!Get_FileData_Ver(payload, version, records, reporter)) return false;
    try {
        StandardTree tree;
        ZF_LN4_Data_TO_Standard(records, tree);
        scratch.SettingsData.Model = QStringLiteral("TZ6240II");
        scratch.SettingsData.Version = "V101";
        TZ6240_Data_From_Standard(tree, StandardOwnModel, scratch);
        tree.Release();
        // The file's contact database replaces the first entries of ours, the rest stays.
        scratch.RX_Contacts = Cur().RX_Contacts;
        const int32_t n = std::min<int32_t>(scratch.RX_Contacts.size(), static_cast<int32_t>(records.Database.size()));
        for (int32_t i = 0; i < n; ++i) scratch.RX_Contacts[i] = records.Database[static_cast<size_t>(i)];
    } catch (const std::exception& e) {
        qCWarning(tzSiblings) << "ZF_LN4 import of" << path << "failed:" << FailureText(e);
        reporter.Message(GetLangText(99113) + QStringLiteral("\n\n") + QDir::toNativeSeparators(path) +
                         QLatin1Char('\n') + QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

void RegisterZfLn4(FilesHooks& hooks) {
    const QString name = QString::fromLatin1(Family().Family);
    for (const SiblingImporter& s : hooks.siblings)
        if (s.family == name) return;
    SiblingImporter importer;
    importer.family = name;
    importer.IsFileModel = IsFileModel_ZF_LN4;
    importer.IsFileData_Ver = IsFileData_Ver;
    importer.Import = Load_ZF_LN4_File;
    // Asked second: right after the older sibling when it is there, else first.
    auto at = std::find_if(hooks.siblings.begin(), hooks.siblings.end(),
                           [](const SiblingImporter& s) { return s.family == QLatin1String("TZ5130"); });
    hooks.siblings.insert(at == hooks.siblings.end() ? hooks.siblings.begin() : at + 1, importer);
}

}  // namespace ZfLn4
