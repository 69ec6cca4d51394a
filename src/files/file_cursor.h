#pragma once
// The byte cursor of the data files.
//
// Every data file of this radio and of its sibling models is a stream without field tags: a reader
// finds a field only by reading every field before it. All files are written and read through the
// few operations below, so their encodings are the format:
//   - numbers are little-endian; a "W" field (File_Set_Int / File_Get_Int with n = 2) holds 0 to
//     32767 only, a set top bit of its high byte is a damaged file;
//   - File_Set_Long / File_Get_Hex_Long store 1 to 4 bytes; only a 4-byte value can be negative;
//   - a double is stored as an integer scaled by 10^scale (frequencies in MHz as F 5 4: 10 Hz units);
//   - texts are bytes of the system's ANSI code page (not the radio's), either a fixed field of
//     fixedLen bytes padded with 0x00, or 0-terminated with at most maxLen bytes, where a text of
//     maxLen bytes or more fills the field with no terminator.
//
// FileDataBuffer is growable: a writer stretches it as it goes (a full contact database is larger
// than any fixed buffer would be) and FinishWrite cuts it to the written length. A reader never
// reads outside it: a short buffer, and a value the target cannot hold, throw one TzError
// (ErrorKind::BadData) that ends the write or parse which called the operation. Nothing is ever
// cast onto the buffer; every value is built byte by byte.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class JobWarnings;

class FileCursor {
public:
    // The payload and the index of the next byte to read or write. Every operation starts at
    // FileDataPos and advances it by the bytes it consumes or produces, and by nothing else.
    std::vector<uint8_t> FileDataBuffer;
    int32_t FileDataPos = 0;
    // Code page of the texts; 0 means the system's ANSI code page.
    int codePage = 0;
    // Where the messages of the operations go, which a damaged file can raise once per entry; the
    // job that owns the cursor reports them. Without a collector they are only logged.
    JobWarnings* warnings = nullptr;
    // The buffer is the program's kept payload, which an open hands over to the contact database
    // read from it (see DecompressContactDatabase).
    bool kept = false;

    FileCursor() = default;
    explicit FileCursor(std::vector<uint8_t> bytes) : FileDataBuffer(std::move(bytes)) {}
    explicit FileCursor(const QByteArray& bytes);

    // Empties the buffer (its memory is kept) and sets the position to 0, ready for a writer.
    void BeginWrite();
    // Cuts the buffer to the bytes before FileDataPos: the payload length.
    void FinishWrite();
    int32_t Length() const { return static_cast<int32_t>(FileDataBuffer.size()); }
    int32_t Remaining() const { return Length() - FileDataPos; }
    bool AtEnd() const { return FileDataPos == Length(); }

    // Readers.
    uint8_t File_Get_Byte() { return *Take(1); }
    // n = 2: unsigned 16-bit, 0 to 32767 (a high byte of 0x80 or more fails); any other n >= 1: the
    // single byte at the position, the other n - 1 bytes skipped.
    int32_t File_Get_Int(int32_t n);
    // The two bytes at the position as a signed 16-bit value; advances by n (callers pass 2).
    int16_t File_Get_Int_Signed(int32_t n);
    // n = 1 to 4 bytes as a little-endian number; with n = 4 a set top bit gives a negative value.
    int32_t File_Get_Hex_Long(int32_t n);
    double File_Get_Double(int16_t scale, int32_t n);
    // The text is followed by one NUL character: stored in a fixed field that pads with blanks, the
    // NUL marks where the text ends, so blanks at its end survive the trim of the next write.
    QString File_Get_Byte_Data_Str(int32_t fixedLen, int32_t maxLen);
    // The same in two steps, for a reader that can take the bytes without a QString: the text's
    // bytes (without the NUL), consumed as above, then the text they make.
    std::span<const uint8_t> TakeTextBytes(int32_t fixedLen, int32_t maxLen);
    QString TextOf(std::span<const uint8_t> bytes) const;

    // Writers.
    void File_Set_Byte(uint8_t value);
    // The first n bytes of the array; n below 1 means the whole array.
    void File_Set_Byte_Array(std::span<const uint8_t> bytes, int32_t n);
    void File_Set_Byte_Array(const QByteArray& bytes, int32_t n);
    // n = 2: low byte, then value / 256 truncated (values from -255 to -1 store a high byte of 0,
    // below -255 fails); any other n >= 1: one byte (value AND 0xFF), the other n - 1 left as they are.
    void File_Set_Int(int32_t value, int32_t n);
    void File_Set_Int_Signed(int32_t value, int32_t n);
    // n bytes of the 32-bit value, low first; a byte that would be negative fails; bytes beyond the
    // fourth are 0.
    void File_Set_Long(int64_t value, int32_t n);
    // value x 10^scale rounded half to even, then as File_Set_Long.
    void File_Set_Double(double value, int16_t scale, int32_t n);
    void File_Set_Byte_Data_Str(const QString& text, int32_t fixedLen, int32_t maxLen);
    // The same for the characters of a fixed text field as stored (trailing blanks and what follows
    // a NUL are not written); an ASCII text takes no conversion.
    void File_Set_Byte_Data_Str(std::u16string_view chars, int32_t fixedLen, int32_t maxLen);

private:
    // Checks n bytes at the position, advances, returns them. Inline: the readers take a few bytes
    // at a time, tens of thousands of times per file.
    const uint8_t* Take(int32_t n) {
        if (n < 0 || FileDataPos < 0 || FileDataPos > Length() || n > Length() - FileDataPos) [[unlikely]]
            TakeFailed(n);
        const uint8_t* p = FileDataBuffer.data() + FileDataPos;
        FileDataPos += n;
        return p;
    }
    [[noreturn]] void TakeFailed(int32_t n) const;
    uint8_t* Put(int32_t n);   // grows the buffer to hold n bytes at the position, advances
    void PutTextBytes(const uint8_t* bytes, int32_t k, int32_t fixedLen, int32_t maxLen);
    int TextCodePage() const;
    void Warn(const QString& text);
};

// 10^n for n = 1 to 9, 0 for n = 0; any other n adds "GetValid_Ddl Error!" to the warnings (logs
// it without a collector) and gives 0.
double GetValid_Ddl(int16_t n, JobWarnings* warnings);
// The byte a B field stores: 0 for a negative value, otherwise the value modulo 256.
uint8_t Var_To_Byte(int64_t value);
