#include "import/siblings/tz5130/tz5130_whole_record.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "app/system_probes.h"
#include "app/text_helpers.h"
#include "files/compressed_contacts.h"
#include "files/data_file_io.h"
#include "files/packed_lists.h"
#include "files/whole_record_io.h"
#include "import/siblings/siblings_log.h"
#include "import/siblings/tz5130/tz5130_import.h"
#include "import/siblings/tz5130/tz5130_layout.h"
#include "import/siblings/tz5130/tz5130_payload.h"
#include "import/standard/standard_import.h"
#include "model/codeplug.h"
#include "model/record_conversion.h"
#include "model/table_sets.h"
#include "platform/code_page.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>
#include <memory>
#include <span>
#include <vector>

namespace Tz5130 {
namespace {

using Io = Tz5130Io<WholeRecordReader>;
using Sibling::Held;
using Sibling::Records;
using Sibling::Table;

// The full layout with its 500,000 database records is about 92 MB.
constexpr qint64 MaxFileBytes = 256 * 1024 * 1024;
constexpr int32_t DatabaseStored = PackedList::RxContactsCounted;

// ---- Record images ---------------------------------------------------------------------------

// A record image as runs of the family's fields: the fields from First to Last in the order of the
// family's table, then Reserved bytes that are passed over (First nullptr: only those). A field
// takes the bytes of how the table holds it, times its elements: 1, 2, 4 or 8 for a number, n for
// a text of n characters.
struct ImageRun {
    const char* First;
    const char* Last;
    int Reserved = 0;
};

constexpr ImageRun HeadImage[] = {{"Model", "Version"}};
// The older decode-tone text of 6 characters stands between these two runs.
constexpr ImageRun Tone5Image[] = {{nullptr, nullptr, 1}, {"UncodeAck", "UncodeToneLong"}};
constexpr ImageRun Tone5RestImage[] = {{"EncodeDelay", "UncodeTones2", 9}};
constexpr ImageRun DefineTsImage[] = {{"DefineTS", "DefineTS"}};
constexpr ImageRun InfoCodeImage[] = {{"CodeType", "ToneShow", 16}};
// The 5-Tone start, end and encode codes, the 2-Tone codes and the 2-Tone decodes alike.
constexpr ImageRun CodeImage[] = {{"ID", "ToneShow", 16}};
constexpr ImageRun DtmfCodeImage[] = {{"Code", "Code"}, {"Length", "Length"}};
constexpr ImageRun DtmfImage[] = {{"InterCode", "D_Code", 12}};
constexpr ImageRun Tone2Image[] = {{"Decode_FirstTone", "DecodeType", 16}};
// The five format flags after these runs describe the file; they are read apart.
constexpr ImageRun OptionImage[] = {{"Beep", "Start_Char", 2},
                                    {"Password_Char", "Password_Char", 2},
                                    {"Voice_Note", "DigiStunKillEn", 1},
                                    {"RemoteMoniEn", "Start_Char2", 2},
                                    {"PfLongTime", "BookOwnId", 2}};
// Of the alarm contact, a contact image, only the call type (its byte 6) and the ID (byte 42)
// count; four texts of 250 follow it.
constexpr ImageRun AlertImage[] = {
    {"AnaKind", "DigiAlarmRevEn", 6}, {"CallType", "CallType", 34}, {"CallCode", "CallCode", 126 + 4 * 250}};
constexpr ImageRun QCallImage[] = {{"Kind", "Call_ID"}};
constexpr ImageRun SContentImage[] = {{"Valid", "Content"}};
constexpr ImageRun OneKeysImage[] = {{"Kind", "Content_ID", 4}};
constexpr ImageRun ChannelImage[] = {{"ID", "Alone", 2}, {"EMG_Kind", "Name", 6}, {"R2ToneDecGroup", "rec_only", 93}};
constexpr ImageRun PersonImage[] = {{"ID", "Name", 11}};
constexpr ImageRun ZoneImage[] = {{"ID", "CurWorkCH_Sub", 10}, {"ZoneName", "ZoneName", 75}};
constexpr ImageRun ScanImage[] = {{"ID", "Name", 1}, {"Scn_Mode", "CH_Index", 64}};
constexpr ImageRun CbImage[] = {{"ID", "CBName", 17}};
constexpr ImageRun MessageImage[] = {{"ID", "Valid", 46}, {"Context", "Context", 56}};
constexpr ImageRun FmImage[] = {{"ID", "RxFre", 16}};
constexpr ImageRun GCallImage[] = {{"ID", "ContactID"}};
constexpr ImageRun EmgImage[] = {{"Code_N", "Code_E"}};
constexpr ImageRun OffsetImage[] = {{"Offset", "Offset"}};
constexpr ImageRun ToneTipImage[] = {{"Freq", "Time"}};
constexpr ImageRun GpsImage[] = {{"GpsExampleText", "GpsExampleText"}};
constexpr ImageRun RangeImage[] = {{"Range", "Range"}};
constexpr ImageRun AprsImage[] = {{"AprsTxSpace", "AprsFixTime"},
                                  {"FixPoinsion", "LongtiKind"},
                                  {"AprsTxPower", "AprsTxPower"},
                                  {"DigiUpChan", "DigiAprsSlot", 100}};
constexpr ImageRun StartChImage[] = {{"StartChUse", "LastHeardChanSet", 100}};

int ElementBytes(const Sibling::FieldShape& f) {
    switch (f.How) {
    case Held::U8:
        return 1;
    case Held::I16:
        return 2;
    case Held::I32:
    case Held::F32:
        return 4;
    case Held::F64:
        return 8;
    case Held::Text:
        return f.Chars;
    }
    return 0;
}

// The characters before the first NUL of n bytes of the system's code page.
QString TextOf(const uint8_t* bytes, int n, int codePage) {
    const auto* end = static_cast<const uint8_t*>(std::memchr(bytes, 0, static_cast<size_t>(n)));
    const int length = end ? static_cast<int>(end - bytes) : n;
    const auto* chars = reinterpret_cast<const char*>(bytes);
    if (std::all_of(bytes, bytes + length, [](uint8_t b) { return b < 0x80; }))
        return QString::fromLatin1(chars, length);
    return CodePage::Decode(QByteArray(chars, length), codePage);
}

// An image resolved against its table: the fields it fills, in file order, and the bytes between.
class RecordImage {
public:
    RecordImage(const Table& t, std::span<const ImageRun> runs) {
        const auto fields = t.Shape().Fields;
        for (const ImageRun& r : runs) {
            if (r.First) {
                for (int f = t.Field(r.First), last = t.Field(r.Last); f <= last; ++f) {
                    const int bytes = ElementBytes(fields[static_cast<size_t>(f)]);
                    pieces_.push_back({f, bytes});
                    bytes_ += static_cast<int64_t>(bytes) * t.Count(f);
                }
            }
            if (r.Reserved > 0) {
                pieces_.push_back({-1, r.Reserved});
                bytes_ += r.Reserved;
            }
        }
    }
    int64_t Bytes() const { return bytes_; }

