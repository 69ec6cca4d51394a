/*
 * Implements the checked parts of the byte reader and writer: moving the read position, reporting
 * short reads, and a writer that grows its QByteArray as numbers and byte runs are appended.
 * Number widths outside 1..4 are reported as a program error.
 */
#include "platform/byte_cursor.h"

#include "platform/tz_error.h"

#include <cstring>

namespace {

size_t NumberWidth(int n) {
    if (n < 1 || n > 4) throw TzError(ErrorKind::Bug, QStringLiteral("A number of %1 bytes").arg(n));
    return size_t(n);
}

}   // namespace

ByteReader& ByteReader::At(size_t pos) {
    // A position equal to the size is allowed; it is the end, where nothing more can be read.
    if (pos > bytes_.size())
        ThrowBadData(QStringLiteral("%1: position %2 beyond its %3 bytes")
                         .arg(QLatin1String(what_))
                         .arg(pos)
                         .arg(bytes_.size()));
    pos_ = pos;
    return *this;
}

size_t ByteReader::Width(int n) { return NumberWidth(n); }

void ByteReader::Short(size_t n) const {
    ThrowBadData(QStringLiteral("%1: %2 bytes wanted at position %3, %4 there")
                     .arg(QLatin1String(what_))
                     .arg(n)
                     .arg(pos_)
                     .arg(bytes_.size() - pos_));
}

uint8_t* ByteWriter::Put(size_t n) {
    // Growth fills with zero bytes; the returned pointer holds only until the next Put, whose
    // resize may move the buffer.
    if (pos_ + n > size_t(out_.size())) out_.resize(qsizetype(pos_ + n), '\0');
    uint8_t* p = reinterpret_cast<uint8_t*>(out_.data()) + pos_;
    pos_ += n;
    return p;
}

ByteWriter& ByteWriter::Le(uint32_t v, int n) {
    ByteOrder::StoreLe(Put(NumberWidth(n)), v, n);
    return *this;
}

ByteWriter& ByteWriter::Be(uint32_t v, int n) {
    ByteOrder::StoreBe(Put(NumberWidth(n)), v, n);
    return *this;
}

ByteWriter& ByteWriter::Bytes(std::span<const uint8_t> bytes) {
    // The empty check keeps an empty span's data pointer away from memcpy.
    if (!bytes.empty()) std::memcpy(Put(bytes.size()), bytes.data(), bytes.size());
    return *this;
}

ByteWriter& ByteWriter::Bytes(const QByteArray& bytes) {
    // The QByteArray is viewed as unsigned bytes and written through the span overload.
    return Bytes(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())));
}
