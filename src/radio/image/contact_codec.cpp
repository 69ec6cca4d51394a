// Digital contacts and the contact database in the radio image (layout in contact_layout.h), and the
// packing of the contact tables that comes first in every write.
#include "radio/image/contact_layout.h"

#include "app/code_page_texts.h"
#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "model/ref_upkeep.h"
#include "platform/code_page.h"
#include "radio/image/image_codecs.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace contact_codec {

using namespace contact_layout;

constexpr int32_t MaxCode = 99999999;   // eight decimal digits
constexpr int kContactItem = 5;

bool InUse(const ContactRecord& c) { return c.Valid >= 1; }

// The code as the radio's eight digits, two per byte; a code that has no such form fails the write.
void PutCode(uint8_t* out, int32_t code) {
    if (code < 0 || code > MaxCode)
        ThrowBadData(QStringLiteral("Contact radio ID %1 has more than eight digits").arg(code));
    uint32_t v = static_cast<uint32_t>(code);
    for (int k = 3; k >= 0; --k) {
        const uint32_t pair = v % 100;
        v /= 100;
        out[k] = static_cast<uint8_t>((pair / 10) << 4 | pair % 10);
    }
}

// -1 when a nibble is no decimal digit.
int64_t LoadCode(const uint8_t* bytes) { return image_detail::LoadDigits(bytes, 8); }

uint8_t ByteOf(int64_t value, const char* what) {
    if (value < 0 || value > 255)
        ThrowBadData(QStringLiteral("%1 %2 does not fit a byte").arg(QLatin1String(what)).arg(value));
    return static_cast<uint8_t>(value);
}

// A text field as the banked stream takes it: trimmed as the fields are read (RTrimAtNul), in the
// radio's code page, cut to n bytes without splitting a character, written to out. Returns the bytes
// written; `cut` is set when bytes were lost.
template <int N>
int32_t PutStreamText(const FixedText<N>& field, int32_t n, uint8_t* out, bool& cut) {
    const auto& chars = field.chars;
    int end = N;
    while (end > 0 && chars[static_cast<size_t>(end - 1)] == u' ') --end;
    bool ascii = true;
    int len = 0;
    for (; len < end && chars[static_cast<size_t>(len)] != u'\0'; ++len)
        if (chars[static_cast<size_t>(len)] >= 0x80) ascii = false;
    if (ascii) {   // the same bytes in every code page of the radio: no conversion needed
        if (len > n) cut = true;
        const int w = std::min(len, n);
        for (int k = 0; k < w; ++k) out[k] = static_cast<uint8_t>(chars[static_cast<size_t>(k)]);
        return w;
    }
    const int cp = RadioTextCodePage();
    QByteArray bytes = CodePage::Encode(field.Text(), cp);
    if (bytes.size() > n) {
        cut = true;
        bytes = CodePage::CutBytes(bytes, n, cp);
    }
    std::copy(bytes.begin(), bytes.end(), out);
    return static_cast<int32_t>(bytes.size());
}

// Whether a fixed field of n bytes in the contact list loses part of the text: more bytes than the
// field holds, or a 0xFF byte, at which the radio's texts end.
bool ListTextCut(const auto& field, int32_t n) {
    const QByteArray bytes = EncodeRadioText(field.Text());
    return bytes.size() > n || bytes.contains('\xFF');
}

bool ListRecordCut(const ContactRecord& c) {
    return ListTextCut(c.Name, 16) || ListTextCut(c.City, 15) || ListTextCut(c.CallSign, 8) ||
           ListTextCut(c.Prov, 16) || ListTextCut(c.Country, 16) || ListTextCut(c.Remarks, 16);
}

// Writes n bytes of the banked stream at the cursor; returns the cursor after them.
int32_t PutStream(CommImage& image, int32_t cursor, const uint8_t* bytes, int32_t n) {
    const int32_t inBank = cursor % Bank;
    const int32_t first = std::min(n, BankData - inBank);
    image.Write(static_cast<uint32_t>(cursor), bytes, static_cast<uint32_t>(first));
    if (first < n) {
        const int32_t next = cursor - inBank + Bank;
        image.Write(static_cast<uint32_t>(next), bytes + first, static_cast<uint32_t>(n - first));
        return next + (n - first);
    }
    return GetBankedAddr(cursor, n);
}

