#include "import/siblings/tw27/tw27_import.h"

#include "import/siblings/sibling_engine.h"
#include "import/siblings/tw27/tw27_payload.h"
#include "app/job_warnings.h"
#include "import/siblings/siblings_log.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"

#include <exception>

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

}  // namespace

bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records, Reporter& reporter) {
    JobWarnings warnings;
    payload.warnings = &warnings;
    bool ok = true;
    try {
        records.Clear();
        Sibling::ReadPayload(payload, Sibling::VersionNumber(version), PayloadSteps(), Resets(), records);
        ClampDigitalAprs(records);
    } catch (const std::exception& e) {
        qCWarning(tzSiblings) << "TW27 payload:" << FailureText(e);
        ok = false;
    }
    payload.warnings = nullptr;
    warnings.Report(reporter);
    if (!ok) reporter.Message(QStringLiteral("Get_FileData_Ver_Error"));
    return ok;
}

}  // namespace Tw27
