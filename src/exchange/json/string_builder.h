#pragma once
// A growable text buffer: appending costs in proportion to the piece appended, since the buffer
// grows in whole chunks (8192 characters unless set otherwise) and pieces are copied in place.
// Sizes are kept in bytes (two per character) as the stored format of the class has them; the
// public sizes are in characters.
#include <QString>

#include <cstdint>
#include <vector>

class cStringBuilder {
public:
    enum class Compare { Exact, IgnoreCase };

    int32_t Length() const { return length_ / 2; }
    int32_t Capacity() const { return capacity_ / 2; }
    int32_t ChunkSize() const { return chunk_ / 2; }
    // A value below one character or too large for the byte count is our own mistake (TzError,
    // Bug); the chunk size stays as it was either way. A text past the 32-bit byte count is refused
    // (TzError, Unsupported).
    void SetChunkSize(int32_t characters);

    QString toString() const;
    void TheString(const QString& text);
    void Clear();
    void AppendNL(const QString& text);
    void Append(const QString& text);
    void AppendByVal(QString text) { Append(text); }
    // Index and count outside the content throw std::out_of_range (the subscript error); the
    // builder is then unchanged.
    void Insert(int32_t index, const QString& text);
    void InsertByVal(int32_t index, QString text) { Insert(index, text); }
    void Remove(int32_t index, int32_t count);
    // Position (from 1) of text at or after start, 0 when there is none.
    int32_t Find(const QString& text, int32_t start = 1, Compare compare = Compare::Exact) const;
    void HeapMinimize();

private:
    void GrowTo(int64_t bytes);

    std::vector<char16_t> buffer_;
    int32_t chunk_ = 16384;
    int32_t length_ = 0;
    int32_t capacity_ = 0;
};
