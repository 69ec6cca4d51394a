// 5-Tone, 2-Tone and DTMF between the settings record and the radio image (layout in
// signalling_layout.h).
#include "app/code_texts.h"
#include "model/codeplug.h"
#include "platform/tz_error.h"
#include "radio/image/image_codecs.h"
#include "radio/image/slot_table.h"
#include "radio/image/image_texts.h"
#include "radio/image/signalling_layout.h"

namespace {

// Item numbers that each encoder below passes to ctx.OpenWriteGate before its first write: 6 for
// DTMF, 7 for 2-Tone and 8 for 5-Tone.
constexpr int kDtmfItem = 6;
constexpr int kTone2Item = 7;
constexpr int kTone5Item = 8;
// Pairs the 5-Tone ID bitmap with its table; the lambda turns slot index i into the text of i + 1,
// so slot 0 is "1".
constexpr SlotTable Tone5IdSlots{signalling::Tone5Bitmap, Tone5IdTable,
                                 [](int32_t i) { return QString::number(i + 1); }};
constexpr SlotTable Tone2IdSlots{signalling::Tone2Bitmap, Tone2IdTable};
constexpr SlotTable Tone2DecodeSlots{signalling::Tone2DecodeBitmap, Tone2DecodeTable};

// The value of a hexadecimal digit, or -1.
int HexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

// Like HexValue, but a character that is not a hex digit is reported through image_detail::Fail
// together with the image address being written.
int HexDigit(QChar c, uint32_t address) {
    const int v = HexValue(c);
    if (v < 0) image_detail::Fail(QStringLiteral("\"%1\" is no hexadecimal digit").arg(c), address);
    return v;
}

// Accepts only '0' to '9' and gives its value; any other character goes to image_detail::Fail with
// the address.
int DecimalDigit(QChar c, uint32_t address) {
    if (c < u'0' || c > u'9') image_detail::Fail(QStringLiteral("\"%1\" is no decimal digit").arg(c), address);
    return c.unicode() - u'0';
}

// The text padded with "E" up to count characters and cut there.
QString PadWithE(const QString& tones, int count) {
    QString text = tones.left(count);
    while (text.size() < count) text += u'E';
    return text;
}

// The four DTMF codes of the settings block, in address order.
std::array<DTMFEncInfo*, 4> SettingsCodes(DTMFData& d) { return {&d.EncStart, &d.EncEnd, &d.Kill, &d.Stun}; }

}   // namespace

namespace signalling {

// A NUL character gives 0. Otherwise the character must encode to exactly one byte in the ANSI
// code page. A TzError from the encoder is swallowed and leaves bytes empty, so that case reaches
// the same Fail as a two-byte result.
uint8_t SystemCharByte(QChar c, uint32_t address) {
    if (c.unicode() == 0) return 0;
    QByteArray bytes;
    try {
        bytes = EncodeAnsiChars(QString(c));
    } catch (const TzError&) {
        // a double-byte character: said below with its address
    }
    if (bytes.size() != 1) image_detail::Fail(QStringLiteral("\"%1\" has no single-byte code").arg(c), address);
    return static_cast<uint8_t>(bytes[0]);
}

// Takes bytes up to the first 0x00 or 0xFF. A NUL character is appended only when such an end byte
// was found. For example, {0x41, 0x42, 0x00, ...} gives "AB" plus NUL, while a span with no end
// byte gives the bare text.
QString SystemBytesText(std::span<const uint8_t> bytes) {
    size_t n = 0;
    while (n < bytes.size() && bytes[n] != 0x00 && bytes[n] != 0xFF) ++n;
    QString text = DecodeAnsiChars(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(n)));
    return n < bytes.size() ? text + QChar(u'\0') : text;
}

// Packs two hex digits per byte, high nibble first. The text is padded with E to count, and one
// more E is added when count is odd so the digits pair up. Example: "123" with count 3 becomes
// "123E", which gives 0x12 0x3E followed by zeros. More than 40 digits cannot fit.
std::array<uint8_t, 20> PackToneDigits(const QString& tones, int count, uint32_t address) {
    QString text = PadWithE(tones, count);
    if (count % 2 == 1) text += u'E';
    std::array<uint8_t, 20> bytes{};
    if (text.size() > 2 * static_cast<qsizetype>(bytes.size()))
        image_detail::Fail(QStringLiteral("%1 tone digits do not fit a tone entry").arg(count), address);
    for (qsizetype k = 0; k < text.size(); k += 2)
        bytes[static_cast<size_t>(k / 2)] =
            static_cast<uint8_t>(HexDigit(text[k], address) << 4 | HexDigit(text[k + 1], address));
    return bytes;
}

