#include "import/siblings/tz1750/tz1750_import.h"

#include "app/job_warnings.h"
#include "app/lang_text.h"
#include "files/files_hooks.h"
#include "import/siblings/siblings_log.h"
#include "import/siblings/tz1750/tz1750_line.h"
#include "import/siblings/tz1750/tz1750_payload.h"
#include "import/siblings/versioned_import.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"

#include <exception>

namespace Tz1750 {

int16_t IsFileModel_TZ1750(const QString& model, const QString& version) {
    return Sibling::FamilyModelCheck(Family(), model, version);
}

int16_t LineVersionCheck(const Sibling::FamilyDescriptor& family, const QString& version, Reporter& reporter) {
    QString refusal;
    const int16_t r = Sibling::FamilyVersionCheck(family, version, refusal);
    if (r == 3) reporter.Message(refusal);
    return r;
}

int16_t IsFileData_Ver(const QString& version, Reporter& reporter) { return LineVersionCheck(Family(), version, reporter); }

QString GetBandLimitText_TZ1750(int16_t code) { return Sibling::BandText(Family(), code); }

Sibling::Records& FamilyRecords() {
    static Sibling::Records records(RecordTables(), ContactDatabaseEntries);
    return records;
}

bool ParseLinePayload(const char* family, std::span<const Sibling::PayloadStep> steps,
                      std::span<const Sibling::TableReset> resets, FileCursor& payload, const QString& version,
                      Sibling::Records& records, Reporter& reporter) {
    JobWarnings warnings;
    payload.warnings = &warnings;
    bool ok = true;
    try {
        records.Clear();
        Sibling::ReadPayload(payload, Sibling::VersionNumber(version), steps, resets, records);
        AfterRead(records);
    } catch (const std::exception& e) {
        qCWarning(tzSiblings) << family << "payload:" << FailureText(e);
        ok = false;
    }
    payload.warnings = nullptr;
    warnings.Report(reporter);
    if (!ok) reporter.Message(QStringLiteral("Get_FileData_Ver_Error"), MsgIcon::Exclamation);
    return ok;
}

bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records, Reporter& reporter) {
    return ParseLinePayload(Family().Family, PayloadSteps(), Resets(), payload, version, records, reporter);
}

void TZ1750_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree) {
    LineToStandard(records, Family(), ScanMembers, tree);
}

int32_t LastStoredContact(const Sibling::Records& records) {
    for (size_t i = records.Database.size(); i > 0; --i)
        if (records.Database[i - 1].Valid > 0) return static_cast<int32_t>(i);
    return 0;
}

void WarnOfLargeDatabase(const Sibling::Records& records, int32_t lastQuiet, Reporter& reporter) {
    if (LastStoredContact(records) > lastQuiet) reporter.Message(GetLangText(302536));
}

bool Load_TZ1750_File(const QString& path, Codeplug& scratch, Reporter& reporter) {
    static const Sibling::VersionedFamily family{
        "TZ1750", FamilyRecords, Get_FileData_Ver, TZ1750_Data_TO_Standard, 0,
        [](const Sibling::Records& records, Codeplug&, Reporter& reporter) {
            WarnOfLargeDatabase(records, ImportedContactWarning, reporter);
        }};
    return Sibling::ImportVersionedFile(family, path, scratch, reporter);
}

void RegisterLineFamily(FilesHooks& hooks, const Sibling::FamilyDescriptor& family,
                        bool (*load)(const QString& path, Codeplug& scratch, Reporter& reporter)) {
    for (const SiblingImporter& s : hooks.siblings)
        if (s.family == QLatin1String(family.Family)) return;
    SiblingImporter importer;
    importer.family = QString::fromLatin1(family.Family);
    importer.IsFileModel = [&family](const QString& model, const QString& version) {
        return Sibling::FamilyModelCheck(family, model, version);
    };
    importer.IsFileData_Ver = [&family](const QString& version, Reporter& reporter) {
        return LineVersionCheck(family, version, reporter);
    };
    importer.Import = load;
    hooks.siblings.push_back(importer);
}

void RegisterTz1750(FilesHooks& hooks) { RegisterLineFamily(hooks, Family(), Load_TZ1750_File); }

}  // namespace Tz1750