    void Read(WholeRecordReader& r, Table& t, int entry) const {
        for (const Piece& p : pieces_) {
            if (p.Field < 0) {
                r.Skip(p.Bytes);
                continue;
            }
            for (int k = 0; k < t.Count(p.Field); ++k) {
                const uint8_t* b = r.Bytes(p.Bytes);
                switch (t.How(p.Field)) {
                case Held::U8:
                    t.SetNumber(entry, p.Field, k, b[0]);
                    break;
                case Held::I16:
                    t.SetNumber(entry, p.Field, k, qFromLittleEndian<int16_t>(b));
                    break;
                case Held::I32:
                    t.SetNumber(entry, p.Field, k, qFromLittleEndian<int32_t>(b));
                    break;
                case Held::F32:
                    t.SetNumber(entry, p.Field, k, std::bit_cast<float>(qFromLittleEndian<quint32>(b)));
                    break;
                case Held::F64:
                    t.SetNumber(entry, p.Field, k, std::bit_cast<double>(qFromLittleEndian<quint64>(b)));
                    break;
                case Held::Text:
                    t.SetText(entry, p.Field, k, TextOf(b, p.Bytes, r.CodePage()));
                    break;
                }
            }
        }
    }

private:
    struct Piece {
        int Field;   // -1: reserved bytes
        int Bytes;   // of one element
    };
    std::vector<Piece> pieces_;
    int64_t bytes_ = 0;
};

// ---- Re-placement of the count layout's lists --------------------------------------------------

// A list of the family's records, as the re-placement sees it.
struct TableList {
    Table& t;
    int id = t.Field("ID");
    int valid = t.Field("Valid");

