/*
 * Builds the factory export and streams it to a file. BuildFactoryDump clears the image and the
 * dump's map, runs the write encoders with the factory flags so that the ticked tables mark their
 * blocks in Map2, and collects ten texts for each valid channel. WriteEpm then writes the text
 * head, one 0/1 line per 16-byte block taken from Map2's block list, and one decimal line per
 * image byte, all through a 4 MB buffer. WriteEpmFile adds a free-space check and a QSaveFile that
 * replaces the target only after every byte was written.
 */
#include "tools/maintenance/dump/factory_dump.h"

#include "app/lang_text.h"
#include "app/system_probes.h"
#include "model/codeplug.h"
#include "model/value_texts.h"
#include "platform/code_page.h"
#include "radio/image/image_codecs.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cstring>
#include <vector>

// Item 18 stays 0 here, and BuildFactoryDump clears it again whatever the caller set.
FactoryItemFlags InitAutoTestItems() {
    FactoryItemFlags items{};
    for (int i = 0; i < 18; ++i) items[size_t(i)] = 1;
    items[18] = 0;
    return items;
}

// Built on the first call and shared for the rest of the run; the returned reference lets the
// window change the choices in place.
FactoryItemFlags& AutoTestItems() {
    static FactoryItemFlags items = InitAutoTestItems();
    return items;
}

const std::array<QString, 18>& FactoryItemCaptions() {
    static const std::array<QString, 18> captions = {
        QStringLiteral("信道"),     QStringLiteral("个呼"),     QStringLiteral("区域"),
        QStringLiteral("扫描"),     QStringLiteral("整机功能"), QStringLiteral("联系人"),
        QStringLiteral("DTMF"),     QStringLiteral("2Tone"),    QStringLiteral("5Tone"),
        QStringLiteral("紧急报警"), QStringLiteral("通讯簿"),   QStringLiteral("清空通话记录"),
        QStringLiteral("预制短信"), QStringLiteral("收音机"),   QStringLiteral("清空录音,清空其它短信"),
        QStringLiteral("一键通"),   QStringLiteral("组呼列表"), QStringLiteral("加密代码"),
    };
    return captions;
}

void FactoryDump::ClearBlockMap2() {
    Map2.Clear();
    TestLines.clear();
    TestLineCount = 0;
}

// Each call adds exactly ten lines, which matches the ",10" of the head. BuildFactoryDump passes d
// = 0 and c = -1, so a channel with ID 5 shows display ID 5 and communication ID 4. Power,
// bandwidth and type pick their language text by adding the field to a base number.
void GetChannelTestLine(FactoryDump& dump, const ChannelData& r, int16_t d, int16_t c) {
    const auto add = [&](const char* head, const QString& value) {
        dump.TestLines << QString::fromUtf8(head) + u'|' + value;
    };
    add("显示信道ID", QString::number(int(r.ID) + d));
    add("通信信道ID", QString::number(int(r.ID) + c));
    add("接收频率", FormatFreq5(r.RX_Fre));
    add("发射频率", GetTxFreqText_Record(r));
    add("解码", GetToneText(r.Dec_Type, r.Dec_CTCSS, r.Dec_DCS, r.Define_CTCSS));
    add("编码", GetToneText(r.Enc_Type, r.Enc_CTCSS, r.Enc_DCS, r.Define_CTCSS));
    add("功率", GetLangText(10057 + r.Power));
    add("宽窄带", GetLangText(10061 + r.WN));
    add("可选信令", GetLangItemText(r.RPGA));
    add("信道类型", GetLangText(10053 + r.Type));
    // Counts channels, not lines: the head writes this number before ",10".
    ++dump.TestLineCount;
}

bool BuildFactoryDump(Codeplug& tables, CommImage& image, FactoryDump& dump, Reporter& reporter) {
    // The image is cleared first so that bytes left by an earlier transfer or dump cannot survive
    // in pages that the encoders skip.
    ClearCommData(image);
    dump.ClearBlockMap2();
    // Handing over &dump.Map2 makes the encoders mark their blocks in the dump's own map.
    CodecContext ctx(image, tables, reporter, &dump.Map2);
    ctx.CommObj = {0, 1};   // everything but the contact database
    ctx.UseSpeedMap = false;
    ctx.FactoryExport = true;
    ctx.FactoryItems = dump.Items;
    ctx.FactoryItems[18] = 0;   // the auto-repeater offsets have no choice: never in the map
    // Runs the encoders; a failing encoder clears ctx.CommEncodeOK, which is what this function
    // returns.
    SetAllCommData(ctx);
    // The channel texts follow the channel table's order, for every channel the encoder stored.
    if (ctx.IsWriteAllData(0)) {
        // Only records with Valid > 0 get texts, in table order.
        for (const ChannelData& r : tables.ChannelDadas)
            if (r.Valid > 0) GetChannelTestLine(dump, r, 0, -1);
    }
    return ctx.CommEncodeOK;
}

