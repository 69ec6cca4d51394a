/*
 * Does the byte-level work behind the image walks: the cursor's bounds checks, packing of number,
 * digit and text fields for the writer, and unpacking for the reader. Each Put or Get checks its
 * width and value first. It then claims its bytes through Claim, or through Take on the writer's
 * side, which also marks them for sending. Only then does it touch the image, so a number or digit
 * field that fails writes nothing. Every failure goes through Fail, which throws TzError of kind
 * BadData naming the radio address in eight hex digits.
 */
#include "radio/image/image_io.h"

#include "platform/byte_cursor.h"
#include "radio/image/codec_context.h"
#include "radio/image/image_texts.h"

namespace image_detail {

void Fail(const QString& what, uint32_t address) {
    throw TzError(ErrorKind::BadData,
                  QStringLiteral("%1 (radio address %2)").arg(what).arg(address, 8, 16, QChar(u'0')));
}

void StoreBytes(int64_t value, int32_t n, uint8_t* out, uint32_t address) {
    if (n < 1 || n > 4) Fail(QStringLiteral("A number field of %1 bytes").arg(n), address);
    if (n == 4) {
        // A 4-byte field takes signed and unsigned 32-bit values alike, from int32 minimum up to
        // uint32 maximum.
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<uint32_t>::max())
            Fail(QStringLiteral("%1 does not fit 4 bytes").arg(value), address);
        // Byte k is (value div 256^k) and 0xFF with div truncating toward zero, so -1 gives FF 00 00 00.
        for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>((value / (int64_t{1} << (8 * k))) & 0xFF);
        return;
    }
    // Narrower fields take only unsigned values. With n = 2 the range is 0 to 65535, so 65536 or
    // -1 fails.
    if (value < 0 || value >= (int64_t{1} << (8 * n)))
        Fail(QStringLiteral("%1 does not fit %2 bytes").arg(value).arg(n), address);
    ByteOrder::StoreLe(out, static_cast<uint32_t>(value), n);
}

void StoreDigits(const QString& text, int32_t digits, uint8_t* out, uint32_t address) {
    if (text.size() < digits)
        Fail(QStringLiteral("Digit text \"%1\" is shorter than %2").arg(text).arg(digits), address);
    // A longer one (a frequency of 1000 MHz or more in 8 digits) would be stored as another value.
    if (text.size() > digits)
        Fail(QStringLiteral("Digit text \"%1\" is longer than %2").arg(text).arg(digits), address);
    // Digit k goes into byte k / 2, with even k in the high nibble: "1234" gives 0x12 0x34. With
    // an odd count, the last low nibble keeps the zero the caller cleared it to.
    for (int32_t k = 0; k < digits; ++k) {
        const char16_t c = text[k].unicode();
        if (c < u'0' || c > u'9') Fail(QStringLiteral("\"%1\" is no digit text").arg(text), address);
        const uint8_t digit = static_cast<uint8_t>(c - u'0');
        if (k % 2 == 0)
            out[k / 2] = static_cast<uint8_t>(digit << 4);
        else
            out[k / 2] = static_cast<uint8_t>(out[k / 2] | digit);
    }
}

int64_t LoadDigits(const uint8_t* bytes, int32_t digits) {
    int64_t value = 0;
    for (int32_t k = 0; k < digits; ++k) {
        const uint8_t digit = k % 2 == 0 ? bytes[k / 2] >> 4 : bytes[k / 2] & 0x0F;
        // A nibble from A to F is no decimal digit. The result -1 reports this, since valid values
        // are never negative.
        if (digit > 9) return -1;
        value = value * 10 + digit;
    }
    return value;
}

}   // namespace image_detail

uint32_t ImageCursor::Claim(uint32_t n) {
    const uint32_t at = pos_;
    // Widening to 64 bits keeps at + n from wrapping past 2^32. A position that At() moved below
    // the block fails here too.
    if (at < block_.Address || uint64_t{at} + n > block_.End())
        image_detail::Fail(QStringLiteral("%1 bytes outside %2").arg(n).arg(QLatin1String(block_.Name)), at);
    pos_ = at + n;
    return at;
}

