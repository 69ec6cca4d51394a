/*
 * Builds the protocol's frames, checks the radio's replies and renders frames for the
 * communication log. Each reply check first demands the exact length behind the echo, so its fixed
 * offsets stay inside the array; the masking scans for block headers at every position, past any
 * echo.
 */
#include "radio/link/protocol_frames.h"

#include "radio/image/comm_data.h"
#include "platform/byte_cursor.h"
#include "radio/image/key_layout.h"

#include <array>
#include <vector>

namespace {

// Read as unsigned so bytes from 0x80 up compare with byte constants and add into sums as 128 to
// 255.
uint8_t At(const QByteArray& b, int i) { return static_cast<uint8_t>(b[i]); }

// The block address of a frame or reply whose 'W' or 'R' is at p.
uint32_t FrameAddress(const QByteArray& b, int p) { return ByteReader(b, "block frame").At(size_t(p) + 1).U32Be(); }

}   // namespace

QByteArray ProgramFrame() { return QByteArrayLiteral("PROGRAM"); }
QByteArray IdentifyFrame() { return QByteArray(1, '\x02'); }
QByteArray EndFrame() { return QByteArrayLiteral("END"); }

QByteArray ReadFrame(uint32_t address) {
    QByteArray f;
    f.reserve(6);
    // Six bytes; e.g. address 0x02FA0020 gives 52 02 FA 00 20 10.
    ByteWriter(f).U8('R').U32Be(address).U8(kBlockBytes);
    return f;
}

QByteArray WriteFrame(uint32_t address, const CommImage& image) {
    QByteArray f;
    f.reserve(24);
    uint8_t data[kBlockBytes];
    image.Read(address, data, kBlockBytes);
    ByteWriter(f).U8('W').U32Be(address).U8(kBlockBytes).Bytes(data);
    // The sum spans bytes 1 to 21 (address, length and data, but not the 'W'), and the 24-byte
    // frame then ends with it and 06.
    f.append(char(GetCheckSum(f, 1, 21)));
    f.append('\x06');
    return f;
}

uint8_t GetCheckSum(const QByteArray& bytes, int first, int last) {
    if (first > last || first < 0 || last >= bytes.size()) return 0;
    unsigned sum = 0;
    // Summed wide and cut to 8 bits: e.g. bytes F0 and 20 give 0x110, returned as 0x10.
    for (int i = first; i <= last; ++i) sum += At(bytes, i);
    return static_cast<uint8_t>(sum);
}

bool IsCheckSumOK(const QByteArray& bytes, int first, int last, int sumIndex) {
    if (sumIndex < 0 || sumIndex >= bytes.size()) return false;
    return GetCheckSum(bytes, first, last) == At(bytes, sumIndex);
}

bool CheckProgramReply(const QByteArray& reply, int echoLen) {
    if (reply.size() != echoLen + kProgramReplyLen) return false;
    // With an echo, the whole reply must read "PROGRAM" then "KZ" 06, ten bytes.
    const QByteArray want = (echoLen > 0 ? ProgramFrame() : QByteArray()) + QByteArrayLiteral("KZ\x06");
    return reply == want;
}

bool IsAckReply(const QByteArray& reply, int echoLen) {
    return reply.size() == echoLen + kAckReplyLen && At(reply, echoLen) == 0x06;
}

bool CheckIDReply(const QByteArray& reply, int echoLen, RadioIdentity& out) {
    if (reply.size() != echoLen + kIdentifyReplyLen) return false;
    const int p = echoLen;
    // Offsets from p: 'I' at 0, model 1 to 7, band 8, version 9 to 12, 06 at 15; bytes 13 and 14
    // are not read.
    if (At(reply, p) != 'I' || At(reply, p + 15) != 0x06) return false;
    RadioIdentity id;
    for (int i = 1; i <= 7; ++i) {
        const uint8_t c = At(reply, p + i);
        // The model stops at the first 00 or FF; the version loop skips them instead, so bytes 'V'
        // 00 '1' '0' give "V10".
        if (c == 0x00 || c == 0xFF) break;
        id.Model.append(QChar::fromLatin1(char(c)));
    }
    id.Band = At(reply, p + 8);
    for (int i = 9; i <= 12; ++i) {
        const uint8_t c = At(reply, p + i);
        if (c != 0x00 && c != 0xFF) id.Version.append(QChar::fromLatin1(char(c)));
    }
    out = id;
    return true;
}