    int64_t Id(int64_t i) const { return t.At(static_cast<int>(i), id).I; }
    void Free(int64_t i) { t.At(static_cast<int>(i), valid).I = 0; }
    void Number(int64_t i) { t.At(static_cast<int>(i), id).I = i + 1; }
    void Move(int64_t from, int64_t to) {
        for (int f = 0; f < static_cast<int>(t.Shape().Fields.size()); ++f)
            for (int k = 0; k < t.Count(f); ++k) t.At(static_cast<int>(to), f, k) = t.At(static_cast<int>(from), f, k);
        Free(from);
    }
};

// The contact database in the scratch codeplug.
struct DatabaseList {
    ContactDatabase& db;

    int64_t Id(int64_t i) const { return db[static_cast<int32_t>(i)].ID; }
    void Free(int64_t i) { db[static_cast<int32_t>(i)].Valid = 0; }
    void Number(int64_t i) { db[static_cast<int32_t>(i)].ID = static_cast<int32_t>(i + 1); }
    void Move(int64_t from, int64_t to) {
        db[static_cast<int32_t>(to)] = db[static_cast<int32_t>(from)];
        Free(from);
    }
};

// The stored records of a list back to their own entries: every entry from `count` on is not in
// use; from the last stored record down to the first, one numbered n goes to entry n - 1 and the
// entry it leaves is not in use, so of two with one number the one stored first stays; then every
// entry below `touched` takes its position + 1 as number. Entries from `touched` on are left as they
// are but for the records moved there.
template <class List>
void Expand(List list, int64_t size, int64_t touched, int64_t count, const char* name) {
    for (int64_t i = count; i < touched; ++i) list.Free(i);
    for (int64_t i = std::min(count, touched) - 1; i >= 0; --i) {
        const int64_t id = list.Id(i);
        if (id <= 0 || id - 1 == i) continue;
        if (id > size)
            ThrowBadData(
                QStringLiteral("%1: record number %2 in a table of %3").arg(QLatin1String(name)).arg(id).arg(size));
        list.Move(i, id - 1);
    }
    for (int64_t i = 0; i < touched; ++i) list.Number(i);
}

// ---- The file --------------------------------------------------------------------------------

class WholeRecordRead {
public:
    WholeRecordRead(const QByteArray& bytes, Records& records, Codeplug& set, Reporter& reporter)
        : r_(bytes, SystemAnsiCodePage()), io_(r_), records_(records), set_(set), reporter_(reporter) {}

    WholeRecordLayout Read(bool oldestHead) {
        records_.Clear();
        Settings(oldestHead);
        const Table& head = records_["Head"];
        const QString model = head.At(0, head.Field("Model")).T, version = head.At(0, head.Field("Version")).T;
        if (Sibling::ModelCheck(Tables(), model, version) != 0)
            ThrowBadData(QStringLiteral("The head names \"%1\" \"%2\"").arg(RTrimAtNul(model), RTrimAtNul(version)));
        if (countLayout_) {
            CountLayout();
            return WholeRecordLayout::Count;
        }
        FullLayout();
        return WholeRecordLayout::Full;
    }

private:
    void CheckCount(int64_t count, int64_t max, int64_t recordBytes, const char* name) {
        if (count < 0 || count > max || count * recordBytes > r_.Remaining())
            ThrowBadData(QStringLiteral("%1: %2 records announced (table of %3, %4 bytes left)")
                             .arg(QLatin1String(name))
                             .arg(count)
                             .arg(max)
                             .arg(r_.Remaining()));
    }

