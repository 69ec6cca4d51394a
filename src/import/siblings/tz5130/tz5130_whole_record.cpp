#include "import/siblings/tz5130/tz5130_whole_record.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "app/system_probes.h"
#include "app/text_helpers.h"
#include "files/compressed_contacts.h"
#include "files/files_hooks.h"
#include "files/packed_lists.h"
#include "files/whole_record_io.h"
#include "import/siblings/siblings_log.h"
#include "import/siblings/tz5130/tz5130_import.h"
#include "import/siblings/tz5130/tz5130_layout.h"
#include "model/codeplug.h"
#include "model/list_checks.h"
#include "model/record_conversion.h"
#include "model/table_sets.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <exception>
#include <memory>
#include <span>

namespace Tz5130 {
namespace {

using Io = Tz5130Io<WholeRecordReader>;

constexpr qint64 OldestHeadFileSize = 33032348;
// The full layout with its 500,000 database records is about 92 MB.
constexpr qint64 MaxFileBytes = 256 * 1024 * 1024;
constexpr int32_t DatabaseStored = PackedList::RxContactsCounted;

void CheckCount(Io& io, int64_t count, int64_t max, int64_t recordBytes, const char* name) {
    if (count < 0 || count > max || count * recordBytes > io.Inner().Remaining())
        ThrowBadData(QStringLiteral("%1: %2 records announced (table of %3, %4 bytes left)")
                         .arg(QLatin1String(name)).arg(count).arg(max).arg(io.Inner().Remaining()));
}

// count records into the table's first entries, each a fresh record the file's fields go into.
template <class T>
void ReadInto(Io& io, std::span<T> table, int32_t count, const char* name) {
    CheckCount(io, count, static_cast<int64_t>(table.size()), Io::SizeOf<T>(), name);
    for (int32_t i = 0; i < count; ++i) {
        table[static_cast<size_t>(i)] = T{};
        io.Rec(table[static_cast<size_t>(i)]);
    }
}
template <class T, size_t N>
void ReadInto(Io& io, std::array<T, N>& table, int32_t count, const char* name) {
    ReadInto(io, std::span<T>(table), count, name);
}

// Records no table of ours takes from this file: passed over by their size.
template <class T>
void PassOver(Io& io, int32_t count, int32_t max, const char* name) {
    CheckCount(io, count, max, Io::SizeOf<T>(), name);
    io.Skip(static_cast<int64_t>(count) * Io::SizeOf<T>());
}
void PassOverArrays(Io& io, int32_t count, int32_t max) {
    if (count < 0 || count > max) ThrowBadData(QStringLiteral("Byte-array list: %1 records").arg(count));
    LegacyArrayRecord r;
    for (int32_t i = 0; i < count; ++i) io.ArrayRecord(r);
}

void ReadOldGroupLists(Io& io, std::span<GCall> table, int32_t count) {
    CheckCount(io, count, static_cast<int64_t>(table.size()), Io::SizeOf<OldGCall>(), "RX group lists");
    for (int32_t i = 0; i < count; ++i) {
        OldGCall old;
        io.Rec(old);
        table[static_cast<size_t>(i)] = Convert_Old_Record(old);
    }
}

// A compressed block into the compression buffer, then `count` records (at most `max` kept) into
// the table's first entries.
void ReadCompressed(Io& io, Codeplug& set, bool database, int32_t count, Reporter& reporter) {
    int32_t length = 0;
    io.I32(length);
    ContactCompressionBuffer& buffer = CompressionBuffer();
    io.Block(buffer.Bytes, length);
    buffer.Count = length;
    if (database) {
        if (count < 0 || count > set.RX_Contacts.size())
            ThrowBadData(QStringLiteral("Contact database: %1 records announced").arg(count));
        // Records past the ones stored are dropped without a word.
        (void)Read_RX_Contact_Compression(set, std::min(count, DatabaseStored), reporter);
    } else {
        if (count < 0 || count > static_cast<int32_t>(set.Contacts.size()))
            ThrowBadData(QStringLiteral("Contacts: %1 records announced").arg(count));
        (void)Read_Contact_Compression(set, count, reporter);
    }
}

// The stored records of a list back to their own entries: a record numbered n goes to entry n - 1,
// from the last stored down to the first, so that of two with one number the one stored first
// stays; entries from `count` on and the ones left behind are not in use; every entry's ID is its
// position + 1.
template <class T>
void Expand(std::span<T> table, int32_t count, int32_t lastMoved, const char* name) {
    const auto size = static_cast<int64_t>(table.size());
    for (int64_t i = count; i < size; ++i) table[static_cast<size_t>(i)].Valid = 0;
    for (int64_t i = std::min<int64_t>(count - 1, lastMoved); i >= 0; --i) {
        T& r = table[static_cast<size_t>(i)];
        const int64_t id = r.ID;
        if (id <= 0 || id - 1 == i) continue;
        if (id > size) ThrowBadData(QStringLiteral("%1: record number %2 in a table of %3").arg(QLatin1String(name)).arg(id).arg(size));
        table[static_cast<size_t>(id - 1)] = r;
        r.Valid = 0;
    }
    for (int64_t i = 0; i < size; ++i) table[static_cast<size_t>(i)].ID = static_cast<decltype(T::ID)>(i + 1);
}
template <class T, size_t N>
void Expand(std::array<T, N>& table, int32_t count, const char* name) {
    Expand(std::span<T>(table), count, static_cast<int32_t>(N) - 1, name);
}

void ReadCountLayout(Io& io, Codeplug& set, Reporter& reporter) {
    using namespace PackedList;
    const Option& o = set.SettingsData.Option;
    const bool priorityCurrent = o.Scan_Pri_Current == 1;
    const bool groupListCurrent = o.GroupCallS_Ext == 1;
    const bool contactsCompressed = o.Contact_Compression == 1;
    const bool databaseCompressed = o.RX_Contact_Compression == 1;
    FileListCounts c{};
    for (int32_t& n : c) io.I32(n);

    ReadInto(io, set.ChannelDadas, c[Channels], "Channels");
    ReadInto(io, set.Persons, c[Persons], "Radio IDs");
    ReadInto(io, set.Zones, c[Zones], "Zones");
    ReadInto(io, set.Scans, c[Scans], "Scan lists");
    if (!priorityCurrent) {
        for (int32_t i = 0; i < c[Scans]; ++i) {
            ScanSetting& s = set.Scans[static_cast<size_t>(i)].ScanSetting;
            if (s.Scn_PriorityCH1 > 0) ++s.Scn_PriorityCH1;
            if (s.Scn_PriorityCH2 > 0) ++s.Scn_PriorityCH2;
        }
    }
    ReadInto(io, set.CBs, c[CBs], "Call book");
    if (contactsCompressed)
        ReadCompressed(io, set, false, c[Contacts], reporter);
    else
        ReadInto(io, set.Contacts, c[Contacts], "Contacts");
    const int32_t database = c[RxContacts];
    if (databaseCompressed) {
        ReadCompressed(io, set, true, database, reporter);
    } else {
        // Only the first records are kept; the others are passed over by their size.
        CheckCount(io, database, set.RX_Contacts.size(), Io::SizeOf<ContactRecord>(), "Contact database");
        const int32_t kept = std::min(database, DatabaseStored);
        ReadInto(io, std::span<ContactRecord>(set.RX_Contacts.begin(), set.RX_Contacts.end()), kept, "Contact database");
        io.Skip(static_cast<int64_t>(database - kept) * Io::SizeOf<ContactRecord>());
    }
    for (int k = 0; k < 3; ++k) PassOver<LegacyListRecord>(io, c[Legacy6 + k], 256, "44-byte list");
    for (int k = 0; k < 3; ++k) PassOver<SMSData>(io, c[Sms9 + k], 100, "Messages");
    ReadInto(io, set.PreSMSs, c[PreSMSs], "Prefab messages");
    ReadInto(io, set.FMDadas, c[FMDadas], "FM channels");
    PassOver<LegacyRefRecord>(io, c[Legacy14], 50000, "46-byte list");
    PassOverArrays(io, c[Legacy14], 50000);
    if (groupListCurrent)
        ReadInto(io, set.GCall_List, c[GCalls], "RX group lists");
    else
        ReadOldGroupLists(io, set.GCall_List, c[GCalls]);
    io.Rec(set.EMG_Codes);
    io.Rec(set.AutoRepFreqs);
    io.Rec(set.Tone2_Decodes);
    io.Rec(set.Opt_ToneTip);
    io.Rec(set.GpsExampleText);
    // Friends are positions of storage: the mark moves with its record below.
    int32_t friends = 0;
    io.I32(friends);
    CheckCount(io, friends, set.RX_Contacts.size(), 4, "Friends");
    for (int32_t k = 0; k < friends; ++k) {
        int32_t p = 0;
        io.I32(p);
        if (p < 0 || p >= set.RX_Contacts.size())
            ThrowBadData(QStringLiteral("Friend at %1 in a contact database of %2").arg(p).arg(set.RX_Contacts.size()));
        if (p < DatabaseStored) set.RX_Contacts[p].MyFriend = 1;
    }
    io.Skip(4 * 8);   // the sibling's repeater ranges: ours come from the band
    io.Rec(set.APRS_Information);
    io.Rec(set.Optional_Ex);

    Expand(set.ChannelDadas, c[Channels], "Channels");
    Expand(set.Persons, c[Persons], "Radio IDs");
    Expand(set.Zones, c[Zones], "Zones");
    Expand(set.Scans, c[Scans], "Scan lists");
    Expand(set.CBs, c[CBs], "Call book");
    Expand(set.Contacts, c[Contacts], "Contacts");
    Expand(std::span<ContactRecord>(set.RX_Contacts.begin(), set.RX_Contacts.end()), database, DatabaseStored - 1,
           "Contact database");
    Expand(set.PreSMSs, c[PreSMSs], "Prefab messages");
    Expand(set.FMDadas, c[FMDadas], "FM channels");
    Expand(set.GCall_List, c[GCalls], "RX group lists");
}

template <class T, size_t N>
void ReadWhole(Io& io, std::array<T, N>& table) {
    for (T& r : table) {
        r = T{};
        io.Rec(r);
    }
}

void ReadFullLayout(Io& io, Codeplug& set) {
    ReadWhole(io, set.ChannelDadas);
    ReadWhole(io, set.Persons);
    ReadWhole(io, set.Zones);
    ReadWhole(io, set.Scans);
    ReadWhole(io, set.CBs);
    ReadWhole(io, set.Contacts);
    ReadInto(io, std::span<ContactRecord>(set.RX_Contacts.begin(), set.RX_Contacts.end()), set.RX_Contacts.size(),
             "Contact database");
    for (int k = 0; k < 3; ++k) PassOver<LegacyListRecord>(io, 256, 256, "44-byte list");
    for (int k = 0; k < 3; ++k) PassOver<SMSData>(io, 100, 100, "Messages");
    ReadWhole(io, set.PreSMSs);
    ReadWhole(io, set.FMDadas);
    PassOver<LegacyRefRecord>(io, 50000, 50000, "46-byte list");
    PassOverArrays(io, 50000, 50000);
    ReadOldGroupLists(io, set.GCall_List, static_cast<int32_t>(set.GCall_List.size()));
    io.Rec(set.EMG_Codes);
    io.Rec(set.AutoRepFreqs);
    io.Rec(set.Tone2_Decodes);
    set.SettingsData.Option.ContactOutSetEn = 1;
}

QString Damaged(const QString& path, const QString& why) {
    return GetLangText(99113) + QStringLiteral("\n\n") + QDir::toNativeSeparators(path) + QLatin1Char('\n') + why;
}

}  // namespace

void ReadTz5130WholeRecordFile(const QByteArray& bytes, Codeplug& set, Reporter& reporter) {
    WholeRecordReader r(bytes, SystemAnsiCodePage());
    Io io(r);
    SettingsData& s = set.SettingsData;
    const Option kept = s.Option;
    const int16_t ownBand = s.Band;
    WalkTz5130Settings(io, s, bytes.size() == OldestHeadFileSize);
    if (IsFileModel_TZ5130(s.Model.Raw(), s.Version.Raw()) != 0)
        ThrowBadData(QStringLiteral("The head names \"%1\" \"%2\"").arg(s.Model.Text(), s.Version.Text()));
    const int16_t band = s.Band;
    if (s.Option.File_Optimization == 1)
        ReadCountLayout(io, set, reporter);
    else
        ReadFullLayout(io, set);
    // Files of before UncodeTones2 keep the decode tones in the older 6-character text.
    Tone5Data& t = s.Tone5Data;
    if (t.UncodeTones2.Text().isEmpty()) {
        const QString older = t.UncodeTones_Reserved.Text();
        t.UncodeTones2 = older + QChar(u'\0');
    }
    // The head and the format flags describe the file, not the codeplug.
    s.Model = QStringLiteral("TZ6240II");
    s.Version = "V101";
    s.Option.Scan_Pri_Current = kept.Scan_Pri_Current;
    s.Option.GroupCallS_Ext = kept.GroupCallS_Ext;
    s.Option.Contact_Compression = kept.Contact_Compression;
    s.Option.RX_Contact_Compression = kept.RX_Contact_Compression;
    s.Option.File_Optimization = kept.File_Optimization;
    s.Band = band >= 0 && band <= 17 ? band : ownBand;
}

bool Load_TZ5130_Rdt_File(const QString& path, Codeplug& scratch, Reporter& reporter) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reporter.Message(Damaged(path, file.errorString()), MsgIcon::Exclamation);
        return false;
    }
    if (file.size() > MaxFileBytes) {
        reporter.Message(Damaged(path, QStringLiteral("The file is %1 bytes long, more than any data file.").arg(file.size())),
                         MsgIcon::Exclamation);
        return false;
    }
    // The file is read where it lies: the tables are its only copy in memory.
    QByteArray bytes;
    uchar* mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr;
    if (mapped) {
        bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), static_cast<qsizetype>(file.size()));
    } else {
        bytes = file.readAll();
        if (bytes.size() != file.size()) {
            reporter.Message(Damaged(path, file.errorString()), MsgIcon::Exclamation);
            return false;
        }
    }
    bool ok = true;
    try {
        ReadTz5130WholeRecordFile(bytes, scratch, reporter);
    } catch (const std::exception& e) {
        qCWarning(tzSiblings) << "TZ5130 whole-record file" << path << "failed:" << FailureText(e);
        reporter.Message(Damaged(path, QString::fromStdString(e.what())), MsgIcon::Exclamation);
        ok = false;
    }
    bytes.clear();
    if (mapped) file.unmap(mapped);
    return ok;
}

bool LoadTz5130WholeRecordFile(const QString& path, Reporter& reporter) {
    std::unique_ptr<Codeplug> scratch = Codeplug::Create();
    scratch->AssignExceptContactDatabase(Cur());
    // The file's contact database replaces ours whole.
    scratch->RX_Contacts.Resize(Cur().RX_Contacts.size());
    if (!Load_TZ5130_Rdt_File(path, *scratch, reporter)) return false;
    Check_List_Member(*scratch);
    ExchangeFileImage(scratch);
    SetCurAllData();
    if (auto& show = GetFilesHooks().ShowListByData) show();
    NewFileFlag = true;
    GetFilesHooks().lastOpenImported = true;
    return true;
}

}  // namespace Tz5130