VersionCheck CheckRadioVersion(const RadioIdentity& id, int commMode, int dataBand) {
    VersionCheck r;
    auto fail = [&r](int key) {
        r.ok = false;
        r.messages[r.count++] = key;
    };
    // A wrong model skips the version test, so at most two keys fill messages: model or version,
    // then band.
    if (id.Model != QLatin1String(kSupportedModel))
        fail(99107);
    else if (id.Version != QLatin1String(kSupportedVersion))
        fail(99110);
    // A band code past the table is no band at all, whatever the transfer.
    if (id.Band > kHighestBandCode || (commMode == 2 && id.Band != dataBand)) fail(99111);
    return r;
}

bool CheckReadReply(const QByteArray& reply, int echoLen, uint32_t expected) {
    if (reply.size() != echoLen + kReadReplyLen) return false;
    const int p = echoLen;
    // The checksum covers p+1 to p+21, the span WriteFrame sums; a well-formed reply for another
    // address is refused.
    return At(reply, p) == 'W' && FrameAddress(reply, p) == expected && At(reply, p + 5) == kBlockBytes &&
           IsCheckSumOK(reply, p + 1, p + 21, p + 22) && At(reply, p + 23) == 0x06;
}

uint32_t ReplyAddress(const QByteArray& reply, int echoLen) { return FrameAddress(reply, echoLen); }

void StoreReadReplyData(CommImage& image, const QByteArray& reply, int echoLen) {
    const int p = echoLen;
    if (reply.size() < p + 6) return;
    const uint32_t address = FrameAddress(reply, p);
    // Stores the smaller of the length byte and the data present; a byte past CommImage::Size is
    // dropped alone, so a block crossing the end keeps its head.
    const int count = std::min<int>(At(reply, p + 5), reply.size() - (p + 6));
    for (int i = 0; i < count; ++i) {
        const uint64_t a = uint64_t(address) + i;
        if (a < CommImage::Size) image.Set(uint32_t(a), At(reply, p + 6 + i));
    }
}

namespace {

// The radio-information block as a read reply or write frame starts.
constexpr std::array<uint8_t, 5> kInfoBlockHead = {'W', 0x02, 0xFA, 0x00, 0x20};
constexpr int kPasswordFrom = 14;   // data bytes 8 to 11 behind the 6 header bytes

bool InTable(const ImageTable& t, uint32_t address) {
    const uint32_t first = t.AddressOf(0);
    return address >= first && address - first < uint32_t(t.Count) * t.Size;
}

// The privacy keys and encryption codes: a block frame of these never shows its data.
bool IsSecretBlock(uint32_t address) {
    return InTable(Arc4KeyTable, address) || InTable(AesKeyTable, address) || InTable(EmgCodeNTable, address) ||
           InTable(EmgCodeTable, address);
}

}   // namespace

int PasswordBytesAt(const QByteArray& bytes) {
    const int n = static_cast<int>(bytes.size());
    // Every start is tried; the first header with a byte at the password offset wins.
    for (int p = 0; p + static_cast<int>(kInfoBlockHead.size()) <= n; ++p) {
        bool match = true;
        for (size_t k = 0; k < kInfoBlockHead.size() && match; ++k)
            match = At(bytes, p + static_cast<int>(k)) == kInfoBlockHead[k];
        if (match && p + kPasswordFrom < n) return p + kPasswordFrom;
    }
    return -1;
}

QString MaskedFrameText(const QByteArray& bytes) {
    const int n = static_cast<int>(bytes.size());
    std::vector<bool> hidden(size_t(n), false);
    const int pw = PasswordBytesAt(bytes);
    for (int i = pw; pw >= 0 && i < pw + kPasswordBytes && i < n; ++i) hidden[size_t(i)] = true;
    // 'W' a3 a2 a1 a0 10, then the 16 data bytes; an echo or a partial reply may come first.
    for (int p = 0; p + 6 <= n; ++p) {
        // Secret means length byte 16 and an address in one of the four key tables; a cut frame
        // still hides what data it holds.
        if (bytes[p] != 'W' || At(bytes, p + 5) != kBlockBytes || !IsSecretBlock(FrameAddress(bytes, p))) continue;
        for (int i = p + 6; i < p + 6 + kBlockBytes && i < n; ++i) hidden[size_t(i)] = true;
    }
    static const char digits[] = "0123456789ABCDEF";
    QString text;
    text.reserve(n * 3);
    // Each byte becomes two upper-case hex digits with one space between, and a hidden byte keeps
    // its slot as "**".
    for (int i = 0; i < n; ++i) {
        if (i) text += QChar(u' ');
        if (hidden[size_t(i)]) {
            text += QStringLiteral("**");
            continue;
        }
        text += QChar(digits[At(bytes, i) >> 4]);
        text += QChar(digits[At(bytes, i) & 15]);
    }
    return text;
}
