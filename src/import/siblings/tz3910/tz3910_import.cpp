#include "import/siblings/tz3910/tz3910_import.h"

#include "app/lang_text.h"
#include "files/files_hooks.h"
#include "import/siblings/tz3910/tz3910_payload.h"
#include "import/siblings/versioned_import.h"
#include "platform/reporter.h"

namespace Tz3910 {

namespace {

// Our contact database holds this many; the file's records past it are left out.
constexpr int32_t DatabaseKept = 200000;

// The highest index, not the last one read: no record is left out unannounced.
void WarnLeftOut(const Sibling::Records& records, Codeplug&, Reporter& reporter) {
    if (LastDatabaseIndex(records) >= DatabaseKept) reporter.Message(GetLangText(302536));
}

const Sibling::FamilyParts Parts{Family,    RecordTables, Resets,       PayloadSteps, TZ3910_Data_TO_Standard,
                                 AfterRead, VersionCheck, DatabaseKept, WarnLeftOut};
using Import = Sibling::FamilyImport<Parts>;

}  // namespace

int16_t IsFileModel_TZ3910(const QString& model, const QString& version) { return Import::IsFileModel(model, version); }
int16_t IsFileData_Ver(const QString& version, Reporter& reporter) { return Import::IsFileData_Ver(version, reporter); }
Sibling::Records& FamilyRecords() { return Import::FamilyRecords(); }

bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records, Reporter& reporter) {
    return Import::Parse(payload, version, records, reporter);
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
    return Import::Load(path, scratch, reporter);
}

void RegisterTz3910(FilesHooks& hooks) { Sibling::AddImporter(hooks, Import::Importer()); }

}  // namespace Tz3910