// Up to n bytes of the banked stream from the cursor (fewer where the image ends).
int32_t ReadStream(const CommImage& image, int32_t cursor, uint8_t* out, int32_t n) {
    const int32_t inBank = cursor % Bank;
    const int32_t first = std::min({n, BankData - inBank, static_cast<int32_t>(CommImage::Size) - cursor});
    image.Read(static_cast<uint32_t>(cursor), out, static_cast<uint32_t>(first));
    if (first == n || first < BankData - inBank) return first;
    const int32_t next = cursor - inBank + Bank;
    if (next >= static_cast<int32_t>(CommImage::Size)) return first;
    const int32_t rest = std::min(n - first, static_cast<int32_t>(CommImage::Size) - next);
    image.Read(static_cast<uint32_t>(next), out + first, static_cast<uint32_t>(rest));
    return first + rest;
}

// A text of a stream record in `bytes` from `pos`: up to the 0x00 the writer put after it, at most
// `limit` bytes. A 0xFF byte is part of the text (a letter in some code pages). Returns the bytes
// taken; a text that runs past the bytes there are fails.
int32_t StreamTextAt(const uint8_t* bytes, int32_t size, int32_t pos, int32_t limit, QByteArray& text) {
    text.resize(0);
    for (int32_t k = 0; k < limit; ++k) {
        if (pos + k >= size) ThrowBadData(QStringLiteral("Contact database runs past the end of the image"));
        const uint8_t b = bytes[pos + k];
        if (b == 0) return k + 1;
        text.append(static_cast<char>(b));
    }
    return limit;
}

template <int N>
void StoreStreamText(FixedText<N>& field, const QByteArray& bytes) {
    bool ascii = true;
    for (char ch : bytes)
        if (static_cast<unsigned char>(ch) >= 0x80) ascii = false;
    if (!ascii) {
        field = DecodeRadioText(bytes, false);
        return;
    }
    // The decoded text trimmed of trailing blanks, as DecodeRadioText gives it, without the detour.
    int len = static_cast<int>(bytes.size());
    while (len > 0 && bytes[len - 1] == ' ') --len;
    const int n = std::min(len, N);
    for (int k = 0; k < n; ++k) field.chars[static_cast<size_t>(k)] = static_cast<char16_t>(bytes[k]);
    if (n < N) {
        field.chars[static_cast<size_t>(n)] = u'\0';   // the NUL a read text is closed with
        std::fill(field.chars.begin() + n + 1, field.chars.end(), u' ');
    }
}

// A database record on its way into the stream: built in a buffer, then stored at the stream's cursor.
class StreamRecordWriter {
public:
    static constexpr bool Reading = false;

    template <class T>
    void Byte(const T& v, const char* what) {
        bytes_[n_++] = ByteOf(v, what);
    }
    bool Code(const int32_t& code) {
        PutCode(bytes_ + n_, code);
        n_ += 4;
        return true;
    }
    template <class H, class L>
    void Nibbles(const H& high, const L& low, const char* what) {
        if (high > 15) ThrowBadData(QStringLiteral("%1 %2 does not fit its nibble").arg(QLatin1String(what)).arg(high));
        bytes_[n_++] = static_cast<uint8_t>(high * 16 + (low & 15));
    }
    // Cut to `written` code-page bytes, then 0x00.
    template <int N>
    void Text(const FixedText<N>& field, int32_t written, int32_t /*read*/) {
        n_ += PutStreamText(field, written, bytes_ + n_, cut_);
        bytes_[n_++] = 0;
    }

    bool Cut() const { return cut_; }
    // Stores the record at the cursor and returns the cursor after it. Given marks, the record is
    // sent with the RecordSize bytes a record may take from its start, block by block as the banks
    // lie in the image.
    int32_t Put(CommImage& image, int32_t cursor, BlockMarks* marks) const {
        if (marks) marks->MarkUsedBlocksRemap(static_cast<uint32_t>(cursor), RecordSize);
        return PutStream(image, cursor, bytes_, n_);
    }

private:
    uint8_t bytes_[6 + 6 + 16 + 15 + 8 + 16 + 16 + 16];
    int32_t n_ = 0;
    bool cut_ = false;
};

// A database record read back from the bytes of the stream at its cursor; `text` is room for a text
// field, kept from record to record.
class StreamRecordReader {
public:
    static constexpr bool Reading = true;

    StreamRecordReader(const uint8_t* bytes, int32_t size, QByteArray& text)
        : bytes_(bytes), size_(size), text_(text) {}
    template <class T>
    void Byte(T& v, const char*) {
        v = bytes_[pos_++];
    }
    // False when the digits are none: the stream ends there.
    bool Code(int32_t& code) {
        const int64_t value = LoadCode(bytes_ + pos_);
        pos_ += 4;
        if (value < 0) return false;
        code = static_cast<int32_t>(value);
        return true;
    }
    template <class H, class L>
    void Nibbles(H& high, L& low, const char*) {
        low = bytes_[pos_] & 15;
        high = bytes_[pos_] >> 4;
        ++pos_;
    }
    // Up to the 0x00 after the text, at most `read` bytes.
    template <int N>
    void Text(FixedText<N>& field, int32_t /*written*/, int32_t read) {
        pos_ += StreamTextAt(bytes_, size_, pos_, read, text_);
        StoreStreamText(field, text_);
    }

