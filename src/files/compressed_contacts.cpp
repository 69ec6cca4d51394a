#include "files/compressed_contacts.h"

#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "platform/messages.h"
#include "platform/tz_error.h"

#include <algorithm>
#include <cstring>
#include <limits>

ContactTextReplacements LastContactTextReplacements;

void WarnContactTextReplacements() {
    if (LastContactTextReplacements.Records > 0)
        MsgBox(GetLangText(99160).arg(LastContactTextReplacements.Records), MsgButtons::Ok, MsgIcon::Exclamation);
}

namespace {

constexpr int HeadBytes = 6;

[[noreturn]] void Damaged(const QString& what) { throw TzError(ErrorKind::BadData, what); }

// --- Bits ----------------------------------------------------------------------------------------

// Stores a 7-bit code at byte p, bit b and advances both (the older layouts' buffer, written from
// any position). Bytes from p on are clear.
inline void Put7(uint8_t* buf, int64_t& p, int& b, unsigned c) {
    if (b <= 1) {
        buf[p] = static_cast<uint8_t>(buf[p] | (c << b));
    } else {
        buf[p] = static_cast<uint8_t>(buf[p] | ((c << b) & 0xFF));
        buf[p + 1] = static_cast<uint8_t>(c >> (8 - b));
    }
    p += (b + 7) >> 3;
    b = (b + 7) & 7;
}

// Reads the 7-bit code at byte p, bit b of bytes[0 .. size) and advances both; false when its bits
// lie beyond size. Codes at bits 0 and 1 lie in one byte, later ones reach into the next.
inline bool Get7(const uint8_t* bytes, int64_t size, int64_t& p, int& b, unsigned& c) {
    if (p < 0 || p >= size) return false;
    if (b <= 1) {
        c = (bytes[p] >> b) & 0x7F;
    } else {
        if (p + 1 >= size) return false;
        c = ((bytes[p] >> b) | (bytes[p + 1] << (8 - b))) & 0x7F;
    }
    p += (b + 7) >> 3;
    b = (b + 7) & 7;
    return true;
}

// The code of one character: its ANSI code when that is 1 to 126, else "?".
inline unsigned CodeOf(char16_t ch) { return ch >= 1 && ch <= 126 ? ch : 63u; }

inline bool IsHighSurrogate(char16_t ch) { return ch >= 0xD800 && ch <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t ch) { return ch >= 0xDC00 && ch <= 0xDFFF; }

// The characters of a text as its readers see it: trailing blanks dropped, then cut before the
// first NUL (RTrimAtNul).
int TrimmedLength(const char16_t* chars, int n) {
    int end = n;
    while (end > 0 && chars[end - 1] == u' ') --end;
    for (int k = 0; k < end; ++k)
        if (chars[k] == 0) return k;
    return end;
}

// Hands the codes of one text and its terminator to put: a character outside 1..126 (a
// surrogate pair counts as one character) becomes "?".
template <class Put>
void PutText(Put&& put, const char16_t* chars, int n, bool& replaced) {
    const int len = TrimmedLength(chars, n);
    for (int k = 0; k < len; ++k) {
        const char16_t ch = chars[k];
        const unsigned code = CodeOf(ch);
        if (code == 63 && ch != u'?') replaced = true;
        if (IsHighSurrogate(ch) && k + 1 < len && IsLowSurrogate(chars[k + 1])) ++k;
        put(code);
    }
    put(0u);
}

// Writes 7-bit codes least significant bit first, a whole byte at a time, so nothing needs
// clearing first; the same stream as Put7 from bit 0.
struct CodeWriter {
    uint8_t* out;
    int64_t p = 0;
    uint32_t acc = 0;
    int bits = 0;