    // `count` record images into the table's first entries.
    void Entries(const char* table, std::span<const ImageRun> image, int64_t count) {
        Table& t = records_[table];
        const RecordImage ri(t, image);
        CheckCount(count, t.Entries(), ri.Bytes(), table);
        for (int e = 0; e < count; ++e) ri.Read(r_, t, e);
    }
    void Whole(const char* table, std::span<const ImageRun> image) { Entries(table, image, records_[table].Entries()); }

    // Records no table of ours takes from this file: passed over by their size.
    template <class T>
    void PassOver(int32_t count, int32_t max, const char* name) {
        CheckCount(count, max, Io::SizeOf<T>(), name);
        r_.Skip(static_cast<int64_t>(count) * Io::SizeOf<T>());
    }
    void PassOverArrays(int32_t count, int32_t max) {
        if (count < 0 || count > max) ThrowBadData(QStringLiteral("Byte-array list: %1 records").arg(count));
        LegacyArrayRecord a;
        for (int32_t i = 0; i < count; ++i) io_.ArrayRecord(a);
    }

    // A compressed block where it lies: its 32-bit length L (the data and its end byte), then L bytes.
    std::span<const uint8_t> Block() {
        int32_t length = 0;
        io_.I32(length);
        if (length < 0 || length > r_.Remaining())
            ThrowBadData(QStringLiteral("A block of %1 bytes at %2, where %3 remain")
                             .arg(length)
                             .arg(r_.Position())
                             .arg(r_.Remaining()));
        return {r_.Bytes(length), static_cast<size_t>(length)};
    }

    void Settings(bool oldestHead) {
        Entries("Head", HeadImage, 1);
        if (oldestHead) r_.Skip(400);
        Entries("Tone5", Tone5Image, 1);
        olderTones_ = TextOf(r_.Bytes(6), 6, r_.CodePage());
        Entries("Tone5", Tone5RestImage, 1);
        Whole("InfoCode", InfoCodeImage);
        for (const char* t : {"InfoStart", "InfoEnd", "Info"}) Whole(t, CodeImage);
        Entries("Tone5", DefineTsImage, 1);
        for (const char* t : {"EncInfo", "EncStart", "EncEnd", "Kill", "Stun"}) Whole(t, DtmfCodeImage);
        Whole("DTMF", DtmfImage);
        Whole("Tone2", Tone2Image);
        Whole("Inf", CodeImage);
        Whole("Option", OptionImage);
        const uint8_t* flags = r_.Bytes(5);
        priorityCurrent_ = flags[0] == 1;
        groupListCurrent_ = flags[1] == 1;
        contactsCompressed_ = flags[2] == 1;
        databaseCompressed_ = flags[3] == 1;
        countLayout_ = flags[4] == 1;
        Whole("Alert", AlertImage);
        Whole("QCall", QCallImage);
        Whole("SContent", SContentImage);
        Whole("OneKeys", OneKeysImage);
    }

    // The contact table: plain images or a compressed block, through our contact record.
    void Contacts(bool compressed, int32_t count) {
        Table& t = records_["Contact"];
        std::vector<ContactRecord> read;
        if (compressed) {
            CheckCount(count, t.Entries(), 0, "Contacts");
            const std::span<const uint8_t> block = Block();
            read.resize(static_cast<size_t>(count));
            (void)ReadCompressedContacts(block.data(), static_cast<int64_t>(block.size()), read, count, reporter_);
        } else {
            CheckCount(count, t.Entries(), Io::SizeOf<ContactRecord>(), "Contacts");
            read.resize(static_cast<size_t>(count));
            for (ContactRecord& c : read) io_.Rec(c);
        }
        for (int32_t i = 0; i < count; ++i) Sibling::StoreContact(t, i, read[static_cast<size_t>(i)]);
    }

