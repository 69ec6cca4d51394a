#include "import/siblings/tl720/tl720_import.h"

#include "import/siblings/tl720/tl720_payload.h"
#include "import/siblings/versioned_import.h"

namespace Tl720 {

Sibling::Records& FamilyRecords() {
    static Sibling::Records records(RecordTables(), ContactDatabaseEntries);
    return records;
}

bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records, Reporter& reporter) {
    return Sibling::ParseVersionedPayload({"TL720", PayloadSteps(), Resets(), AfterRead}, payload, version, records,
                                          reporter);
}

void TL720_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree) {
    Sibling::WriteStandard(records, Family(), StandardSteps(), tree);
}

bool Load_TL720_File(const QString& path, Codeplug& scratch, Reporter& reporter) {
    static const Sibling::VersionedFamily family{"TL720", FamilyRecords, Get_FileData_Ver, TL720_Data_TO_Standard};
    return Sibling::ImportVersionedFile(family, path, scratch, reporter);
}

void RegisterTl720(FilesHooks& hooks) { Sibling::RegisterVersionedFamily(hooks, Family(), VersionCheck, Load_TL720_File); }

}  // namespace Tl720
