#include "import/siblings/tz3910/tz3910_import.h"
#include "import/siblings/versioned_import.h"

#include "app/job_warnings.h"
#include "app/lang_text.h"
#include "files/data_file_container.h"
#include "files/files_hooks.h"
#include "import/siblings/siblings_log.h"
#include "import/siblings/tz3910/tz3910_payload.h"
#include "import/standard/standard_import.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"

#include <QDir>

#include <algorithm>
#include <exception>

namespace Tz3910 {

namespace {

// Our contact database holds this many; the file's records past it are left out.
constexpr int32_t DatabaseKept = 200000;

}  // namespace

int16_t IsFileModel_TZ3910(const QString& model, const QString& version) {
    return Sibling::FamilyModelCheck(Family(), model, version);
}

int16_t IsFileData_Ver(const QString& version, Reporter& reporter) {
    QString refusal;
    const int16_t r = VersionCheck(version, refusal);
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
        AfterRead(records);
    } catch (const std::exception& e) {
        qCWarning(tzSiblings) << "TZ3910 payload:" << FailureText(e);
        ok = false;
    }
    payload.warnings = nullptr;
    warnings.Report(reporter);
    if (!ok) reporter.Message(QStringLiteral("Get_FileData_Ver_Error"));
    return ok;
}

int32_t LastDatabaseIndex(const Sibling::Records& records) {
    for (auto i = static_cast<int32_t>(records.Database.size()) - 1; i >= 0; --i)
        if (records.Database[static_cast<size_t>(i)].Valid > 0) return i;
    return -1;
}

void TZ3910_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree) {
    Sibling::WriteStandard(records, Family(), StandardSteps(), tree);
}

bool Load_TZ3910_File(const QString& path, Codeplug& scratch, Reporter& reporter) {
    static const Sibling::VersionedFamily family{
        "TZ3910", FamilyRecords, Get_FileData_Ver, TZ3910_Data_TO_Standard, DatabaseKept,
        [](const Sibling::Records& records, Codeplug&, Reporter& reporter) {
            // The highest index, not the last one read: no record is left out unannounced.
            if (LastDatabaseIndex(records) >= DatabaseKept) reporter.Message(GetLangText(302536));
        }};
    return Sibling::ImportVersionedFile(family, path, scratch, reporter);
}

void RegisterTz3910(FilesHooks& hooks) {
    for (const SiblingImporter& s : hooks.siblings)
        if (s.family == QLatin1String(Family().Family)) return;
    SiblingImporter importer;
    importer.family = QString::fromLatin1(Family().Family);
    importer.IsFileModel = IsFileModel_TZ3910;
    importer.IsFileData_Ver = IsFileData_Ver;
    importer.Import = Load_TZ3910_File;
    hooks.siblings.push_back(importer);
}

}  // namespace Tz3910
