/*
 * Held parks a run as GaveUp; Retry resumes the core and sends the engine's retry frames, and
 * Cancel ends it through Cancelled.
 */
#include "radio/link/tool_link.h"

void ToolLink::Held() {
    Hold();
    outcome_ = ToolOutcome::GaveUp;
}

void ToolLink::Retry(int64_t nowMs) {
    if (outcome_ != ToolOutcome::GaveUp) return;
    outcome_ = ToolOutcome::Running;
    Resume();
    Handle([&] { Retrying(nowMs); });
}

void ToolLink::Cancel() {
    if (outcome_ != ToolOutcome::GaveUp) return;
    Handle([&] { Cancelled(); });
}
