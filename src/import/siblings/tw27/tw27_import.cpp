#include "import/siblings/tw27/tw27_import.h"

#include "import/siblings/sibling_engine.h"
#include "import/siblings/tw27/tw27_payload.h"
#include "platform/reporter.h"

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

}  // namespace Tw27