    // The contact database straight into the scratch codeplug's, `count` records stored of which the
    // first `kept` are taken.
    void Database(bool compressed, int32_t count, int32_t kept) {
        ContactDatabase& db = set_.RX_Contacts;
        const std::span<ContactRecord> table(db.begin(), db.end());
        if (compressed) {
            CheckCount(count, db.size(), 0, "Contact database");
            const std::span<const uint8_t> block = Block();
            (void)ReadCompressedContacts(block.data(), static_cast<int64_t>(block.size()), table, kept, reporter_);
            return;
        }
        CheckCount(count, db.size(), Io::SizeOf<ContactRecord>(), "Contact database");
        for (int32_t i = 0; i < kept; ++i) io_.Rec(table[static_cast<size_t>(i)]);
        r_.Skip(static_cast<int64_t>(count - kept) * Io::SizeOf<ContactRecord>());
    }

    void OldGroupLists(int32_t count) {
        Table& t = records_["GCall"];
        CheckCount(count, t.Entries(), Io::SizeOf<OldGCall>(), "RX group lists");
        const int members = t.Field("ContactID");
        for (int32_t i = 0; i < count; ++i) {
            OldGCall old;
            io_.Rec(old);
            const GCall g = Convert_Old_Record(old);
            t.SetNumber(i, t.Field("ID"), 0, g.ID);
            t.SetNumber(i, t.Field("Valid"), 0, g.Valid);
            t.SetText(i, t.Field("G_Name"), 0, g.G_Name.Raw());
            t.SetNumber(i, t.Field("G_Count"), 0, g.G_Count);
            for (int k = 0; k < t.Count(members); ++k) t.SetNumber(i, members, k, g.G_Call[static_cast<size_t>(k)]);
        }
    }

    void CountLayout() {
        using namespace PackedList;
        FileListCounts c{};
        for (int32_t& n : c) io_.I32(n);
        Entries("Channel", ChannelImage, c[Channels]);
        Entries("Person", PersonImage, c[Persons]);
        Entries("Zone", ZoneImage, c[Zones]);
        Entries("Scan", ScanImage, c[Scans]);
        if (!priorityCurrent_) {
            // Files of before the flag stored the priority channels one too low.
            Table& scans = records_["Scan"];
            for (const char* name : {"Scn_PriorityCH1", "Scn_PriorityCH2"}) {
                const int f = scans.Field(name);
                for (int i = 0; i < c[Scans]; ++i)
                    if (scans.At(i, f).I > 0) scans.SetNumber(i, f, 0, static_cast<double>(scans.At(i, f).I + 1));
            }
        }
        Entries("CB", CbImage, c[CBs]);
        Contacts(contactsCompressed_, c[PackedList::Contacts]);
        const int32_t database = c[RxContacts];
        Database(databaseCompressed_, database, std::clamp(database, 0, DatabaseStored));
        for (int k = 0; k < 3; ++k) PassOver<LegacyListRecord>(c[Legacy6 + k], 256, "44-byte list");
        for (int k = 0; k < 3; ++k) PassOver<SMSData>(c[Sms9 + k], 100, "Messages");
        Entries("PreSMS", MessageImage, c[PreSMSs]);
        Entries("FM", FmImage, c[FMDadas]);
        PassOver<LegacyRefRecord>(c[Legacy14], 50000, "46-byte list");
        PassOverArrays(c[Legacy14], 50000);
        if (groupListCurrent_)
            Entries("GCall", GCallImage, c[GCalls]);
        else
            OldGroupLists(c[GCalls]);
        Whole("EMG_Code", EmgImage);
        Whole("AutoRepFreqs", OffsetImage);
        Whole("Tone2_Decode", CodeImage);
        for (const char* t : {"ToneTipS", "ToneTipE", "ToneTipO"}) Whole(t, ToneTipImage);
        Whole("Gps", GpsImage);
        Friends();
        // Files of before UncodeTones2 keep the decode tones in the older 6-character text.
        Table& tone5 = records_["Tone5"];
        const int tones = tone5.Field("UncodeTones2");
        if (RTrimAtNul(tone5.At(0, tones).T).isEmpty())
            tone5.SetText(0, tones, 0, RTrimAtNul(olderTones_) + QChar(u'\0'));
        Whole("AutoRepFreq", RangeImage);
        Whole("APRS", AprsImage);
        Whole("StartCh", StartChImage);

        const std::pair<const char*, int> lists[] = {
            {"Channel", Channels}, {"Person", Persons}, {"Zone", Zones},
            {"Scan", Scans},       {"CB", CBs},         {"Contact", PackedList::Contacts},
            {"PreSMS", PreSMSs},   {"FM", FMDadas},     {"GCall", GCalls}};
        for (const auto& [name, slot] : lists) {
            Table& t = records_[name];
            Expand(TableList{t}, t.Entries(), t.Entries(), c[static_cast<size_t>(slot)], name);
        }
        // Database entries no stored record reaches stay all zero, which is what a free entry is.
        Expand(DatabaseList{set_.RX_Contacts}, set_.RX_Contacts.size(), std::clamp(database, 0, DatabaseStored),
               database, "Contact database");
    }