uint32_t ImageCursor::BitAddress(uint32_t index) const {
    // Bit index 13 lies in byte 1 of the block. Only that byte is checked, because the bit within
    // it is always in range.
    const uint64_t at = uint64_t{block_.Address} + index / 8;
    if (at >= block_.End())
        image_detail::Fail(QStringLiteral("Bit %1 outside %2").arg(index).arg(QLatin1String(block_.Name)),
                           static_cast<uint32_t>(at));
    return static_cast<uint32_t>(at);
}

void ImageWriter::Flush() {
    if (!pending_) return;
    pending_ = false;
    // A range of zero length, from a take of 0 bytes, is not recorded.
    if (markEnd_ > markFrom_)
        marks_->MarkUsedBlocks(static_cast<uint32_t>(markFrom_), static_cast<uint32_t>(markEnd_ - markFrom_));
}

void ImageWriter::PutNumber(int64_t value, int32_t n) {
    uint8_t bytes[4] = {};
    image_detail::StoreBytes(value, n, bytes, Pos());
    const uint32_t at = Take(static_cast<uint32_t>(n));
    image_.Write(at, bytes, static_cast<uint32_t>(n));
}

void ImageWriter::PutDigits(const QString& text, int32_t digits) {
    uint8_t bytes[8] = {};
    // Two digits fit in each byte, rounded up, so 7 digits take 4 bytes. More than 16 digits fail.
    const int32_t n = (digits + 1) / 2;
    if (digits < 1 || n > 8) image_detail::Fail(QStringLiteral("A digit field of %1 digits").arg(digits), Pos());
    // The digits are encoded before Take, so a bad text claims and marks nothing.
    image_detail::StoreDigits(text, digits, bytes, Pos());
    const uint32_t at = Take(static_cast<uint32_t>(n));
    image_.Write(at, bytes, static_cast<uint32_t>(n));
}

void ImageWriter::PutText(const QString& text, int32_t n) {
    const uint32_t at = Take(static_cast<uint32_t>(n));
    SetStrToCommData(image_, at, text, n);
}

void ImageWriter::PutAnsi(const QString& text, int32_t n, uint8_t pad) {
    // Characters beyond n bytes are cut off, and a shorter text is padded. "AB" in a 4-byte field
    // with pad 0x20 ends in two 0x20 bytes.
    QByteArray field = EncodeAnsiChars(text).left(n);
    field.append(n - field.size(), static_cast<char>(pad));
    const uint32_t at = Take(static_cast<uint32_t>(n));
    image_.Write(at, reinterpret_cast<const uint8_t*>(field.constData()), static_cast<uint32_t>(n));
}

int64_t ImageReader::GetNumber(int32_t n) {
    // The width is checked before Claim, so a bad width leaves the position where it was.
    if (n < 1 || n > 4) image_detail::Fail(QStringLiteral("A number field of %1 bytes").arg(n), Pos());
    uint8_t bytes[4] = {};
    const uint32_t at = Claim(static_cast<uint32_t>(n));
    image_.Read(at, bytes, static_cast<uint32_t>(n));
    return ByteOrder::LoadLe(bytes, n);
}

int64_t ImageReader::GetDigits(int32_t digits) {
    uint8_t bytes[8] = {};
    const int32_t n = (digits + 1) / 2;
    if (digits < 1 || n > 8) image_detail::Fail(QStringLiteral("A digit field of %1 digits").arg(digits), Pos());
    const uint32_t at = Claim(static_cast<uint32_t>(n));
    image_.Read(at, bytes, static_cast<uint32_t>(n));
    return image_detail::LoadDigits(bytes, digits);
}

QString ImageReader::GetText(int32_t n) {
    const uint32_t at = Claim(static_cast<uint32_t>(n));
    return GetStrFromCommData(image_, at, static_cast<int16_t>(n));
}

QString ImageReader::GetAnsi(int32_t n) {
    const uint32_t at = Claim(static_cast<uint32_t>(n));
    QByteArray field(n, '\0');
    image_.Read(at, reinterpret_cast<uint8_t*>(field.data()), static_cast<uint32_t>(n));
    for (int32_t i = 0; i < n; ++i)
        if (field[i] == '\0' || field[i] == '\xFF') {
            field.truncate(i);
            break;
        }
    return DecodeAnsiChars(field);
}
