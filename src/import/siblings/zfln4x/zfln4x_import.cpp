/*
 * Plugs the ZFLN4X family into the sibling engine. Tables() returns one TableFamily whose hooks
 * are the payload functions, a post-read step that settles the digital APRS flag and unpacks the
 * option flag bytes, and a writer that hands the records to the shared partner writer.
 */
#include "import/siblings/zfln4x/zfln4x_import.h"

#include "import/siblings/zf_ln4/partner_standard.h"
#include "import/siblings/zfln4x/zfln4x_payload.h"

namespace Zfln4x {

namespace {

void AfterRead(Sibling::Records& records) {
    // A channel reports over digital APRS or not; a file's value above 1 means it does.
    Sibling::FlagOnOrOff(records["Channel"], "DigiAprsUpDate");
    Partner::UnpackFlags(records, Partner::Kind::ZfLn4x);
}

void ToStandard(const Sibling::Records& records, StandardTree& tree) {
    Partner::WriteStandard(records, Family(), Partner::Kind::ZfLn4x, tree);
}

}   // namespace

const Sibling::TableFamily& Tables() {
    // This is a function-local static, built on the first call, so every caller gets the same
    // object and the hooks it names.
    static const Sibling::TableFamily family{.family = Family,
                                             .tables = RecordTables,
                                             .resets = Resets,
                                             .steps = PayloadSteps,
                                             .toStandard = ToStandard,
                                             .afterRead = AfterRead};
    return family;
}

}   // namespace Zfln4x