namespace {

// With 3 channels the text is "3,10" followed by 30 quoted lines, each ending in CR LF. If the
// ANSI code page loses even one character, the whole text is encoded again in code page 936.
QByteArray EncodeTestLines(const FactoryDump& dump) {
    QString text = QString::number(dump.TestLineCount) + QStringLiteral(",10\r\n");
    for (const QString& line : dump.TestLines) text += u'"' + line + QStringLiteral("\"\r\n");
    std::vector<qsizetype> lost;
    QByteArray bytes = CodePage::Encode(text, SystemAnsiCodePage(), lost);
    if (!lost.empty()) bytes = CodePage::Encode(text, 936);
    return bytes;
}

// Buffered output: the device gets big writes only.
class Out {
public:
    explicit Out(QIODevice& device) : device_(device) { buf_.reserve(kSize + 4096); }
    // Append first, then flush once the buffer reaches 4 MB. After a failed write this returns
    // false for every later call.
    bool Put(const char* data, qsizetype n) {
        buf_.append(data, n);
        return buf_.size() < kSize || Flush();
    }
    // After a short write ok_ stays false and later data is dropped, so every caller fails from
    // the first refused write on.
    bool Flush() {
        if (buf_.isEmpty()) return ok_;
        if (ok_ && device_.write(buf_) != buf_.size()) ok_ = false;
        buf_.clear();
        return ok_;
    }

private:
    static constexpr qsizetype kSize = qsizetype(4) << 20;
    QIODevice& device_;
    QByteArray buf_;
    bool ok_ = true;
};

}   // namespace

// Every map line and every image byte takes at least three bytes ("0\r\n"): (10600448 + 169607168)
// * 3 = 540622848 bytes, plus the head.
qint64 EpmMinimumSize(const FactoryDump& dump) {
    return EncodeTestLines(dump).size() + qint64(kEpmMapLines) * 3 + qint64(kEpmImageLines) * 3;
}

bool WriteEpm(QIODevice& out, const FactoryDump& dump, const CommImage& image,
              const std::function<void(int percent)>& progress, const std::atomic_bool* cancel) {
    Out o(out);
    const QByteArray head = EncodeTestLines(dump);
    if (!o.Put(head.constData(), head.size())) return false;

    // The block map: runs of "0" lines with the marked blocks set to "1".
    static constexpr uint32_t kRun = 4096;
    QByteArray zeros;
    for (uint32_t i = 0; i < kRun; ++i) zeros.append("0\r\n", 3);
    const std::vector<uint32_t> marked = dump.Map2.Blocks();
    size_t next = 0;
    QByteArray run = zeros;
    // The map goes out in chunks of 4096 lines. Marked block 5000 falls in the chunk with first =
    // 4096, so byte (5000 - 4096) * 3 = 2712 of the run becomes '1'. The loop expects Blocks() in
    // ascending order, because next only moves forward. A chunk is reset to zeros only if it was
    // patched.
    for (uint32_t first = 0; first < kEpmMapLines; first += kRun) {
        const uint32_t n = std::min(kRun, kEpmMapLines - first);
        bool patched = false;
        while (next < marked.size() && marked[next] < first + n) {
            if (marked[next] >= first) {
                run[qsizetype(marked[next] - first) * 3] = '1';
                patched = true;
            }
            ++next;
        }
        if (!o.Put(run.constData(), qsizetype(n) * 3)) return false;
        if (patched) run = zeros;
    }

    // The image, a page at a time: a page of zeros (most of the space) is one copy.
    struct Digits {
        char text[5];
        uint8_t len;
    };
    // Built once: each byte value's decimal text plus CR LF, for example 7 gives "7\r\n" (length
    // 3) and 255 gives "255\r\n" (length 5).
    static const std::array<Digits, 256> digits = [] {
        std::array<Digits, 256> t{};
        for (int v = 0; v < 256; ++v) {
            const QByteArray s = QByteArray::number(v) + "\r\n";
            std::memcpy(t[size_t(v)].text, s.constData(), size_t(s.size()));
            t[size_t(v)].len = uint8_t(s.size());
        }
        return t;
    }();
    constexpr uint32_t kPage = CommImage::PageSize;
    QByteArray zeroPage;
    for (uint32_t i = 0; i < kPage; ++i) zeroPage.append("0\r\n", 3);
    std::array<uint8_t, kPage> page{};
    static const std::array<uint8_t, kPage> blank{};
    QByteArray text;
    // Five bytes per byte is the most a page can take, so the buffer is never reallocated.
    text.reserve(qsizetype(kPage) * 5);
    const uint32_t pages = CommImage::Size / kPage;
    int shown = -1;
    for (uint32_t p = 0; p < pages; ++p) {
        // Cancellation is checked once per page, before the page is read.
        if (cancel && cancel->load(std::memory_order_relaxed)) return false;
        image.Read(p * kPage, page.data(), kPage);
        if (std::memcmp(page.data(), blank.data(), kPage) == 0) {
            if (!o.Put(zeroPage.constData(), zeroPage.size())) return false;
        } else {
            text.clear();
            for (uint8_t b : page) text.append(digits[b].text, digits[b].len);
            if (!o.Put(text.constData(), text.size())) return false;
        }
        // Percent of pages done, passed on only when it changes: with 1000 pages, page index 9
        // reports 1.
        const int percent = int(uint64_t(p + 1) * 100 / pages);
        if (progress && percent != shown) {
            shown = percent;
            progress(percent);
        }
    }
    // Writes the last part, which is under 4 MB; its result is the function's result.
    return o.Flush();
}

bool WriteEpmFile(const QString& path, const FactoryDump& dump, const CommImage& image,
                  const std::function<void(int percent)>& progress, const std::atomic_bool* cancel) {
    const QFileInfo target(path);
    QStorageInfo volume(target.absolutePath());
    // Free space is checked only when the volume reports itself valid and ready; otherwise the
    // write goes ahead and a full disk shows up as a failed write.
    if (volume.isValid() && volume.isReady() && volume.bytesAvailable() < EpmMinimumSize(dump)) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!WriteEpm(file, dump, image, progress, cancel)) {
        // Drops the temporary file so that the target stays as it was.
        file.cancelWriting();
        return false;
    }
    // Only a successful commit replaces the target.
    return file.commit();
}

// One text serves every failure, since WriteEpmFile returns no reason.
QString EpmFailureText() { return QStringLiteral("错误！文件无法操作！"); }
