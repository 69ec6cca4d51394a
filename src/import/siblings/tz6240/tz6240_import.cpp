#include "import/siblings/tz6240/tz6240_import.h"

#include "app/bands.h"
#include "import/siblings/tz6240/tz6240_payload.h"
#include "import/siblings/versioned_import.h"
#include "model/codeplug.h"

namespace Tz6240 {

Sibling::Records& FamilyRecords() {
    static Sibling::Records records(RecordTables(), ContactDatabaseEntries);
    return records;
}

bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records, Reporter& reporter) {
    return Sibling::ParseVersionedPayload({"TZ6240", PayloadSteps(), Resets(), AfterRead}, payload, version, records,
                                          reporter);
}

void TZ6240_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree) {
    Sibling::WriteStandard(records, Family(), StandardSteps(), tree);
}

bool Load_TZ6240_File(const QString& path, Codeplug& scratch, Reporter& reporter) {
    static const Sibling::VersionedFamily family{
        "TZ6240", FamilyRecords, Get_FileData_Ver, TZ6240_Data_TO_Standard, 0,
        [](const Sibling::Records& records, Codeplug& scratch, Reporter&) {
            // A band we have no variant for would leave no frequency valid: ours stays then.
            const Sibling::Table& head = records["Head"];
            const auto band = static_cast<int16_t>(head.At(0, head.Field("Band")).I);
            if (!GetBandLimitText(band).isEmpty()) scratch.SettingsData.Band = band;
        }};
    return Sibling::ImportVersionedFile(family, path, scratch, reporter);
}

void RegisterTz6240(FilesHooks& hooks) {
    Sibling::RegisterVersionedFamily(hooks, Family(), VersionCheck, Load_TZ6240_File);
}

}  // namespace Tz6240
