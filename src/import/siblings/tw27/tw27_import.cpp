#include "import/siblings/tw27/tw27_import.h"
#include "import/siblings/versioned_import.h"

#include "import/siblings/sibling_engine.h"
#include "import/siblings/tw27/tw27_payload.h"
#include "app/job_warnings.h"
#include "app/lang_text.h"
#include "files/data_file_container.h"
#include "files/files_hooks.h"
#include "import/standard/standard_import.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "import/siblings/siblings_log.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"

#include <QDir>

#include <algorithm>
#include <exception>
#include <initializer_list>

namespace Tw27 {

int16_t IsFileModel_TW27(const QString& model, const QString& version) {
    return Sibling::FamilyModelCheck(Family(), model, version);
}

int16_t IsFileData_Ver(const QString& version, Reporter& reporter) {
    QString refusal;
    const int16_t r = Sibling::FamilyVersionCheck(Family(), version, refusal);
    if (r == 3) reporter.Message(refusal);
    return r;
}

QString GetBandText_TW27(int16_t code) { return Sibling::BandText(Family(), code); }

Sibling::Records& FamilyRecords() {
    static Sibling::Records records(RecordTables(), ContactDatabaseEntries);
    return records;
}

namespace {

// A channel's digital APRS report is on or off; files hold other values there.
void ClampDigitalAprs(Sibling::Records& records) {
    Sibling::Table& t = records["Channel"];
    const int field = t.Field("DigiAprsUpDate");
    for (int e = 0; e < t.Entries(); ++e)
        if (t.At(e, field).I > 1) t.SetNumber(e, field, 0, 1);
}

// The packed one-bit settings (and the 4-bit key-voice setting) as fields of their own.
void SplitOptionFlags(Sibling::Records& records) {
    Sibling::Table& t = records["Option"];
    const auto split = [&t](const char* packed, std::initializer_list<const char*> bits) {
        const int64_t v = t.At(0, t.Field(packed)).I;
        int k = 0;
        for (const char* name : bits) {
            if (name) t.SetNumber(0, t.Field(name), 0, (v >> k) & 1);
            ++k;
        }
        return v;
    };
    split("OptFlags1", {"ForcedLock", "CallSignRedDis", "DisUnitSet", "Knob_Lock", "Keyboard_Lock", "SideKey_Lock",
                        "WorkCharDisColour", "WorkBackPic"});
    const int64_t flags2 = split("OptFlags2", {"TxLastCallDis", "SmsFormat"});
    t.SetNumber(0, t.Field("KeyVoiceSet"), 0, (flags2 >> 4) & 15);
}

}  // namespace

bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records, Reporter& reporter) {
    JobWarnings warnings;
    payload.warnings = &warnings;
    bool ok = true;
    try {
        records.Clear();
        Sibling::ReadPayload(payload, Sibling::VersionNumber(version), PayloadSteps(), Resets(), records);
        ClampDigitalAprs(records);
        SplitOptionFlags(records);
    } catch (const std::exception& e) {
        qCWarning(tzSiblings) << "TW27 payload:" << FailureText(e);
        ok = false;
    }
    payload.warnings = nullptr;
    warnings.Report(reporter);
    if (!ok) reporter.Message(QStringLiteral("Get_FileData_Ver_Error"));
    return ok;
}

void TW27_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree) {
    Sibling::WriteStandard(records, Family(), StandardSteps(), tree);
}

namespace {

// The number of the last database record the file stored; 0 when it stored none.
int32_t LastStoredContact(const Sibling::Records& records) {
    for (size_t i = records.Database.size(); i > 0; --i)
        if (records.Database[i - 1].Valid > 0) return static_cast<int32_t>(i);
    return 0;
}

}  // namespace

bool Load_TW27_File(const QString& path, Codeplug& scratch, Reporter& reporter) {
    static const Sibling::VersionedFamily family{
        "TW27", FamilyRecords, Get_FileData_Ver, TW27_Data_TO_Standard, 0,
        [](const Sibling::Records& records, Codeplug& scratch, Reporter& reporter) {
            if (LastStoredContact(records) > ImportedContactWarning) reporter.Message(GetLangText(302536));
            // The file's band only with a complete import: a failed one leaves the open codeplug's.
            const Sibling::Table& head = records["Head"];
            scratch.SettingsData.Band = static_cast<int16_t>(head.At(0, head.Field("Band")).I);
        }};
    return Sibling::ImportVersionedFile(family, path, scratch, reporter);
}

void RegisterTw27(FilesHooks& hooks) {
    for (const SiblingImporter& s : hooks.siblings)
        if (s.family == QLatin1String(Family().Family)) return;
    SiblingImporter importer;
    importer.family = QString::fromLatin1(Family().Family);
    importer.IsFileModel = IsFileModel_TW27;
    importer.IsFileData_Ver = IsFileData_Ver;
    importer.Import = Load_TW27_File;
    hooks.siblings.push_back(importer);
}

}  // namespace Tw27
