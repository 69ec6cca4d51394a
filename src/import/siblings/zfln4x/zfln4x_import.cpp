#include "import/siblings/zfln4x/zfln4x_import.h"

#include "files/files_hooks.h"
#include "import/siblings/versioned_import.h"
#include "import/siblings/zf_ln4/partner_standard.h"
#include "import/siblings/zfln4x/zfln4x_payload.h"
#include "platform/reporter.h"

#include <algorithm>

namespace Zfln4x {

namespace {

// A channel reports over digital APRS or not; a file's value above 1 means it does.
void DigitalReportOnOff(Sibling::Records& records) {
    Sibling::Table& t = records["Channel"];
    const int field = t.Field("DigiAprsUpDate");
    for (int e = 0; e < t.Entries(); ++e) t.SetNumber(e, field, 0, std::min<int64_t>(t.At(e, field).I, 1));
}

void AfterRead(Sibling::Records& records) {
    DigitalReportOnOff(records);
    Partner::UnpackFlags(records, Partner::Kind::ZfLn4x);
}

const Sibling::FamilyParts Parts{Family, RecordTables, Resets, PayloadSteps, ZFLN4X_Data_TO_Standard, AfterRead};
using Import = Sibling::FamilyImport<Parts>;

}  // namespace

int16_t IsFileModel_ZFLN4X(const QString& model, const QString& version) { return Import::IsFileModel(model, version); }
int16_t IsFileData_Ver(const QString& version, Reporter& reporter) { return Import::IsFileData_Ver(version, reporter); }
Sibling::Records& FamilyRecords() { return Import::FamilyRecords(); }

bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records, Reporter& reporter) {
    return Import::Parse(payload, version, records, reporter);
}

void ZFLN4X_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree) {
    Partner::WriteStandard(records, Family(), Partner::Kind::ZfLn4x, tree);
}

bool Load_ZFLN4X_File(const QString& path, Codeplug& scratch, Reporter& reporter) {
    return Import::Load(path, scratch, reporter);
}

void RegisterZfln4x(FilesHooks& hooks) {
    for (const SiblingImporter& s : hooks.siblings)
        if (s.family == QLatin1String(Family().Family)) return;
    // The families asked after this one, in the open command's order.
    const auto later = std::find_if(hooks.siblings.begin(), hooks.siblings.end(), [](const SiblingImporter& s) {
        return s.family == QLatin1String("TL720") || s.family == QLatin1String("TZ3910");
    });
    hooks.siblings.insert(later, Import::Importer());
}

}  // namespace Zfln4x
