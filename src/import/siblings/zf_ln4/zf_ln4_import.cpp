#include "import/siblings/zf_ln4/zf_ln4_import.h"

#include "files/files_hooks.h"
#include "import/siblings/versioned_import.h"
#include "import/siblings/zf_ln4/partner_standard.h"
#include "import/siblings/zf_ln4/zf_ln4_payload.h"

namespace ZfLn4 {

namespace {

void UnpackFlags(Sibling::Records& records) { Partner::UnpackFlags(records, Partner::Kind::ZfLn4); }

const Sibling::FamilyParts Parts{Family, RecordTables, Resets, PayloadSteps, ZF_LN4_Data_TO_Standard, UnpackFlags};
using Import = Sibling::FamilyImport<Parts>;

}  // namespace

int16_t IsFileModel_ZF_LN4(const QString& model, const QString& version) { return Import::IsFileModel(model, version); }
int16_t IsFileData_Ver(const QString& version, Reporter& reporter) { return Import::IsFileData_Ver(version, reporter); }
Sibling::Records& FamilyRecords() { return Import::FamilyRecords(); }

bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records, Reporter& reporter) {
    return Import::Parse(payload, version, records, reporter);
}

void ZF_LN4_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree) {
    Partner::WriteStandard(records, Family(), Partner::Kind::ZfLn4, tree);
}

bool Load_ZF_LN4_File(const QString& path, Codeplug& scratch, Reporter& reporter) {
    return Import::Load(path, scratch, reporter);
}

// Asked second: right after the older sibling when it is there, else first.
void RegisterZfLn4(FilesHooks& hooks) { Sibling::AddImporter(hooks, Import::Importer(), "TZ5130"); }

}  // namespace ZfLn4