    void operator()(unsigned c) {
        acc |= c << bits;
        bits += 7;
        if (bits >= 8) {
            out[p++] = static_cast<uint8_t>(acc & 0xFF);
            acc >>= 8;
            bits -= 8;
        }
    }
    void Flush() {
        if (bits > 0) out[p++] = static_cast<uint8_t>(acc & 0xFF);
        acc = 0;
        bits = 0;
    }
};

template <class Put>
void PutTexts(Put&& put, const ContactRecord& r, bool& replaced) {
    PutText(put, r.Name.chars.data(), r.Name.Length, replaced);
    PutText(put, r.City.chars.data(), r.City.Length, replaced);
    PutText(put, r.CallSign.chars.data(), r.CallSign.Length, replaced);
    PutText(put, r.Prov.chars.data(), r.Prov.Length, replaced);
    PutText(put, r.Country.chars.data(), r.Country.Length, replaced);
    PutText(put, r.Remarks.chars.data(), r.Remarks.Length, replaced);
}

// The bytes CompressContact will write for the record.
int64_t CompressedBytes(const ContactRecord& r) {
    int64_t codes = 0;
    bool replaced = false;
    PutTexts([&codes](unsigned) { ++codes; }, r, replaced);
    return HeadBytes + (7 * codes + 7) / 8;
}

// Reads one text up to its code 0 into a field: cut to the field, padded with blanks.
template <int N>
bool GetField(const uint8_t* bytes, int64_t size, int64_t& p, int& b, FixedText<N>& field) {
    int k = 0;
    for (;;) {
        unsigned c = 0;
        if (!Get7(bytes, size, p, b, c)) return false;
        if (c == 0) break;
        if (k < N) field.chars[static_cast<size_t>(k++)] = static_cast<char16_t>(c);
    }
    std::fill(field.chars.begin() + k, field.chars.end(), u' ');
    return true;
}

QString GetText(const uint8_t* bytes, int64_t size, int32_t& p, int32_t& b) {
    int64_t pos = p;
    int bit = b;
    QString text;
    for (;;) {
        unsigned c = 0;
        if (!Get7(bytes, size, pos, bit, c))
            Damaged(QStringLiteral("A compressed text runs past the end of its data at byte %1").arg(pos));
        if (c == 0) break;
        text.append(QChar(static_cast<char16_t>(c)));
    }
    p = static_cast<int32_t>(pos);
    b = bit;
    return text;
}

ContactRecord GetRecord(const uint8_t* bytes, int64_t size, int32_t& p) {
    int64_t pos = p;
    ContactRecord r;
    if (!DecompressContact(bytes, size, pos, r))
        Damaged(QStringLiteral("A compressed contact runs past the end of its data at byte %1").arg(p));
    p = static_cast<int32_t>(pos);
    return r;
}

// Fills the compression buffer from a list of records.
void FillCompressionBuffer(std::span<const ContactRecord> table, const char* recordName) {
    ContactCompressionBuffer& buffer = CompressionBuffer();
    int32_t replaced = 0;
    buffer.Count = 0;
    const int64_t n = CompressContactList(table, buffer.Bytes, 0, recordName, replaced);
    buffer.Count = static_cast<int32_t>(n);
}

bool ReadIntoTable(std::span<ContactRecord> table, int32_t n) {
    if (n < 0 || n > static_cast<int64_t>(table.size()))
        Damaged(QStringLiteral("%1 compressed contacts announced for a table of %2").arg(n).arg(table.size()));
    const ContactCompressionBuffer& buffer = CompressionBuffer();
    const int64_t size = std::min<int64_t>(buffer.Count, static_cast<int64_t>(buffer.Bytes.size()));
    int64_t p = 0;
    for (int32_t i = 0; i < n; ++i) {
        ContactRecord r;
        const bool whole = DecompressContact(buffer.Bytes.data(), size, p, r);
        if (whole) table[static_cast<size_t>(i)] = r;
        if (!whole || p >= buffer.Count) {
            // The data ran out: this record and those after it are not in use.
            for (int32_t k = i; k < n; ++k) table[static_cast<size_t>(k)].Valid = 0;
            MsgBox(QStringLiteral("Open file RX_Contact Error!"));
            return false;
        }
    }
    return true;
}

}  // namespace

// --- The codec ---------------------------------------------------------------------------------

int CompressContact(const ContactRecord& r, uint8_t* out, bool& replaced, const FieldRef& at) {
    const auto fail = [&at](const char* field) { return FieldError({at.Record, at.Number, field}); };
    if (r.Code < 0 || r.Code > 0xFFFFFF) throw fail("Code");
    if (r.ID < 0 || r.ID > 0xFFFFF) throw fail("ID");
    if (r.Call_Type < 0 || r.Call_Type > 3) throw fail("Call_Type");
    if (r.Ring < 0 || r.Ring > 3) throw fail("Ring");

    out[0] = static_cast<uint8_t>(r.Code & 0xFF);
    out[1] = static_cast<uint8_t>((r.Code >> 8) & 0xFF);
    out[2] = static_cast<uint8_t>((r.Code >> 16) & 0xFF);
    out[3] = static_cast<uint8_t>(r.ID & 0xFF);
    out[4] = static_cast<uint8_t>((r.ID >> 8) & 0xFF);
    out[5] = static_cast<uint8_t>(((r.ID >> 16) & 0x0F) | (r.Call_Type << 4) | (r.Ring << 6));
    CodeWriter put{out + HeadBytes};
    PutTexts(put, r, replaced);
    put.Flush();
    return static_cast<int>(HeadBytes + put.p);
}

