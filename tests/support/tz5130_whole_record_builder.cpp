/*
 * Writes the older sibling model's whole-record files byte for byte. Head() lays out the head
 * record and its format flags. File() appends the 100 counts and then every section in fixed
 * order. FullFile() instead lays each table out at its full record count and copies test records
 * in by position. The Put helpers write little-endian values into an existing buffer, so each
 * record helper starts from a zeroed image of the record's size and overwrites only the fields
 * tests read.
 */
#include "support/tz5130_whole_record_builder.h"

#include <QtEndian>

#include <cstring>
#include <utility>

namespace {

void Put16(QByteArray& b, int at, int16_t v) { qToLittleEndian<int16_t>(v, b.data() + at); }
void Put32(QByteArray& b, int at, int32_t v) { qToLittleEndian<int32_t>(v, b.data() + at); }
// The double's bit pattern is copied into an integer so its bytes can be stored little-endian
// without any numeric conversion.
void PutDouble(QByteArray& b, int at, double v) {
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    qToLittleEndian<quint64>(bits, b.data() + at);
}
// No terminator is written, and the caller must keep at + text.size() inside b. The record helpers
// cut names with left() to the field width first.
void PutText(QByteArray& b, int at, const QByteArray& text) {
    std::memcpy(b.data() + at, text.constData(), static_cast<size_t>(text.size()));
}

QByteArray Le32(int32_t v) {
    QByteArray b(4, '\0');
    Put32(b, 0, v);
    return b;
}

constexpr int ChannelBytes = 214, PersonBytes = 37, ZoneBytes = 611, ScanBytes = 298, CallBookBytes = 52,
              ContactBytes = 172, MessageBytes = 306, FmBytes = 30, OldGroupBytes = 82, Tone2DecodeBytes = 53;
constexpr int ArrayRecordBytes = 4;   // a 16-bit field and a descriptor without dimensions

}   // namespace

QByteArray Tz5130WholeRecordBuilder::Head() const {
    // The oldest head is 13042 − 12642 = 400 bytes longer, the same shift OptionByte and Tone5Byte
    // apply.
    QByteArray b(oldestHead ? 13042 : 12642, '\0');
    PutText(b, 0, model.left(8));
    Put16(b, 8, band);
    PutText(b, 10, version.left(4));
    const uint8_t f[5] = {flags.priority, flags.groupList, flags.contactsCompressed, flags.databaseCompressed,
                          flags.countLayout};
    // The five flags are option bytes 235 to 239. In the newer head the first of them is at 9698 +
    // 235 = 9933.
    for (int k = 0; k < 5; ++k) b[OptionByte(235 + k)] = static_cast<char>(f[k]);
    // This runs after the flags, so headBytes can overwrite them.
    for (const auto& [at, bytes] : headBytes) PutText(b, at, bytes);
    return b;
}

QByteArray Tz5130WholeRecordBuilder::Smallest(const QString& name) const {
    // These are the fixed-size sections with their zero images. For example, offsets is 250 × 8 =
    // 2000 bytes and friends is a 4-byte count of 0.
    const std::pair<const char*, QByteArray> fixed[] = {{"emg", QByteArray(32 * 8, '\0')},
                                                        {"offsets", QByteArray(250 * 8, '\0')},
                                                        {"tone2Decodes", QByteArray(16 * Tone2DecodeBytes, '\0')},
                                                        {"toneTips", QByteArray(120, '\0')},
                                                        {"gps", QByteArray(32, '\0')},
                                                        {"friends", Le32(0)},
                                                        {"ranges", QByteArray(4 * 8, '\0')},
                                                        {"aprs", QByteArray(145, '\0')},
                                                        {"startChannels", QByteArray(106, '\0')}};
    for (const auto& [section, bytes] : fixed)
        if (name == QLatin1String(section)) return bytes;
    // Any other name, counted lists included, gets no bytes.
    return {};
}

QByteArray Tz5130WholeRecordBuilder::File() const {
    QByteArray b = Head();
    // All 100 counts are written, zeros included, so the sections always begin 400 bytes after the
    // head.
    for (int32_t c : counts) b += Le32(c);
    for (const char* name :
         {"channels", "persons", "zones",   "scans",    "callBook", "contacts",     "database", "legacy44",
          "messages", "preset",  "fm",      "legacy46", "groups",   "emg",          "offsets",  "tone2Decodes",
          "toneTips", "gps",     "friends", "ranges",   "aprs",     "startChannels"})
        b += Section(QString::fromLatin1(name));
    return b;
}

