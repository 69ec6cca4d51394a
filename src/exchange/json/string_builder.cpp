/*
 * Keeps text as UTF-16 units in a vector sized in whole chunks. length_ and capacity_ are counted
 * in bytes and halved for the public character counts. GrowTo is the only place that enlarges the
 * vector, and Append, Insert and TheString call it before copying, so a copy never writes past the
 * end. Clear frees the memory; HeapMinimize trims spare chunks down to at most one.
 */
#include "exchange/json/string_builder.h"

#include "platform/tz_error.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

void cStringBuilder::SetChunkSize(int32_t characters) {
    if (characters < 1) throw TzError(ErrorKind::Bug, QStringLiteral("chunk size below one character"));
    if (characters > std::numeric_limits<int32_t>::max() / 2)
        throw TzError(ErrorKind::Bug, QStringLiteral("chunk size overflow"));
    // Stored in bytes, so 100 characters become 200; the check above keeps the doubling within
    // int32_t.
    chunk_ = characters * 2;
}

void cStringBuilder::GrowTo(int64_t bytes) {
    int64_t capacity = capacity_;
    while (capacity < bytes) capacity += chunk_;
    // The check runs before any state changes, so a refused size leaves the builder as it was.
    if (capacity > std::numeric_limits<int32_t>::max())
        throw TzError(ErrorKind::Unsupported, QStringLiteral("text too long"));
    if (capacity == capacity_) return;
    capacity_ = static_cast<int32_t>(capacity);
    // New slots are filled with blanks; only the first length_/2 units are content.
    buffer_.resize(static_cast<size_t>(capacity_ / 2), u' ');
}

QString cStringBuilder::toString() const {
    return length_ == 0 ? QString() : QString(reinterpret_cast<const QChar*>(buffer_.data()), length_ / 2);
}

void cStringBuilder::TheString(const QString& text) {
    if (text.isEmpty()) {
        Clear();
        return;
    }
    // Capacity only grows here, so a shorter replacement keeps the larger buffer.
    GrowTo(int64_t(text.size()) * 2);
    std::copy(text.utf16(), text.utf16() + text.size(), buffer_.begin());
    length_ = static_cast<int32_t>(text.size() * 2);
}

void cStringBuilder::Clear() {
    buffer_.clear();
    buffer_.shrink_to_fit();
    length_ = 0;
    capacity_ = 0;
}

void cStringBuilder::AppendNL(const QString& text) {
    Append(text);
    Append(QStringLiteral("\r\n"));
}

void cStringBuilder::Append(const QString& text) {
    if (text.isEmpty()) return;
    GrowTo(int64_t(length_) + int64_t(text.size()) * 2);
    std::copy(text.utf16(), text.utf16() + text.size(), buffer_.begin() + length_ / 2);
    length_ += static_cast<int32_t>(text.size() * 2);
}

void cStringBuilder::Insert(int32_t index, const QString& text) {
    if (index < 0 || index > Length()) throw std::out_of_range("insert index outside the text");
    if (text.isEmpty()) return;
    const auto n = static_cast<int32_t>(text.size());
    GrowTo(int64_t(length_) + int64_t(n) * 2);
    auto at = buffer_.begin() + index;
    // Shifts the tail right by n units, starting from the back so that overlapping units move
    // before they are overwritten.
    std::move_backward(at, buffer_.begin() + Length(), buffer_.begin() + Length() + n);
    std::copy(text.utf16(), text.utf16() + n, at);
    length_ += n * 2;
}

void cStringBuilder::Remove(int32_t index, int32_t count) {
    if (index < 0 || index > Length() || count < 0 || int64_t(index) + count > Length())
        throw std::out_of_range("remove range outside the text");
    std::move(buffer_.begin() + index + count, buffer_.begin() + Length(), buffer_.begin() + index);
    length_ -= count * 2;
}

int32_t cStringBuilder::Find(const QString& text, int32_t start, Compare compare) const {
    const QString content = toString();
    // Start counts from 1, and any value below 1 means the beginning: in "abcabc", Find("c", 4)
    // searches from index 3 and returns 6.
    const qsizetype from = std::max<int32_t>(start, 1) - 1;
    if (from > content.size()) return 0;
    const qsizetype at =
        content.indexOf(text, from, compare == Compare::Exact ? Qt::CaseSensitive : Qt::CaseInsensitive);
    return at < 0 ? 0 : static_cast<int32_t>(at + 1);
}

void cStringBuilder::HeapMinimize() {
    if (capacity_ - length_ <= chunk_) return;
    while (capacity_ - length_ > chunk_) capacity_ -= chunk_;
    buffer_.resize(static_cast<size_t>(capacity_ / 2));
    buffer_.shrink_to_fit();
}