// Each byte becomes two hex characters. Cutting to count drops the odd pad digit that
// PackToneDigits added.
QString UnpackToneDigits(std::span<const uint8_t> bytes, int count) {
    QString digits;
    for (uint8_t b : bytes) digits += ByteToHex2(b);
    return digits.left(count);
}

// Packs one hex digit per byte, padded with E (0x0E). Example: "12" with count 4 gives 01 02 0E
// 0E, and the remaining bytes stay 0. At most 13 digits fit.
std::array<uint8_t, 13> PackCodeDigits(const QString& tones, int count, uint32_t address) {
    const QString text = PadWithE(tones, count);
    std::array<uint8_t, 13> bytes{};
    if (text.size() > static_cast<qsizetype>(bytes.size()))
        image_detail::Fail(QStringLiteral("%1 tone digits do not fit a decode code").arg(count), address);
    for (qsizetype k = 0; k < text.size(); ++k)
        bytes[static_cast<size_t>(k)] = static_cast<uint8_t>(HexDigit(text[k], address));
    return bytes;
}

// Each byte becomes its uppercase hex text. A byte of 16 or more gives two characters and shifts
// the digits that follow.
QString UnpackCodeDigits(std::span<const uint8_t> bytes, int count) {
    QString digits;
    for (uint8_t b : bytes) digits += QString::number(b, 16).toUpper();
    return digits.left(count);
}

// Adds only a single '0' when the text is short. "12" with count 3 gives 1 2 0, but with count 4
// it reaches Fail at k = 3. A count above 7 also fails.
std::array<uint8_t, 7> PackDecimalDigits(const QString& digits, int count, uint32_t address) {
    QString text = digits;
    if (text.size() < count) text += u'0';
    std::array<uint8_t, 7> bytes{};
    if (count > static_cast<int>(bytes.size()))
        image_detail::Fail(QStringLiteral("%1 decode digits do not fit the 5-Tone settings").arg(count), address);
    for (int k = 0; k < count; ++k) {
        if (k >= text.size())
            image_detail::Fail(QStringLiteral("Decode digits \"%1\" are fewer than %2").arg(digits).arg(count),
                               address);
        bytes[static_cast<size_t>(k)] = static_cast<uint8_t>(DecimalDigit(text[k], address));
    }
    return bytes;
}

// Starts from all 0xFF and writes Length hex digits, one per byte, so "12A" with Length 2 gives 01
// 02 FF FF.... Length must lie between 0 and the text size.
std::array<uint8_t, 16> PackDtmfCode(const DTMFEncInfo& code, uint32_t address) {
    const QString text = code.Code.Text();
    std::array<uint8_t, 16> bytes;
    bytes.fill(0xFF);
    if (code.Length < 0 || code.Length > text.size())
        image_detail::Fail(QStringLiteral("A DTMF code of %1 digits holds %2").arg(code.Length).arg(text.size()),
                           address);
    for (int j = 0; j < code.Length; ++j)
        bytes[static_cast<size_t>(j)] = static_cast<uint8_t>(HexDigit(text[j], address));
    return bytes;
}

// Reads digits until the first byte of 16 or more, such as the 0xFF fill, and sets Length to the
// number of digits read.
void UnpackDtmfCode(std::span<const uint8_t> bytes, DTMFEncInfo& code) {
    QString text;
    for (uint8_t b : bytes) {
        if (b >= 16) break;
        text += QString::number(b, 16).toUpper();
    }
    code.Code = text;
    code.Length = static_cast<int16_t>(text.size());
}

// Writes up to three decimal digits, one per byte. A shorter id leaves zeros ("7" gives 07 00 00),
// and characters after the third are ignored.
std::array<uint8_t, 3> PackDtmfId(const QString& id, uint32_t address) {
    std::array<uint8_t, 3> bytes{};
    for (qsizetype k = 0; k < id.size() && k < 3; ++k)
        bytes[static_cast<size_t>(k)] = static_cast<uint8_t>(DecimalDigit(id[k], address));
    return bytes;
}