    int32_t Pos() const { return pos_; }

private:
    const uint8_t* bytes_;
    int32_t size_;
    int32_t pos_ = 0;
    QByteArray& text_;
};

// Entry k of a lookup table; null: the eight 0xFF bytes after an odd count.
void WriteLookupEntry(CodecContext& ctx, const ImageBlock& block, const ContactKey* entry) {
    uint32_t key = 0xFFFFFFFFu, value = 0xFFFFFFFFu;
    if (entry) {
        if (entry->Key > 0xFFFFFFFFu)
            ThrowBadData(QStringLiteral("Contact key %1 does not fit 32 bits").arg(entry->Key));
        key = static_cast<uint32_t>(entry->Key);
        value = entry->Value;
    }
    auto w = ctx.Writer(block);
    WalkContactLookup(w, key, value);
}

void SortKeys(std::vector<ContactKey>::iterator first, std::vector<ContactKey>::iterator last) {
    std::sort(first, last, [](const ContactKey& a, const ContactKey& b) {
        return a.Key != b.Key ? a.Key < b.Key : a.Value < b.Value;
    });
}

// Moves the records in use to the lowest slots, keeping their order: each free slot takes the next
// record in use and gives its own record that record's place. Calls moved(old, new) for each record
// in use that moved.
// Returns the number of records in use.
template <class Table, class Used, class Moved>
int32_t Pack(Table& table, int32_t size, Used&& used, Moved&& moved) {
    int32_t w = 0;
    for (int32_t i = 0; i < size; ++i) {
        if (!used(table[i])) continue;
        if (i != w) {
            std::swap(table[w], table[i]);
            table[w].ID = static_cast<std::remove_reference_t<decltype(table[w].ID)>>(w + 1);
            table[i].ID = static_cast<std::remove_reference_t<decltype(table[i].ID)>>(i + 1);
            moved(i, w);
        }
        ++w;
    }
    return w;
}

void EncodeList(CodecContext& ctx, ContactKeySet& keys, int32_t& cutCount) {
    CommImage& image = ctx.Image;
    image.Fill(BitmapBase, 0xFF, BitmapBytes);
    for (int32_t i = 0; i < ListSlots; ++i) {
        ContactRecord& c = ctx.Tables.Contacts[static_cast<size_t>(i)];
        bool used = InUse(c);
        // An empty slot is always sent, so that the radio drops what it held there.
        auto slot = used ? ctx.Writer(ContactIndexTable.Block(i)) : ctx.SentWriter(ContactIndexTable.Block(i));
        uint32_t record = used ? static_cast<uint32_t>(i) : 0xFFFFFFFFu;
        WalkContactIndex(slot, record);
        auto bitmap = used ? ctx.Writer(ContactBitmapTable.Block(i)) : ctx.SentWriter(ContactBitmapTable.Block(i));
        WalkContactBitmapByte(bitmap, i, used);
        if (!used) continue;
        if (c.Code < 0 || c.Code > MaxCode)
            throw ImageValueError(QStringLiteral("Contact %1: Code").arg(i + 1), QString::number(c.Code));
        WriteRecord(ctx, "Contact", i + 1, c, [&] {
            auto w = ctx.Writer(ContactRecordTable.Block(i));
            WalkContactRecord(w, c);
        });
        if (ListRecordCut(c)) ++cutCount;
    }

    SortKeys(keys.Keys.begin(), keys.Keys.begin() + keys.ListCount);
    const int32_t m = keys.ListCount + keys.ListCount % 2;
    for (int32_t k = 0; k < m; ++k) {
        WriteLookupEntry(ctx, ContactListLookupTable.Block(k),
                         k < keys.ListCount ? &keys.Keys[static_cast<size_t>(k)] : nullptr);
    }
}