    // Friends are positions of storage: the mark moves with its record in the re-placement.
    void Friends() {
        ContactDatabase& db = set_.RX_Contacts;
        int32_t friends = 0;
        io_.I32(friends);
        CheckCount(friends, db.size(), 4, "Friends");
        for (int32_t k = 0; k < friends; ++k) {
            int32_t p = 0;
            io_.I32(p);
            if (p < 0 || p >= db.size())
                ThrowBadData(QStringLiteral("Friend at %1 in a contact database of %2").arg(p).arg(db.size()));
            if (p < DatabaseStored) db[p].MyFriend = 1;
        }
    }

    void FullLayout() {
        for (const auto& [table, image] : {std::pair<const char*, std::span<const ImageRun>>{"Channel", ChannelImage},
                                           {"Person", PersonImage},
                                           {"Zone", ZoneImage},
                                           {"Scan", ScanImage},
                                           {"CB", CbImage}})
            Whole(table, image);
        Contacts(false, records_["Contact"].Entries());
        Database(false, set_.RX_Contacts.size(), set_.RX_Contacts.size());
        for (int k = 0; k < 3; ++k) PassOver<LegacyListRecord>(256, 256, "44-byte list");
        for (int k = 0; k < 3; ++k) PassOver<SMSData>(100, 100, "Messages");
        Whole("PreSMS", MessageImage);
        Whole("FM", FmImage);
        PassOver<LegacyRefRecord>(50000, 50000, "46-byte list");
        PassOverArrays(50000, 50000);
        OldGroupLists(records_["GCall"].Entries());
        Whole("EMG_Code", EmgImage);
        Whole("AutoRepFreqs", OffsetImage);
        Whole("Tone2_Decode", CodeImage);
        Table& option = records_["Option"];
        option.SetNumber(0, option.Field("ContactOutSetEn"), 0, 1);
    }