// Any byte above 9 turns the whole id into "000", not just that digit.
QString UnpackDtmfId(std::span<const uint8_t> bytes) {
    QString text;
    for (uint8_t b : bytes) {
        if (b > 9) return QStringLiteral("000");
        text += QString::number(b);
    }
    return text;
}

}   // namespace signalling

// Writes in a fixed sequence: the settings, the tone set, the start and end entries
// (Tone5StartEndTable blocks 0 and 1, walked with false), every code, then the ID slots through
// the bitmap, walked with true.
void SetCommDataBy5Tone(CodecContext& ctx) {
    RunEncoder(ctx, "SetCommDataBy5Tone", [&] {
        // A copy: the range corrections of the walk do not reach the working record.
        ctx.OpenWriteGate(kTone5Item);
        Tone5Data t = ctx.Tables.SettingsData.Tone5Data;
        auto settings = ctx.Writer(Tone5SettingsTable.Block(0));
        WalkTone5Settings(settings, t);
        auto toneSet = ctx.Writer(Tone5ToneSetTable.Block(0));
        WalkTone5ToneSet(toneSet, t);
        auto start = ctx.Writer(Tone5StartEndTable.Block(0));
        WalkTone5Entry(start, t.InfoStart, false);
        auto end = ctx.Writer(Tone5StartEndTable.Block(1));
        WalkTone5Entry(end, t.InfoEnd, false);
        for (int32_t n = 0; n < Tone5CodeTable.Count; ++n) {
            auto w = ctx.Writer(Tone5CodeTable.Block(n));
            WalkTone5Code(w, t.InfoCode[static_cast<size_t>(n)]);
        }
        WriteSlots(
            ctx, Tone5IdSlots, [&](int32_t i) { return t.Info[static_cast<size_t>(i)]; },
            [](ImageWriter& w, Tone5Info& info, int32_t) { WalkTone5Entry(w, info, true); });
    });
}

// Works on a copy of the current record, so fields the walks do not set keep their old values. The
// record is replaced only after every walk, including the slots, has run.
void Get5ToneFromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "Get5ToneFromCommData", [&](DecodeSpot& spot) {
        Tone5Data t = ctx.Tables.SettingsData.Tone5Data;
        // Before each stretch, spot.Set is given a label and (address, length) pairs. Here the
        // label is empty and the pair is the first 0x80 bytes of the tone set.
        spot.Set({}, {{Tone5ToneSetTable.AddressOf(0), 0x80}});
        ImageReader settings(ctx.Image, Tone5SettingsTable.Block(0));
        WalkTone5Settings(settings, t);
        ImageReader toneSet(ctx.Image, Tone5ToneSetTable.Block(0));
        WalkTone5ToneSet(toneSet, t);
        ImageReader start(ctx.Image, Tone5StartEndTable.Block(0));
        WalkTone5Entry(start, t.InfoStart, false);
        ImageReader end(ctx.Image, Tone5StartEndTable.Block(1));
        WalkTone5Entry(end, t.InfoEnd, false);
        for (int32_t n = 0; n < Tone5CodeTable.Count; ++n) {
            // Labels each code with its 1-based number and covers its full block.
            spot.Set(QString::number(n + 1), {{Tone5CodeTable.AddressOf(n), Tone5CodeTable.Size}});
            ImageReader r(ctx.Image, Tone5CodeTable.Block(n));
            WalkTone5Code(r, t.InfoCode[static_cast<size_t>(n)]);
        }
        ReadSlots(
            ctx, spot, Tone5IdSlots, [&](int32_t i) -> Tone5Info& { return t.Info[static_cast<size_t>(i)]; },
            [](ImageReader& r, Tone5Info& info, int32_t) { WalkTone5Entry(r, info, true); });
        ctx.Tables.SettingsData.Tone5Data = t;
    });
}

// The 2-Tone decodes are written straight from ctx.Tables.Tone2_Decodes; only the 2-Tone settings
// and IDs go through the copy t.
void SetCommDataBy2Tone(CodecContext& ctx) {
    RunEncoder(ctx, "SetCommDataBy2Tone", [&] {
        Tone2Data t = ctx.Tables.SettingsData.Tone2Data;
        ctx.OpenWriteGate(kTone2Item);
        auto settings = ctx.Writer(Tone2SettingsTable.Block(0));
        WalkTone2Settings(settings, t);
        WriteSlots(
            ctx, Tone2IdSlots, [&](int32_t k) { return t.Inf[static_cast<size_t>(k)]; },
            [](ImageWriter& w, tone2inf& inf, int32_t) { WalkTone2Id(w, inf); });
        WriteSlots(
            ctx, Tone2DecodeSlots, [&](int32_t k) { return ctx.Tables.Tone2_Decodes[static_cast<size_t>(k)]; },
            [](ImageWriter& w, Tone2_Decode& d, int32_t) { WalkTone2Decode(w, d); });
    });
}

