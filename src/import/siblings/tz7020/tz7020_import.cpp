#include "import/siblings/tz7020/tz7020_import.h"

#include "files/compressed_contacts.h"
#include "files/files_hooks.h"
#include "import/siblings/tz1750/tz1750_import.h"
#include "import/siblings/tz1750/tz1750_line.h"
#include "import/siblings/tz7020/tz7020_payload.h"
#include "import/siblings/versioned_import.h"
#include "platform/reporter.h"

#include <algorithm>
#include <vector>

namespace Tz7020 {

namespace {

// A complete import leaves nothing of the codeplug before it in the radio memory image or in the
// contact compression buffer.
void Finish(const Sibling::Records& records, Codeplug&, Reporter& reporter) {
    Tz1750::WarnOfLargeDatabase(records, ImportedContactWarning, reporter);
    if (const auto& clear = GetFilesHooks().ClearRadioImage) clear();
    std::vector<uint8_t>& packed = CompressionBuffer().Bytes;
    std::fill(packed.begin(), packed.end(), uint8_t{0});
}

const Sibling::FamilyParts Parts{Family,  RecordTables, Resets, PayloadSteps, TZ7020_Data_TO_Standard, Tz1750::AfterRead,
                                 nullptr, 0,            Finish, ::ScanMembers::KeepFirst, true};
using Import = Sibling::FamilyImport<Parts>;

}  // namespace

int16_t IsFileModel_TZ7020(const QString& model, const QString& version) { return Import::IsFileModel(model, version); }
int16_t IsFileData_Ver(const QString& version, Reporter& reporter) { return Import::IsFileData_Ver(version, reporter); }
QString GetBandLimitText_TZ7020(int16_t code) { return Sibling::BandText(Family(), code); }
Sibling::Records& FamilyRecords() { return Import::FamilyRecords(); }

bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records, Reporter& reporter) {
    return Import::Parse(payload, version, records, reporter);
}

void TZ7020_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree) {
    Tz1750::LineToStandard(records, Family(), ScanMembers, tree);
}

bool Load_TZ7020_File(const QString& path, Codeplug& scratch, Reporter& reporter) {
    return Import::Load(path, scratch, reporter);
}

void RegisterTz7020(FilesHooks& hooks) { Sibling::AddImporter(hooks, Import::Importer()); }

}  // namespace Tz7020