    WholeRecordReader r_;
    Io io_;
    Records& records_;
    Codeplug& set_;
    Reporter& reporter_;
    QString olderTones_;
    bool priorityCurrent_ = false, groupListCurrent_ = false, contactsCompressed_ = false, databaseCompressed_ = false,
         countLayout_ = false;
};

// A full-layout file carries no tone tips, GPS text, repeater ranges or APRS settings: their
// sections stay out of the tree, so the codeplug keeps its own.
std::span<const Sibling::NodeStep> FullLayoutSteps() {
    static const std::vector<Sibling::NodeStep> steps = [] {
        std::vector<Sibling::NodeStep> kept;
        const std::span<const Sibling::NodeStep> all = StandardSteps();
        for (size_t i = 0; i < all.size();) {
            const Sibling::NodeStep& s = all[i];
            const size_t n = 1 + static_cast<size_t>(s.Body);
            bool carried = true;
            for (const char* absent : {"Opt_ToneTip", "GpsExampleText", "AutoRepFreq", "APRS"})
                carried = carried && std::strcmp(s.Name, absent) != 0;
            if (carried)
                kept.insert(kept.end(), all.begin() + static_cast<std::ptrdiff_t>(i),
                            all.begin() + static_cast<std::ptrdiff_t>(i + n));
            i += n;
        }
        return kept;
    }();
    return steps;
}

QString Damaged(const QString& path, const QString& why) { return FileFailureText(GetLangText(99113), path, why); }

}   // namespace

WholeRecordLayout ReadTz5130WholeRecordFile(const QByteArray& bytes, Records& records, Codeplug& set,
                                            Reporter& reporter) {
    return WholeRecordRead(bytes, records, set, reporter).Read(bytes.size() == OldestHeadFileSize);
}

std::optional<WholeRecordLayout> Load_TZ5130_Rdt_File(const QString& path, Records& records, Codeplug& set,
                                                      Reporter& reporter) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reporter.Message(Damaged(path, file.errorString()), MsgIcon::Exclamation);
        return std::nullopt;
    }
    if (file.size() > MaxFileBytes) {
        reporter.Message(
            Damaged(path, QStringLiteral("The file is %1 bytes long, more than any data file.").arg(file.size())),
            MsgIcon::Exclamation);
        return std::nullopt;
    }
    // The file is read where it lies: the records are its only copy in memory.
    QByteArray bytes;
    uchar* mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr;
    if (mapped) {
        bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), static_cast<qsizetype>(file.size()));
    } else {
        bytes = file.readAll();
        if (bytes.size() != file.size()) {
            reporter.Message(Damaged(path, file.errorString()), MsgIcon::Exclamation);
            return std::nullopt;
        }
    }
    std::optional<WholeRecordLayout> layout;
    try {
        layout = ReadTz5130WholeRecordFile(bytes, records, set, reporter);
    } catch (const std::exception& e) {
        qCWarning(tzSiblings) << "TZ5130 whole-record file" << path << "failed:" << FailureText(e);
        reporter.Message(Damaged(path, QString::fromStdString(e.what())), MsgIcon::Exclamation);
    }
    bytes.clear();
    if (mapped) file.unmap(mapped);
    return layout;
}

bool LoadTz5130WholeRecordFile(const QString& path, std::unique_ptr<Codeplug>& scratch, Reporter& reporter) {
    // A fresh set: the file's contact database replaces ours whole, and no entry of an earlier
    // job's set may survive where the file stores none.
    scratch = Codeplug::Create();
    scratch->AssignExceptContactDatabase(Cur());
    // The file's contact database replaces ours whole.
    scratch->RX_Contacts.Resize(Cur().RX_Contacts.size());
    Records records(Tables().tables(), Family().ContactDatabaseSize);
    const std::optional<WholeRecordLayout> layout = Load_TZ5130_Rdt_File(path, records, *scratch, reporter);
    if (!layout) return false;
    try {
        StandardTree tree;
        if (*layout == WholeRecordLayout::Full)
            Sibling::WriteStandard(records, Family(), FullLayoutSteps(), tree);
        else
            Sibling::WriteVersionedStandard(Tables(), records, tree);
        scratch->SettingsData.Model = QStringLiteral("TZ6240II");
        scratch->SettingsData.Version = "V101";
        TZ6240_Data_From_Standard(tree, StandardOwnModel, *scratch);
    } catch (const std::exception& e) {
        qCWarning(tzSiblings) << "TZ5130 whole-record file" << path << "failed:" << FailureText(e);
        reporter.Message(Damaged(path, QString::fromStdString(e.what())), MsgIcon::Exclamation);
        return false;
    }
    Sibling::TakeKnownBand(records, *scratch, reporter);
    return true;
}

}   // namespace Tz5130