void EncodeDatabase(CodecContext& ctx, ContactKeySet& keys, int32_t& cutCount) {
    CommImage& image = ctx.Image;
    const int32_t L = keys.ListCount;
    const int32_t n = static_cast<int32_t>(keys.Keys.size()) - L;
    if (n > ctx.Tables.RX_Contacts.size()) ThrowBadData(QStringLiteral("%1 database keys for the table").arg(n));
    const bool show = n > ProgressThreshold && ctx.Progress;
    auto progress = [&](int32_t phase, int32_t percent) {
        if (show) ctx.Progress(phase, percent);
    };

    progress(PhaseWriteDatabase, 0);
    int32_t cursor = static_cast<int32_t>(StreamBase);
    int32_t shown = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (show) {
            const auto p = static_cast<int32_t>(RoundHalfEven(i * 100.0 / n));
            if (p > shown) {
                progress(0, p);
                shown = p;
            }
        }
        const ContactRecord& c = ctx.Tables.RX_Contacts[i];
        if (!InUse(c)) break;   // packed before: does not happen before n
        keys.Keys[static_cast<size_t>(L + i)].Value =
            static_cast<uint32_t>(GetContactAddr(cursor, static_cast<int32_t>(StreamBase), Bank, BankData, ctx.Report));
        StreamRecordWriter record;
        WalkStreamRecord(record, c);
        if (record.Cut()) ++cutCount;
        cursor = record.Put(image, cursor, ctx.Gate());
    }
    progress(PhaseDone, 0);

    uint32_t count = static_cast<uint32_t>(n), end = static_cast<uint32_t>(cursor);
    {
        auto header = ctx.SentWriter(ContactHeaderTable.Block(0));   // sent whatever was chosen
        WalkContactHeader(header, count, end);
    }

    progress(PhaseSortDatabase, 0);
    SortKeys(keys.Keys.begin() + L, keys.Keys.end());
    progress(PhaseDone, 0);

    const int32_t m = n + n % 2;
    for (int32_t j = 0; j < m; ++j) {
        WriteLookupEntry(ctx, ContactDatabaseLookupTable.Block(j),
                         j < n ? &keys.Keys[static_cast<size_t>(L + j)] : nullptr);
    }
}

void DecodeList(CodecContext& ctx, DecodeSpot& spot) {
    const CommImage& image = ctx.Image;
    std::unordered_map<int32_t, int32_t> slotOfRecord;
    for (int32_t i = 0; i < ListSlots; ++i) {
        ContactRecord& c = ctx.Tables.Contacts[static_cast<size_t>(i)];
        uint32_t entry = 0;
        ImageReader indexReader(image, ContactIndexTable.Block(i));
        WalkContactIndex(indexReader, entry);
        bool used = false;
        ImageReader bitmap(image, ContactBitmapTable.Block(i));
        WalkContactBitmapByte(bitmap, i, used);
        // The read fetches only the records of the list's slots: a record number past them is none.
        const bool empty = entry >= static_cast<uint32_t>(ListSlots) || !used;
        c.Valid = empty ? 0 : 1;
        if (empty) continue;
        const ImageBlock record = ContactRecordTable.Block(static_cast<int32_t>(entry));
        spot.Set(QString::number(i), {{record.Address, RecordSize}});
        ImageReader r(image, record);
        if (!WalkContactRecord(r, c)) ThrowBadData(QStringLiteral("Contact code is no digit text"));
        slotOfRecord.emplace(static_cast<int32_t>(entry), i);
    }
    Update_ContactRefs_ByMap(ctx.Tables, slotOfRecord);
}

void DecodeDatabase(CodecContext& ctx, DecodeSpot& spot) {
    const CommImage& image = ctx.Image;
    ContactDatabase& table = ctx.Tables.RX_Contacts;
    uint32_t header = 0, end = 0;
    ImageReader headerReader(image, ContactHeaderTable.Block(0));
    WalkContactHeader(headerReader, header, end);
    // An erased header (top byte not 0) is an empty database.
    int32_t count = header >> 24 != 0 ? 0 : static_cast<int32_t>(header & 0xFFFFFF);
    count = std::min(count, table.size());
    int32_t cursor = static_cast<int32_t>(StreamBase);
    QByteArray text;
    int32_t i = 0;
    try {
        for (; i < table.size(); ++i) {
            ContactRecord& c = table[i];
            // The read fetches the stream up to the header's end address and no further.
            if (i < count && cursor >= static_cast<int64_t>(end)) count = i;
            if (i >= count) {
                if (c.Valid != 0) c.Valid = 0;   // untouched entries stay untouched (no memory)
                continue;
            }
            // A record takes at most 6 + 18 + 16 + 9 + 17 + 17 + 17 bytes as the reader counts them.
            uint8_t record[100];
            const int32_t size = ReadStream(image, cursor, record, 100);
            if (size < 6) ThrowBadData(QStringLiteral("Contact database runs past the end of the image"));
            StreamRecordReader reader(record, size, text);
            if (!WalkStreamRecord(reader, c)) {   // the stream ends here; this record and the rest are not in use
                count = i;
                c.Valid = 0;
                continue;
            }
            cursor = GetBankedAddr(cursor, reader.Pos());
            c.ID = i + 1;   // a free entry is all zero
            c.Valid = 1;
        }
    } catch (...) {
        std::vector<DecodeSpot::Region> regions = spot.Regions;
        regions.push_back({static_cast<uint32_t>(cursor), 18});
        spot.Index = QString::number(i);
        spot.Regions = std::move(regions);
        throw;
    }
}

}   // namespace contact_codec

