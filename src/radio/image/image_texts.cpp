/*
 * Moves texts between QString and the radio image in three ways: fixed-length fields at plain
 * addresses, texts in the banked stream whose byte addresses come from GetBankedAddr, and
 * one-byte-per-character texts in the system's ANSI code page. Readers copy bytes up to the first
 * 0x00 or 0xFF, or up to the field's length, and decode them with DecodeRadioText. Writers encode
 * with EncodeRadioText. Fixed fields are padded with 0x00, while banked texts get neither
 * terminator nor padding. In a double-byte ANSI code page each character or byte is converted on
 * its own, so one character always stands for one byte.
 */
#include "radio/image/image_texts.h"

#include "app/code_page_texts.h"
#include "app/system_probes.h"
#include "platform/code_page.h"
#include "platform/tz_error.h"
#include "radio/image/comm_data.h"

#include <QByteArray>

namespace {

bool IsTerminator(uint8_t b) { return b == 0x00 || b == 0xFF; }

}   // namespace

QString GetStrFromCommData(const CommImage& image, uint32_t address, int16_t n) {
    // The buffer starts as n zero bytes, so the bytes after a terminator stay 0x00. A zero or
    // negative n gives an empty buffer and reads nothing.
    QByteArray field(n > 0 ? n : 0, '\0');
    for (int i = 0; i < n; ++i) {
        const uint8_t b = image.Get(address + static_cast<uint32_t>(i));
        if (IsTerminator(b)) break;
        field[i] = static_cast<char>(b);
    }
    return DecodeRadioText(field);
}

void SetStrToCommData(CommImage& image, uint32_t address, const QString& text, int32_t n) {
    if (n <= 0) return;
    QByteArray field = EncodeRadioText(text, n);
    // Pads with 0x00 to n bytes, so a shorter text overwrites the whole field and leaves none of
    // the old bytes behind it.
    field.append(n - field.size(), '\0');
    image.Write(address, reinterpret_cast<const uint8_t*>(field.constData()), static_cast<uint32_t>(n));
}

int32_t GetStrFromCommDataBank(const CommImage& image, QString& text, int32_t address, int16_t n) {
    QByteArray field(n > 0 ? n : 0, '\0');
    int32_t taken = n > 0 ? n : 0;
    for (int32_t i = 0; i < n; ++i) {
        // Each byte's address is worked out on its own from the stream offset i, so consecutive
        // bytes of the text need not sit at consecutive image addresses.
        const uint8_t b = image.Get(static_cast<uint32_t>(GetBankedAddr(address, i)));
        if (IsTerminator(b)) {
            // The terminator counts as taken. For the bytes 'A', 'B', 0x00 with n = 10, the loop
            // stops at i = 2 and returns 3, so the next text in the stream starts after the
            // terminator.
            taken = i + 1;
            break;
        }
        field[i] = static_cast<char>(b);
    }
    text = DecodeRadioText(field, false);
    return taken;
}

int32_t SetStrToCommDataBank(CommImage& image, int32_t address, const QString& text, int32_t n) {
    const QByteArray encoded = EncodeRadioText(text, n, false);
    for (qsizetype i = 0; i < encoded.size(); ++i)
        image.Set(static_cast<uint32_t>(GetBankedAddr(address, static_cast<int32_t>(i))),
                  static_cast<uint8_t>(encoded[i]));
    return static_cast<int32_t>(encoded.size());
}

QByteArray EncodeAnsiChars(const QString& text) {
    const int cp = SystemAnsiCodePage();
    // A single-byte code page converts the whole text at once.
    if (!CodePage::IsDoubleByte(cp)) return CodePage::Encode(text, cp);
    QByteArray encoded;
    encoded.reserve(text.size());
    for (QChar c : text) {
        // Encoding one character at a time is what shows when a single character needs two bytes.
        // The error names only the code page.
        const QByteArray one = CodePage::Encode(QString(c), cp);
        if (one.size() != 1)
            ThrowBadData(QStringLiteral("A character of a text takes two bytes in code page %1").arg(cp));
        encoded += one;
    }
    return encoded;
}

QString DecodeAnsiChars(const QByteArray& bytes) {
    const int cp = SystemAnsiCodePage();
    if (!CodePage::IsDoubleByte(cp)) return CodePage::Decode(bytes, cp);
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes) {
        // Each byte is decoded alone, so a lead byte is never joined with the byte after it. A
        // byte that decodes to nothing becomes U+FFFD.
        const QString one = CodePage::Decode(QByteArray(1, b), cp);
        text += one.isEmpty() ? QChar(QChar::ReplacementCharacter) : one.front();
    }
    return text;
}
