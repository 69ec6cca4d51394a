#include "aprs/aprs_records.h"

#include <memory>

void AprsReports::ClearShown() {
    // Assigned one by one: a whole-array temporary of this size would sit on the stack.
    for (AprsShowRec& r : AprsShowRecs) r = AprsShowRec{};
    for (AprsWxRec& r : AprsWxRecs) r = AprsWxRec{};
    AprsShowCount = 0;
    AprsWxCount = 0;
}

AprsReports& Aprs() {
    static const std::unique_ptr<AprsReports> tables = std::make_unique<AprsReports>();
    return *tables;
}
