#include "import/siblings/tw27/tw27_import.h"

#include "import/siblings/sibling_engine.h"
#include "import/siblings/tw27/tw27_payload.h"
#include "import/siblings/tz1750/tz1750_import.h"
#include "import/siblings/tz1750/tz1750_line.h"
#include "import/siblings/versioned_import.h"
#include "model/codeplug.h"
#include "platform/reporter.h"

namespace Tw27 {

int16_t IsFileModel_TW27(const QString& model, const QString& version) {
    return Sibling::FamilyModelCheck(Family(), model, version);
}

int16_t IsFileData_Ver(const QString& version, Reporter& reporter) {
    return Tz1750::LineVersionCheck(Family(), version, reporter);
}

QString GetBandText_TW27(int16_t code) { return Sibling::BandText(Family(), code); }

Sibling::Records& FamilyRecords() {
    static Sibling::Records records(RecordTables(), ContactDatabaseEntries);
    return records;
}

bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records, Reporter& reporter) {
    return Tz1750::ParseLinePayload(Family().Family, PayloadSteps(), Resets(), payload, version, records, reporter);
}

void TW27_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree) {
    Tz1750::LineToStandard(records, Family(), ScanMembers, tree);
}

bool Load_TW27_File(const QString& path, Codeplug& scratch, Reporter& reporter) {
    static const Sibling::VersionedFamily family{
        "TW27", FamilyRecords, Get_FileData_Ver, TW27_Data_TO_Standard, 0,
        [](const Sibling::Records& records, Codeplug& scratch, Reporter& reporter) {
            Tz1750::WarnOfLargeDatabase(records, ImportedContactWarning, reporter);
            // The file's band only with a complete import: a failed one leaves the open codeplug's.
            const Sibling::Table& head = records["Head"];
            scratch.SettingsData.Band = static_cast<int16_t>(head.At(0, head.Field("Band")).I);
        }};
    return Sibling::ImportVersionedFile(family, path, scratch, reporter);
}

void RegisterTw27(FilesHooks& hooks) { Tz1750::RegisterLineFamily(hooks, Family(), Load_TW27_File); }

}  // namespace Tw27