QByteArray Tz5130WholeRecordBuilder::FullFile(const std::map<std::pair<std::string, int>, QByteArray>& full) const {
    struct Table {
        const char* name;
        int records, bytes;
    };
    const Table tables[] = {
        {"channels", 4002, ChannelBytes},
        {"persons", 250, PersonBytes},
        {"zones", 250, ZoneBytes},
        {"scans", 250, ScanBytes},
        {"callBook", 128, CallBookBytes},
        {"contacts", 10000, ContactBytes},
        {"database", 500000, ContactBytes},
        {"legacy44", 3 * 256, 44},
        {"messages", 3 * 100, MessageBytes},
        {"preset", 100, MessageBytes},
        {"fm", 101, FmBytes},
        {"legacy46", 50000, 46},
        {"arrays", 50000, ArrayRecordBytes},
        {"groups", 250, OldGroupBytes},
        {"emg", 32, 8},
        {"offsets", 250, 8},
        {"tone2Decodes", 16, Tone2DecodeBytes},
    };
    // The buffer size is the head plus records × bytes for each table. For example, the channels
    // table takes 4002 × 214 = 856428 bytes.
    qsizetype size = Head().size();
    for (const Table& t : tables) size += static_cast<qsizetype>(t.records) * t.bytes;
    QByteArray b(size, '\0');
    const QByteArray head = Head();
    std::memcpy(b.data(), head.constData(), static_cast<size_t>(head.size()));
    qsizetype at = head.size();
    for (const Table& t : tables) {
        // Each record in full whose name matches this table is copied to at + position × t.bytes.
        // For example, database position 2 lands 344 bytes into the database table. Names matching
        // no table are skipped.
        for (const auto& [key, record] : full)
            if (key.first == t.name)
                std::memcpy(b.data() + at + static_cast<qsizetype>(key.second) * t.bytes, record.constData(),
                            static_cast<size_t>(record.size()));
        at += static_cast<qsizetype>(t.records) * t.bytes;
    }
    return b;
}

QByteArray Tz5130WholeRecordBuilder::Channel(int16_t id, int16_t valid, const QByteArray& name, double rx) {
    QByteArray b(ChannelBytes, '\0');
    Put16(b, 0, id);
    Put16(b, 2, valid);
    PutDouble(b, 4, rx);
    PutText(b, 92, name.left(16));
    return b;
}

QByteArray Tz5130WholeRecordBuilder::Scan(int16_t id, int16_t valid, int16_t priority1, int16_t priority2) {
    QByteArray b(ScanBytes, '\0');
    Put16(b, 0, id);
    Put16(b, 2, valid);
    Put16(b, 23, priority1);
    Put16(b, 25, priority2);
    return b;
}

QByteArray Tz5130WholeRecordBuilder::Contact(int32_t id, int16_t valid, int32_t code, const QByteArray& name,
                                             uint8_t friendMark) {
    QByteArray b(ContactBytes, '\0');
    Put32(b, 0, id);
    Put16(b, 4, valid);
    PutText(b, 8, name.left(16));
    Put32(b, 42, code);
    b[108] = static_cast<char>(friendMark);
    return b;
}

QByteArray Tz5130WholeRecordBuilder::OldGroup(int16_t id, int16_t valid, const QByteArray& name, int16_t count,
                                              std::initializer_list<int32_t> members) {
    QByteArray b(OldGroupBytes, '\0');
    Put16(b, 0, id);
    Put16(b, 2, valid);
    PutText(b, 4, name.left(20));
    Put16(b, 24, count);
    int k = 0;
    // Members go in 4-byte slots from offset 26, which leaves room for 14 members (26 + 4 × 14 =
    // 82). The count written at offset 24 is independent of how many members are given.
    for (int32_t m : members) Put32(b, 26 + 4 * k++, m);
    return b;
}

QByteArray Tz5130WholeRecordBuilder::Block(const QByteArray& data) {
    // The length counts the trailing 0 byte. For example, 3 data bytes give a length of 4 and 4 +
    // 3 + 1 = 8 bytes in all.
    return Le32(static_cast<int32_t>(data.size() + 1)) + data + QByteArray(1, '\0');
}

QByteArray Tz5130WholeRecordBuilder::Friends(std::initializer_list<int32_t> positions) {
    // A count is followed by one 32-bit position per friend. Friends({}) equals the smallest
    // friends section.
    QByteArray b = Le32(static_cast<int32_t>(positions.size()));
    for (int32_t p : positions) b += Le32(p);
    return b;
}
