#pragma once
// What every tool transfer (recordings, received APRS reports, update, pictures, satellites) is to
// the one that runs it: an engine on the shared link core that ends with an outcome and never asks.
// When a frame has gone three times without an accepted reply, an engine that would offer the user
// another try holds instead: the port stays open, nothing is read or sent, and the runner either
// resumes it (the link again, then on where the engine goes on) or cancels it (the run ends as a
// failure, with the engine's own message).
#include "radio/link/link_core.h"

#include <cstdint>

enum class ToolOutcome { Running, Success, Failed, GaveUp };

class ToolLink : public LinkCore {
public:
    ToolOutcome Outcome() const { return outcome_; }
    // A run that holds is not running: its runner's event loop ends and the choice is asked.
    bool Running() const final { return outcome_ == ToolOutcome::Running && LinkCore::Running(); }
    // After GaveUp: starts again where the engine goes on. Nothing otherwise.
    void Retry(int64_t nowMs);
    // After GaveUp: the run ends as a failure. Nothing otherwise.
    void Cancel();
    // Ends a running transfer at once: port closed, no message.
    virtual void Abort() {
        if (!Running()) return;
        Stop();
        Ended(false);
    }

protected:
    explicit ToolLink(LinkPort& port) : LinkCore(port) {}

    void Starting() { outcome_ = ToolOutcome::Running; }
    void Ended(bool success) { outcome_ = success ? ToolOutcome::Success : ToolOutcome::Failed; }
    // No accepted reply after the last transmission: the run holds for Retry or Cancel.
    void Held();

    // The frames of a retry, sent inside a handler. Engines that never hold keep these.
    virtual void Retrying(int64_t /*nowMs*/) {}
    // The end of a cancelled run, with its message.
    virtual void Cancelled() {
        Stop();
        Ended(false);
    }

private:
    ToolOutcome outcome_ = ToolOutcome::Running;
};
