// The update tool's two costs that grow with a project.
//
// Flat image of blocks far apart (a 64 KB block at 0x100 and another at 0x04000000: a 64 MB image,
// nearly all gap): the image file is written in pieces, against a baseline of writing the same
// number of bytes of 0xFF in the same pieces, saved the same safe way (temporary file and rename),
// with no project in between. Peak memory shows that the
// image is never held whole.
//
// Page write: the write engine against the fake radio in memory (no wire, no clock), pages per
// second, against a baseline of the same page frames fed to the fake radio directly: the ratio is
// the engine's own cost per page on top of the radio's. No page waits a fixed time.
//
// Figures (release build, shared 8-core machine): flat image 64 MB 0.11 s against 0.11 s (ratio
// 0.93 to 1.09), peak memory +430 KB; page write ~1.1-1.2 million pages/s against the radio alone
// at ~1.4-1.7 million (ratio 1.34 to 1.39): well under a microsecond per page of the program's own,
// where a 40-byte page takes ~0.43 ms on the wire at 921600 baud.
//
// Usage: bench_update
#include "bench_support.h"
#include "support/fake_radio.h"
#include "tools/maintenance/update/update_write.h"

#include <QSaveFile>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

long PeakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

UpdateProject FarApart() {
    UpdateProject p;
    for (int32_t address : {0x100, 0x04000000}) {
        UpdateBlock k;
        k.StartAddress = address;
        k.Length = 64 * 1024;
        k.DataOffset = int32_t(p.Data.size());
        p.Data += QByteArray(k.Length, 'b');
        p.Blocks.push_back(k);
    }
    return p;
}

double BaselineWrite(const QString& path, int64_t bytes) {
    const auto t = Clock::now();
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return 0;
    const QByteArray gap(64 * 1024, char(0xFF));
    for (int64_t left = bytes; left > 0; left -= gap.size())
        f.write(gap.constData(), std::min<int64_t>(left, gap.size()));
    f.commit();
    return Seconds(t);
}

class NullPort : public LinkPort {
public:
    explicit NullPort(FakeRadio& radio) : radio_(radio) {}
    void Purge() override { replies.clear(); }
    bool Write(const QByteArray& bytes) override {
        replies += radio_.Feed(bytes);
        return true;
    }
    void Close() override {}
    int64_t NowMs() const override { return 0; }
    QByteArray replies;

private:
    FakeRadio& radio_;
};

double EnginePagesPerSecond(const UpdateProject& project, const UpdatePages& pages) {
    FakeRadio radio;
    radio.updateMode = true;
    NullPort port(radio);
    UpdateWrite write(port, project, pages, BenchReporter());
    UpdateWriteJob job;
    job.RadioModel = radio.model;
    const auto t = Clock::now();
    write.Start(job, 0);
    while (write.Running() && !port.replies.isEmpty()) {
        const QByteArray r = port.replies;
        port.replies.clear();
        write.OnBytes(r, 0);
    }
    return pages.PageCount / Seconds(t);
}

double RadioPagesPerSecond(const UpdateProject& project, const UpdatePages& pages) {
    FakeRadio radio;
    radio.updateMode = true;
    radio.Feed("UPDATE");
    const auto t = Clock::now();
    for (int32_t i = 0; i < pages.PageCount; ++i) {
        UpdatePage page;
        PageAt(project, pages, i, page);
        radio.Feed(UpdatePageFrame(page.Address, page.Bytes));
    }
    return pages.PageCount / Seconds(t);
}

}   // namespace

int main() {
    BenchFolder folder;
    Reporter& quiet = BenchReporter();
    const UpdateProject far = FarApart();
    UpdatePages pages;
    if (!Update_Build_Pages(far, pages, quiet)) return 1;
    const int64_t size = BinImageSize(pages);
    const long before = PeakKb();
    double image = 0, base = 0;
    for (int round = 0; round < 3; ++round) {   // alternating
        const auto t = Clock::now();
        Write_Bin_File(far, pages, folder.file(QStringLiteral("image.bin")), quiet);
        image += Seconds(t);
        base += BaselineWrite(folder.file(QStringLiteral("base.bin")), size);
    }
    std::printf("flat image %lld MB: %.3f s, baseline %.3f s, ratio %.2f; peak memory grew %ld KB\n",
                (long long)(size >> 20), image / 3, base / 3, image / base, PeakKb() - before);

    UpdateProject big;
    UpdateBlock k;
    k.StartAddress = 0x08020000;
    k.Length = 4 * 1024 * 1024;
    big.Data = QByteArray(k.Length, 'p');
    big.Blocks.push_back(k);
    UpdatePages bigPages;
    if (!Update_Build_Pages(big, bigPages, quiet)) return 1;
    double engine = 0, radio = 0;
    for (int round = 0; round < 3; ++round) {
        engine += EnginePagesPerSecond(big, bigPages);
        radio += RadioPagesPerSecond(big, bigPages);
    }
    std::printf("page write (%d pages): engine %.0f pages/s, radio alone %.0f pages/s, ratio %.2f\n",
                bigPages.PageCount, engine / 3, radio / 3, radio / engine);
    return 0;
}
