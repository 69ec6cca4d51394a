#include "import/siblings/tz5130/tz5130_import.h"

#include "files/files_hooks.h"
#include "import/siblings/tz5130/tz5130_payload.h"
#include "import/siblings/tz5130/tz5130_whole_record.h"
#include "import/siblings/versioned_import.h"

namespace Tz5130 {

namespace {

const Sibling::FamilyParts Parts{Family, RecordTables, Resets, PayloadSteps, TZ5130_Data_TO_Standard};
using Import = Sibling::FamilyImport<Parts>;

}  // namespace

int16_t IsFileModel_TZ5130(const QString& model, const QString& version) { return Import::IsFileModel(model, version); }
int16_t IsFileData_Ver(const QString& version, Reporter& reporter) { return Import::IsFileData_Ver(version, reporter); }
Sibling::Records& FamilyRecords() { return Import::FamilyRecords(); }

bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records, Reporter& reporter) {
    return Import::Parse(payload, version, records, reporter);
}

void TZ5130_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree) {
    Sibling::WriteStandard(records, Family(), StandardSteps(), tree);
}

bool Load_TZ5130_File(const QString& path, Codeplug& scratch, Reporter& reporter) {
    return Import::Load(path, scratch, reporter);
}

void RegisterTz5130(FilesHooks& hooks) {
    hooks.legacySibling.family = QString::fromLatin1(Family().Family);
    hooks.legacySibling.IsFileModel = IsFileModel_TZ5130;
    hooks.legacySibling.Load = LoadTz5130WholeRecordFile;
    Sibling::AddImporter(hooks, Import::Importer(), "");   // the first family asked
}

}  // namespace Tz5130