void Get2ToneFromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "Get2ToneFromCommData", [&](DecodeSpot& spot) {
        // A new record from zeros: what the radio does not hold is empty after a read.
        Tone2Data t{};
        ImageReader settings(ctx.Image, Tone2SettingsTable.Block(0));
        WalkTone2Settings(settings, t);
        ReadSlots(
            ctx, spot, Tone2IdSlots,
            [&](int32_t k) -> tone2inf& {
                tone2inf& inf = t.Inf[static_cast<size_t>(k)];
                // Each ID slot that ReadSlots hands over gets the 1-based ID k + 1 before its
                // walk.
                inf.ID = static_cast<int16_t>(k + 1);
                return inf;
            },
            [](ImageReader& r, tone2inf& inf, int32_t) { WalkTone2Id(r, inf); });
        // Stored before the decodes are read, so Tone2Data is already replaced even while the
        // decode slots are being walked.
        ctx.Tables.SettingsData.Tone2Data = t;
        ReadSlots(
            ctx, spot, Tone2DecodeSlots,
            [&](int32_t k) -> Tone2_Decode& {
                Tone2_Decode& d = ctx.Tables.Tone2_Decodes[static_cast<size_t>(k)];
                // Decodes are numbered from 0, unlike the IDs above, which start at 1.
                d.ID = static_cast<int16_t>(k);
                return d;
            },
            [](ImageReader& r, Tone2_Decode& d, int32_t) { WalkTone2Decode(r, d); });
    });
}

void SetCommDataByDTMF(CodecContext& ctx) {
    RunEncoder(ctx, "SetCommDataByDTMF", [&] {
        ctx.OpenWriteGate(kDtmfItem);
        DTMFData d = ctx.Tables.SettingsData.DTMFData;
        auto settings = ctx.Writer(DtmfSettingsTable.Block(0));
        WalkDtmfSettings(settings, d);
        // The pointers aim into the copy d, so walking DtmfCodeTable block c writes EncStart,
        // EncEnd, Kill and Stun in that order. The table's Count must not exceed these four.
        const auto codes = SettingsCodes(d);
        for (int32_t c = 0; c < DtmfCodeTable.Count; ++c) {
            auto w = ctx.Writer(DtmfCodeTable.Block(c));
            WalkDtmfCode(w, *codes[static_cast<size_t>(c)]);
        }
        for (int32_t k = 0; k < DtmfEncodeTable.Count; ++k) {
            auto w = ctx.Writer(DtmfEncodeTable.Block(k));
            WalkDtmfCode(w, d.EncInfo[static_cast<size_t>(k)]);
        }
    });
}

void GetDTMFFromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "GetDTMFFromCommData", [&](DecodeSpot& spot) {
        DTMFData d = ctx.Tables.SettingsData.DTMFData;
        // Names the first 80 bytes of the DTMF settings block as the current stretch.
        spot.Set({}, {{DtmfSettingsTable.AddressOf(0), 80}});
        ImageReader settings(ctx.Image, DtmfSettingsTable.Block(0));
        WalkDtmfSettings(settings, d);
        const auto codes = SettingsCodes(d);
        for (int32_t c = 0; c < DtmfCodeTable.Count; ++c) {
            ImageReader r(ctx.Image, DtmfCodeTable.Block(c));
            WalkDtmfCode(r, *codes[static_cast<size_t>(c)]);
        }
        for (int32_t k = 0; k < DtmfEncodeTable.Count; ++k) {
            // Encode entries are labelled from 0, by their index k.
            spot.Set(QString::number(k), {{DtmfEncodeTable.AddressOf(k), DtmfEncodeTable.Size}});
            ImageReader r(ctx.Image, DtmfEncodeTable.Block(k));
            WalkDtmfCode(r, d.EncInfo[static_cast<size_t>(k)]);
        }
        ctx.Tables.SettingsData.DTMFData = d;   // DTMFSpeed, which the radio keeps elsewhere, stays
    });
}
