#include "import/siblings/zf_ln4/zf_ln4_import.h"

#include "app/job_warnings.h"
#include "app/lang_text.h"
#include "files/data_file_container.h"
#include "files/files_hooks.h"
#include "import/siblings/siblings_log.h"
#include "import/siblings/versioned_import.h"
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
    static const Sibling::VersionedFamily family{"ZF_LN4", FamilyRecords, Get_FileData_Ver, ZF_LN4_Data_TO_Standard};
    return Sibling::ImportVersionedFile(family, path, scratch, reporter);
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