bool DecompressContact(const uint8_t* bytes, int64_t size, int64_t& p, ContactRecord& out) {
    if (p < 0 || size - p < HeadBytes) {
        p = size + 1;
        return false;
    }
    const uint8_t* h = bytes + p;
    out = ContactRecord{};
    out.Code = h[0] | (h[1] << 8) | (h[2] << 16);
    out.ID = h[3] | (h[4] << 8) | ((h[5] & 0x0F) << 16);
    out.Call_Type = static_cast<int16_t>((h[5] >> 4) & 0x03);
    out.Ring = static_cast<int16_t>((h[5] >> 6) & 0x03);
    out.Valid = 1;
    p += HeadBytes;
    int b = 0;
    if (!GetField(bytes, size, p, b, out.Name) || !GetField(bytes, size, p, b, out.City) ||
        !GetField(bytes, size, p, b, out.CallSign) || !GetField(bytes, size, p, b, out.Prov) ||
        !GetField(bytes, size, p, b, out.Country) || !GetField(bytes, size, p, b, out.Remarks)) {
        p = size + 1;
        return false;
    }
    if (b != 0) ++p;
    return true;
}

int64_t CompressContactList(std::span<const ContactRecord> table, std::vector<uint8_t>& out, size_t pos,
                            const char* recordName, int32_t& replacedRecords, size_t roomAfter) {
    // The exact length first: one allocation (with room for what the caller writes next), and no
    // byte beyond the list is touched.
    int64_t length = 0;
    for (const ContactRecord& r : table)
        if (r.Valid > 0) length += CompressedBytes(r);
    out.reserve(pos + static_cast<size_t>(length) + 1 + roomAfter);
    out.resize(pos + static_cast<size_t>(length) + 1);
    uint8_t* base = out.data() + pos;
    const int64_t tableSize = static_cast<int64_t>(table.size());
    int64_t p = 0;
    for (int64_t i = 0; i < tableSize; ++i) {
        const ContactRecord& r = table[static_cast<size_t>(i)];
        if (r.Valid <= 0) continue;
        const int number = static_cast<int>(i + 1);
        // The reader puts a record at ID - 1: an ID outside the table would make the file unreadable.
        if (r.ID < 1 || r.ID > tableSize) throw FieldError({recordName, number, "ID"});
        bool replaced = false;
        p += CompressContact(r, base + p, replaced, {recordName, number, ""});
        if (replaced) ++replacedRecords;
    }
    if (p != length) throw TzError(ErrorKind::Bug, QStringLiteral("Compressed contacts: %1 bytes, %2 expected").arg(p).arg(length));
    base[p] = 0;   // the extra byte the readers expect
    return p + 1;
}

void DecompressContactList(const uint8_t* bytes, int64_t n, std::span<ContactRecord> table, const char* recordName) {
    const int64_t end = n - 1;   // the extra byte: a list ends when the position reaches it
    const int64_t tableSize = static_cast<int64_t>(table.size());
    int64_t p = 0;
    ContactRecord r;
    for (int64_t attempt = 0; attempt < tableSize && p < end; ++attempt) {
        if (!DecompressContact(bytes, n, p, r) || p > end) break;   // runs past the list: dropped
        if (r.ID < 1 || r.ID > tableSize)
            Damaged(QStringLiteral("%1 record number %2 outside 1 to %3").arg(QLatin1String(recordName)).arg(r.ID).arg(tableSize));
        table[static_cast<size_t>(r.ID - 1)] = r;
    }
}

