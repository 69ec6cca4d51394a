/*
 * Checks that the image layout holds together. CheckFields tests the fields that a walk lists for
 * one block, CheckTables tests every record block of a set of tables, and ImageTables returns the
 * fixed list of tables that makes up the image. Both checks collect readable messages rather than
 * stopping at the first problem, and return an empty vector when they find none. Fields are
 * measured in bits and blocks in bytes. Both checks find overlaps by sorting on the start and
 * comparing each entry with the one just before it.
 */
#include "radio/image/image_layout.h"

#include "radio/image/autorep_layout.h"
#include "radio/image/channel_layout.h"
#include "radio/image/contact_layout.h"
#include "radio/image/fm_layout.h"
#include "radio/image/key_layout.h"
#include "radio/image/message_layout.h"
#include "radio/image/onekey_layout.h"
#include "radio/image/radio_id_layout.h"
#include "radio/image/scan_layout.h"
#include "radio/image/settings_layout.h"
#include "radio/image/signalling_layout.h"
#include "radio/image/zone_layout.h"

#include <algorithm>
#include <array>

namespace {

// Gives eight hex digits with leading zeros, the form Fail uses for radio addresses.
QString Hex(uint64_t address) { return QStringLiteral("%1").arg(address, 8, 16, QChar(u'0')); }

QString Where(const ImageField& f) {
    // Places a field in a message by its start address, first bit and width.
    return QStringLiteral("%1 bit %2 width %3").arg(Hex(f.Address)).arg(f.Bit).arg(f.Width);
}

}   // namespace

std::vector<QString> CheckFields(const ImageBlock& block, std::span<const ImageField> fields) {
    std::vector<QString> problems;
    const QString name = QLatin1String(block.Name);
    // A block at 0x100 of 16 bytes covers bits 0x800 up to 0x880. A field of width 0 is reported
    // as outside, because it holds no bit to place.
    for (const ImageField& f : fields)
        if (f.Width == 0 || f.FirstBit() < uint64_t{block.Address} * 8 || f.EndBit() > block.End() * 8)
            problems.push_back(QStringLiteral("%1: field at %2 outside %3..%4")
                                   .arg(name, Where(f), Hex(block.Address), Hex(block.End() - 1)));
        else if (f.Unit > 0 && f.Bit + f.Width > f.Unit * 8)
            problems.push_back(
                QStringLiteral("%1: bit field at %2 leaves its %3-byte unit").arg(name, Where(f)).arg(f.Unit));
    // Sorting a copy leaves the caller's span in its order. Fields reported as outside still take
    // part in the overlap test.
    std::vector<ImageField> sorted(fields.begin(), fields.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const ImageField& a, const ImageField& b) { return a.FirstBit() < b.FirstBit(); });
    // A field is reported when it starts before the previous field in start order ends. Bits 0 to
    // 16 followed by bits 8 to 12 overlap; fields that merely touch do not.
    for (size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i].FirstBit() < sorted[i - 1].EndBit())
            problems.push_back(
                QStringLiteral("%1: fields at %2 and %3 overlap").arg(name, Where(sorted[i - 1]), Where(sorted[i])));
    return problems;
}

std::vector<QString> CheckTables(std::span<const ImageTable> tables) {
    // One block of one table, holding its byte range, the table name and the record index, kept
    // for sorting and for messages.
    struct Record {
        uint64_t first, end;
        const char* name;
        int32_t index;
    };
    std::vector<QString> problems;
    std::vector<Record> records;
    for (const ImageTable& t : tables)
        for (int32_t i = 0; i < t.Count; ++i) {
            // Block(i) gives the address range of record i of the table.
            const ImageBlock b = t.Block(i);
            // A block reaching past CommImage::Size is reported but still enters the overlap test.
            if (b.End() > CommImage::Size)
                problems.push_back(QStringLiteral("%1 %2 at %3 is outside the image")
                                       .arg(QLatin1String(t.Name))
                                       .arg(i)
                                       .arg(Hex(b.Address)));
            records.push_back({b.Address, b.End(), t.Name, i});
        }
    // After sorting, blocks from different tables sit side by side, so two tables that share bytes
    // are reported as well.
    std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) { return a.first < b.first; });
    // A block that ends exactly where the next one starts does not count as an overlap.
    for (size_t i = 1; i < records.size(); ++i)
        if (records[i].first < records[i - 1].end)
            problems.push_back(QStringLiteral("%1 %2 and %3 %4 overlap at %5")
                                   .arg(QLatin1String(records[i - 1].name))
                                   .arg(records[i - 1].index)
                                   .arg(QLatin1String(records[i].name))
                                   .arg(records[i].index)
                                   .arg(Hex(records[i].first)));
    return problems;
}

std::span<const ImageTable> ImageTables() {
    // The array is static so that the returned span stays valid after the call. CheckTables
    // reports out-of-image blocks in the order of this list.
    static constexpr std::array tables{ChannelTable,
                                       ChannelSecondTable,
                                       ZoneMemberTable,
                                       ScanListTable,
                                       MessageIndexTable,
                                       MessageTextTable,
                                       FmChannelTable,
                                       FmVfoTable,
                                       Tone5IdTable,
                                       Tone5CodeTable,
                                       Tone5ToneSetTable,
                                       Tone5SettingsTable,
                                       Tone5StartEndTable,
                                       DtmfSettingsTable,
                                       DtmfCodeTable,
                                       Tone2IdTable,
                                       Tone2SettingsTable,
                                       Tone2DecodeTable,
                                       ZonePositionATable,
                                       ZonePositionBTable,
                                       DtmfEncodeTable,
                                       ZoneBarTable,
                                       ZoneNameTable,
                                       RadioIdTable,
                                       CallBookTable,
                                       GroupListTable,
                                       ChannelBitmapTable,
                                       ZoneBitmapTable,
                                       ZoneHideBitmapTable,
                                       RadioIdBitmapTable,
                                       CallBookSlotTable,
                                       CallBookFlagTable,
                                       MessageFlagTable,
                                       FirstMessageTable,
                                       FmPresenceTable,
                                       FmScanTable,
                                       ScanBitmapTable,
                                       GroupBitmapTable,
                                       Tone5BitmapTable,
                                       Tone2BitmapTable,
                                       Tone2DecodeBitmapTable,
                                       RoamChannelTable,
                                       RoamChannelBitmapTable,
                                       RoamZoneBitmapTable,
                                       RoamZoneTable,
                                       MainSettingsTable,
                                       BootTextTable,
                                       AprsMainTable,
                                       AprsCommentTable,
                                       GpsTextTable,
                                       ExtSettingsTable,
                                       AprsReceiveTable,
                                       MasterCodeTable,
                                       AlarmTable,
                                       AlarmContactTable,
                                       EmgCodeNTable,
                                       EmgCodeTable,
                                       AutoRepFreqTable,
                                       AesKeyTable,
                                       QuickCallTable,
                                       StateTextTable,
                                       OneTouchTable,
                                       Arc4KeyTable,
                                       ContactIndexTable,
                                       ContactRecordTable,
                                       ContactDatabaseLookupTable,
                                       ContactListLookupTable,
                                       ContactHeaderTable};
    // The span refers to the static array and copies nothing.
    return tables;
}
