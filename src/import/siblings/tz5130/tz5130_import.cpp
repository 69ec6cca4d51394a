#include "import/siblings/tz5130/tz5130_import.h"

#include "app/job_warnings.h"
#include "app/lang_text.h"
#include "files/data_file_container.h"
#include "files/files_hooks.h"
#include "import/siblings/siblings_log.h"
#include "import/siblings/versioned_import.h"
#include "import/siblings/tz5130/tz5130_payload.h"
#include "import/siblings/tz5130/tz5130_whole_record.h"
#include "import/standard/standard_import.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"

#include <QDir>

#include <algorithm>
#include <exception>

namespace Tz5130 {

int16_t IsFileModel_TZ5130(const QString& model, const QString& version) {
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
    } catch (const std::exception& e) {
        qCWarning(tzSiblings) << "TZ5130 payload:" << FailureText(e);
        ok = false;
    }
    payload.warnings = nullptr;
    warnings.Report(reporter);
    if (!ok) reporter.Message(QStringLiteral("Get_FileData_Ver_Error"));
    return ok;
}

void TZ5130_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree) {
    Sibling::WriteStandard(records, Family(), StandardSteps(), tree);
}

bool Load_TZ5130_File(const QString& path, Codeplug& scratch, Reporter& reporter) {
    static const Sibling::VersionedFamily family{"TZ5130", FamilyRecords, Get_FileData_Ver, TZ5130_Data_TO_Standard};
    return Sibling::ImportVersionedFile(family, path, scratch, reporter);
}

void RegisterTz5130(FilesHooks& hooks) {
    hooks.legacySibling.family = QString::fromLatin1(Family().Family);
    hooks.legacySibling.IsFileModel = IsFileModel_TZ5130;
    hooks.legacySibling.Load = LoadTz5130WholeRecordFile;
    for (const SiblingImporter& s : hooks.siblings)
        if (s.family == QLatin1String(Family().Family)) return;
    SiblingImporter importer;
    importer.family = QString::fromLatin1(Family().Family);
    importer.IsFileModel = IsFileModel_TZ5130;
    importer.IsFileData_Ver = IsFileData_Ver;
    importer.Import = Load_TZ5130_File;
    hooks.siblings.insert(hooks.siblings.begin(), importer);   // the first family asked
}

}  // namespace Tz5130