uint64_t ContactKeyOf(const ContactRecord& c) {
    // The decimal digits read as hexadecimal digits: each digit becomes one nibble.
    uint64_t b = 0;
    uint64_t v = c.Code < 0 ? 0 : static_cast<uint64_t>(c.Code);
    for (int shift = 0; v > 0; shift += 4, v /= 10) b |= (v % 10) << shift;
    return 2 * b + static_cast<uint64_t>(c.Call_Type & 1);
}

int32_t GetContactAddr(int32_t address, int32_t base, int32_t bankSize, int32_t bankData, Reporter& report) {
    const int32_t d = address - base;
    const int32_t q = d / bankSize;
    const int32_t r = d % bankSize;
    if (r >= bankData) report.Message(QStringLiteral("GetContactAddr Error!"), MsgIcon::Exclamation);
    return bankData * q + r;
}

void CompactContactList(CodecContext& ctx) {
    using namespace contact_codec;
    Codeplug& set = ctx.Tables;
    auto keys = std::make_shared<ContactKeySet>();
    auto& entries = keys->Keys;

    if (ctx.CommObj[1] > 0) {
        IndexMap moved(ListSlots);
        const int32_t used =
            Pack(set.Contacts, ListSlots, InUse, [&](int32_t from, int32_t to) { moved.Move(from, to); });
        RenumberPackedContactRefs(set, moved);
        entries.reserve(static_cast<size_t>(used));
        for (int32_t i = 0; i < used; ++i)
            entries.push_back({ContactKeyOf(set.Contacts[static_cast<size_t>(i)]), static_cast<uint32_t>(i)});
    }
    const auto listCount = static_cast<int32_t>(entries.size());

    if (ctx.CommObj[0] > 0) {
        ContactDatabase& db = set.RX_Contacts;
        const int32_t used = Pack(db, db.size(), InUse, [](int32_t, int32_t) {});
        // A list contact whose key the database has too gets no list lookup entry: the radio finds
        // it in the database.
        std::vector<uint64_t> dbKeys(static_cast<size_t>(used));
        for (int32_t i = 0; i < used; ++i) dbKeys[static_cast<size_t>(i)] = ContactKeyOf(db[i]);
        std::vector<uint64_t> sorted = dbKeys;
        std::sort(sorted.begin(), sorted.end());
        const auto kept = std::remove_if(entries.begin(), entries.end(), [&](const ContactKey& k) {
            return std::binary_search(sorted.begin(), sorted.end(), k.Key);
        });
        entries.erase(kept, entries.end());
        keys->ListCount = static_cast<int32_t>(entries.size());
        entries.reserve(entries.size() + dbKeys.size());
        for (uint64_t key : dbKeys) entries.push_back({key, 0});
    } else {
        keys->ListCount = listCount;
    }

    Pack(
        set.CBs, static_cast<int32_t>(set.CBs.size()), [](const CB& cb) { return cb.Valid >= 1; },
        [](int32_t, int32_t) {});
    ctx.ContactKeys = std::move(keys);
}

void SetCommDataByContact(CodecContext& ctx) {
    using namespace contact_codec;
    RunEncoder(ctx, "SetCommDataByContact", [&] {
        if (!ctx.ContactKeys) throw TzError(ErrorKind::Bug, QStringLiteral("Contacts written without their keys"));
        ContactKeySet& keys = *ctx.ContactKeys;
        ctx.OpenWriteGate(kContactItem);
        int32_t cutCount = 0;
        if (ctx.CommObj[1] > 0) EncodeList(ctx, keys, cutCount);
        if (ctx.CommObj[0] > 0) EncodeDatabase(ctx, keys, cutCount);
        if (cutCount > 0) ctx.Report.Message(GetLangText(99190).arg(cutCount));
    });
}

void GetContactFromCommData(CodecContext& ctx) {
    using namespace contact_codec;
    RunDecoder(ctx, "GetContactFromCommData", [&](DecodeSpot& spot) {
        if (ctx.CommObj[1] > 0) DecodeList(ctx, spot);
        if (ctx.CommObj[0] > 0) DecodeDatabase(ctx, spot);
    });
}
