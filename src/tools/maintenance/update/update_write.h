#pragma once
// The write of an update project into the radio, a pure state machine on the shared link core.
//
// Frames (each reply is one byte unless said):
//   "PROGRAM" (7 bytes) for a project with the old 14-byte head, "UPDATE" (6 bytes) for any other
//   0x02 identify -> 16 bytes: 'I', model (7, ends at 0x00/0xFF), band, version (4), 2 bytes, 0x06
//   page: 0x01, address (4, least significant first), 32 data bytes, the 16-bit sum of the address
//         and data bytes (low byte first), 0x06 (40 bytes)
//   0x18 end
// Every reply is read behind the echo when the cable echoes. 0x06 accepts; 0x15 refuses, and counts
// as one of the two resends a frame gets; after them, or after silence, the write holds for the
// runner's choice: Retry starts again at the link command, Cancel ends it without a message. A radio whose identity is not the project's radio model stops the
// write before the first page. A lost acknowledgement of the end byte still counts as written.
#include "radio/link/tool_link.h"
#include "tools/maintenance/update/update_pages.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

class Reporter;

struct UpdateWriteJob {
    bool OldLink = false;    // the project has the old head: "PROGRAM" and no identity step
    QByteArray RadioModel;   // the head's radio model; the identity must match it when set
    bool NoEcho = true;
    LinkTimeouts Timeouts;
};

enum class UpdateStep : int16_t { Idle = 0, Link = 1, Identity = 2, Pages = 3, End = 69 };

class UpdateWrite : public ToolLink {
public:
    UpdateWrite(LinkPort& port, const UpdateProject& project, const UpdatePages& pages, Reporter& reporter);

    // The progress in percent, whenever it grows.
    void SetProgress(std::function<void(int percent)> progress) { progress_ = std::move(progress); }
    void SetFrameLog(std::function<void(const QByteArray&, bool)> log) { LinkCore::SetFrameLog(std::move(log)); }

    bool Start(const UpdateWriteJob& job, int64_t nowMs);
    void Abort() override;

    UpdateStep State() const { return state_; }
    int32_t Page() const { return page_; }

private:
    void Reply(const QByteArray& reply, int64_t now) override;
    bool ShortReply(const QByteArray& part, int64_t now) override;
    void GiveUp(int64_t now) override;
    void EndDue(int64_t) override {}
    void PortRefused() override;
    void Retrying(int64_t) override { SendLink(); }
    void Cancelled() override { End(false, QString()); }

    void SendLink();
    void Next();
    void WriteNextPage();
    void ShowProgress();
    void End(bool success, const QString& message);

    const UpdateProject& project_;
    const UpdatePages& pages_;
    Reporter& report_;
    UpdateWriteJob job_;
    std::function<void(int)> progress_;
    UpdateStep state_ = UpdateStep::Idle;
    int32_t page_ = -1;
    int pct_ = 0;
};

// The page-write frame of 32 data bytes at address.
QByteArray UpdatePageFrame(uint32_t address, const QByteArray& bytes32);
// The model an identity reply names (echo skipped), or nothing when the reply is not one.
bool CheckUpdateIdReply(const QByteArray& reply, int echoLen, QByteArray& model);
// Percent of the page being written: (page + 1) x 100 / (count + 1), half to even.
int UpdatePercent(int32_t page, int32_t count);
