#pragma once
// The satellite area's write to the radio, a pure state machine on the shared link core: the link
// ("PROGRAM" -> "KZ" 06) and identity steps of the programming protocol (model and version checked,
// not the band), then the writer's 384 'W' frames, each acknowledged by 06, then "END" after a short
// pause. A frame without an accepted reply is sent twice more; then the write holds for the
// runner's choice: Retry starts again at the link and sends the unacknowledged frame again, Cancel
// ends it as a failed write. A radio that does not answer "END" still has the whole area.
#include "radio/link/tool_link.h"
#include "tools/satellites/satellite_image.h"

#include <cstdint>

class Reporter;

enum class SatelliteWriteStep : int16_t { Idle = 0, LinkSent = 1, IdentifySent = 2, Frames = 3, EndAfterSuccess = 69 };

class SatelliteWrite : public ToolLink {
public:
    SatelliteWrite(LinkPort& port, SatelliteWriter& writer, Reporter& reporter);

    // Sends "PROGRAM". False (nothing sent) while a write runs.
    bool Start(int64_t nowMs);
    SatelliteWriteStep State() const { return state_; }

private:
    void Reply(const QByteArray& reply, int64_t now) override;
    void GiveUp(int64_t now) override;
    void EndDue(int64_t now) override;
    void PortRefused() override;
    void Retrying(int64_t now) override;
    void Cancelled() override { End(false); }

    void SendProgramCmd();
    void NextFrame(int64_t now);
    void End(bool success);

    SatelliteWriter& writer_;
    Reporter& report_;
    LinkTimeouts waits_;
    SatelliteWriteStep state_ = SatelliteWriteStep::Idle;
};
