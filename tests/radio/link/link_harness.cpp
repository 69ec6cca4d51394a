/*
 * Shared pieces for the link tests. They provide one Codeplug for the whole executable, language
 * texts by key, and an encoder that fills a few known regions of the image. LinkHarness wires a
 * ProgramLink to the in-memory port and keeps a record of progress values, identity acceptances
 * and each frame as the communication log prints it. A global gtest environment gives every test
 * the app folder from before the first test until after the last.
 */
#include "link_harness.h"

#include "app/lang_text.h"

#include <gtest/gtest.h>

Codeplug& SharedTables() {
    // Built on first use and kept until the program exits, so every test sees the same tables.
    static std::unique_ptr<Codeplug> tables = Codeplug::Create();
    return *tables;
}

QString Text(int key) { return GetLangText(key); }

// Each Fill or Set is paired with MarkUsedBlocks over the same range, which is what makes a write
// send those blocks. The 16-byte information block, 64 bytes in each half of channel 0 and the
// 512-byte bitmap give 1 + 4 + 4 + 32 = 41 blocks.
void EncodeFewRegions(CodecContext& ctx) {
    ctx.Image.Fill(0x02FA0020, 0xFF, 16);
    ctx.Marks->MarkUsedBlocks(0x02FA0020, 16);
    for (uint32_t half : {0u, 0x2000u}) {
        for (uint32_t i = 0; i < 64; ++i) ctx.Image.Set(kChannel0 + half + i, uint8_t(0xA0 + i));
        ctx.Marks->MarkUsedBlocks(kChannel0 + half, 64);
    }
    ctx.Image.Fill(kChannelBitmap, 0, 512);
    ctx.Image.Set(kChannelBitmap, 0x01);
    ctx.Marks->MarkUsedBlocks(kChannelBitmap, 512);
}

LinkHarness::LinkHarness() {
    LinkCallbacks cb;
    cb.Progress = [this](int p) { progress.push_back(p); };
    // Maps sent frames to direction 0 and received ones to 1, as CommLog expects, then keeps the
    // line just added so tests see its masked text.
    cb.FrameLog = [this](const QByteArray& bytes, bool sent) {
        commLog.Add_Comm_Log(bytes, sent ? 0 : 1, messages);
        frameLog.emplace_back(commLog.Line(commLog.LogCount() - 1), sent);
    };
    cb.IdentityAccepted = [this](const RadioIdentity&) { ++identities; };
    link.SetCallbacks(cb);
}

TransferJob LinkHarness::Job(int mode, CommObjChoice objects) {
    TransferJob job;
    job.Mode = mode;
    job.Objects = objects;
    job.Image = &image;
    job.Tables = &SharedTables();
    job.RadioPassWord = &password;
    return job;
}

TransferResult LinkHarness::Run(const TransferJob& job) {
    // The port is marked open before every run, since a finished run closes it and a harness may
    // run several jobs.
    port.open = true;
    if (!link.Start(job, now)) {
        ADD_FAILURE() << "the transfer did not start";
        return link.Result();
    }
    return DriveToEnd(link, port, now, messages, chunk);
}

#include "support/temp_app_folder.h"

namespace {

// The language files and a writable settings folder for the whole executable.
class AppFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override { folder_ = std::make_unique<TempAppFolder>(); }
    void TearDown() override { folder_.reset(); }

private:
    std::unique_ptr<TempAppFolder> folder_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new AppFolderEnvironment);

}   // namespace