void WriteCompressedContactSection(FileCursor& cursor, std::span<const ContactRecord> table, int32_t lengthBytes,
                                   const char* recordName, int32_t& replacedRecords) {
    const int32_t lengthPos = cursor.FileDataPos;
    cursor.File_Set_Long(0, lengthBytes);   // N, filled in below
    const auto start = static_cast<size_t>(cursor.FileDataPos);
    // The sections after the contact database take well under a megabyte: they never move the
    // payload's buffer again.
    const int64_t n = CompressContactList(table, cursor.FileDataBuffer, start, recordName, replacedRecords, 1 << 20);
    if (!FitsUnsigned(n, lengthBytes) || start + static_cast<size_t>(n) > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw FieldError({recordName, 0, "byte count"});
    cursor.FileDataPos = lengthPos;
    cursor.File_Set_Long(n, lengthBytes);
    cursor.FileDataPos = static_cast<int32_t>(start + static_cast<size_t>(n));
}

void ReadCompressedContactSection(FileCursor& cursor, int32_t lengthBytes, std::span<ContactRecord> table,
                                  const char* recordName) {
    const int32_t n = cursor.File_Get_Hex_Long(lengthBytes);
    if (n < 0 || n > cursor.Remaining())
        Damaged(QStringLiteral("%1: %2 bytes announced, %3 left").arg(QLatin1String(recordName)).arg(n).arg(cursor.Remaining()));
    DecompressContactList(cursor.FileDataBuffer.data() + cursor.FileDataPos, n, table, recordName);
    cursor.FileDataPos += n;
}

// --- The compression buffer ------------------------------------------------------------------------

ContactCompressionBuffer& CompressionBuffer() {
    static ContactCompressionBuffer buffer;
    return buffer;
}

int16_t Get_2Deep(int32_t n) {
    if (n < 0 || n > 7) {
        MsgBox(QStringLiteral("Get_2Deep Error"));
        return 1;
    }
    return static_cast<int16_t>(1 << n);
}

void Set_Compression_Str(int32_t& p, int32_t& b, const QString& text) {
    std::vector<uint8_t>& bytes = CompressionBuffer().Bytes;
    const QString trimmed = RTrimAtNul(text);
    // Each code may reach into the byte after the one it starts in.
    const size_t need = static_cast<size_t>(p) + (static_cast<size_t>(trimmed.size()) + 1) + 2;
    if (p < 0 || b < 0 || b > 7) throw TzError(ErrorKind::Bug, QStringLiteral("Set_Compression_Str(%1, %2)").arg(p).arg(b));
    if (bytes.size() < need) bytes.resize(need);
    int64_t pos = p;
    int bit = b;
    bool replaced = false;
    PutText([&](unsigned c) { Put7(bytes.data(), pos, bit, c); }, reinterpret_cast<const char16_t*>(trimmed.utf16()),
            static_cast<int>(trimmed.size()), replaced);
    p = static_cast<int32_t>(pos);
    b = bit;
}

void SetContacts_Compression(int32_t& p, const ContactRecord& record) {
    std::vector<uint8_t>& bytes = CompressionBuffer().Bytes;
    if (p < 0) throw TzError(ErrorKind::Bug, QStringLiteral("SetContacts_Compression(%1)").arg(p));
    const size_t need = static_cast<size_t>(p) + CompressedContactMaxBytes + 1;
    if (bytes.size() < need) bytes.resize(need);
    bool replaced = false;
    p += CompressContact(record, bytes.data() + p, replaced, {"Contact", record.ID, ""});
}

void SetContacts_Compression_List(const Codeplug& set) { FillCompressionBuffer(set.Contacts, "Contact"); }

void SetRXContacts_Compression_200000(const Codeplug& set) {
    const auto n = std::min<size_t>(200000, static_cast<size_t>(set.RX_Contacts.size()));
    FillCompressionBuffer(std::span<const ContactRecord>(set.RX_Contacts.begin(), n), "Contact database");
}

void SetRXContacts_Compression_All(const Codeplug& set) {
    FillCompressionBuffer(std::span<const ContactRecord>(set.RX_Contacts.begin(), set.RX_Contacts.end()),
                          "Contact database");
}

QString Get_Compression_Str(int32_t& p, int32_t& b) {
    const ContactCompressionBuffer& buffer = CompressionBuffer();
    return GetText(buffer.Bytes.data(), std::min<int64_t>(buffer.Count, static_cast<int64_t>(buffer.Bytes.size())), p, b);
}

ContactRecord Get_Contact_Compression(int32_t& p) {
    const ContactCompressionBuffer& buffer = CompressionBuffer();
    return GetRecord(buffer.Bytes.data(), std::min<int64_t>(buffer.Count, static_cast<int64_t>(buffer.Bytes.size())), p);
}

QString File_Get_Compression_Str(const FileCursor& cursor, int32_t& p, int32_t& b) {
    return GetText(cursor.FileDataBuffer.data(), cursor.Length(), p, b);
}

ContactRecord File_Get_Contact_Compression(const FileCursor& cursor, int32_t& p) {
    return GetRecord(cursor.FileDataBuffer.data(), cursor.Length(), p);
}

bool Read_Contact_Compression(Codeplug& set, int32_t n) { return ReadIntoTable(set.Contacts, n); }

bool Read_RX_Contact_Compression(Codeplug& set, int32_t n) {
    return ReadIntoTable(std::span<ContactRecord>(set.RX_Contacts.begin(), set.RX_Contacts.end()), n);
}
