/*
 * Turns a codeplug into the older sibling's export file and writes it. BuildTz5130File copies the
 * settings with fixed export options, and the records in use of each table, into a Tz5130File.
 * WriteTz5130File forms everything except plain contact lists in memory through the record walker
 * before writing, then writes the first part, the contacts and the last part in that order.
 * ExportOldModelFile copies the working set into the scratch set, lends it the contact database
 * for the build, and writes through a QSaveFile that replaces the target only on commit.
 */
#include "import/siblings/tz5130/older_sibling_export.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/system_probes.h"
#include "files/compressed_contacts.h"
#include "files/data_file_io.h"
#include "files/files_log.h"
#include "import/siblings/tz5130/tz5130_fixed_form.h"
#include "model/codeplug.h"
#include "model/friends.h"
#include "model/table_sets.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"

#include <QIODevice>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <span>
#include <vector>

namespace {

// Keeps the records with Valid above zero, in table order; counting first reserves the exact size,
// and an empty or unused table gives an empty vector.
template <class Record, class Table>
std::vector<Record> InUse(const Table& table) {
    std::vector<Record> out;
    out.reserve(
        static_cast<size_t>(std::count_if(table.begin(), table.end(), [](const auto& r) { return r.Valid > 0; })));
    for (const auto& r : table)
        if (r.Valid > 0) out.push_back(r);
    return out;
}

// Lends the working contact database to the scratch set while the export reads it, and gives it
// back however the export ends.
class LentDatabase {
public:
    // The swap runs in both constructor and destructor, so the scratch set holds the working
    // database only for this object's lifetime, and stack unwinding from a throw still swaps it
    // back; copying is deleted so it is never swapped back twice.
    LentDatabase(Codeplug& from, Codeplug& to) : from_(from), to_(to) { std::swap(from_.RX_Contacts, to_.RX_Contacts); }
    ~LentDatabase() { std::swap(from_.RX_Contacts, to_.RX_Contacts); }
    LentDatabase(const LentDatabase&) = delete;
    LentDatabase& operator=(const LentDatabase&) = delete;

private:
    Codeplug& from_;
    Codeplug& to_;
};

// The plain contact lists, nearly all of a large file: the records in use of their tables, each in
// its fixed form, written as they are formed.
class PlainContactLists {
public:
    // The check throws here, and WriteTz5130File builds this object before writing anything, so a
    // count mismatch leaves the device untouched.
    explicit PlainContactLists(const Tz5130File& f)
        : lists_{{{f.ContactTable, f.Counts[PackedList::Contacts], "Contacts"},
                  {f.RxContactTable, f.Counts[PackedList::RxContacts], "Contact database"}}} {
        for (const List& l : lists_) {
            const auto inUse =
                std::count_if(l.table.begin(), l.table.end(), [](const ContactRecord& r) { return r.Valid > 0; });
            if (inUse != l.count)
                throw TzError(
                    ErrorKind::Bug,
                    QStringLiteral("%1: %2 records counted as %3").arg(QLatin1String(l.name)).arg(inUse).arg(l.count));
        }
    }
    // Through a buffer of a thousand records that stays in the cache: a buffer for the whole lists
    // would be fresh memory on every export, and its first touch costs more than forming the bytes.
    bool Write(QIODevice& out, int codePage) const {
        const ContactForm& form = ContactForm::Get();
        constexpr int64_t PerWrite = 1024;
        std::vector<char> buffer(static_cast<size_t>(PerWrite * form.Bytes()));
        char* at = buffer.data();
        const auto flush = [&] {
            const auto n = static_cast<qint64>(at - buffer.data());
            at = buffer.data();
            return out.write(buffer.data(), n) == n;
        };
        for (const List& l : lists_) {
            for (const ContactRecord& r : l.table) {
                if (r.Valid <= 0) continue;
                form.Write(r, at, codePage);
                at += form.Bytes();
                // The buffer is flushed each time it fills exactly; a device that takes fewer
                // bytes than given stops the write with false.
                if (at == buffer.data() + buffer.size() && !flush()) return false;
            }
        }
        // Writes whatever partial buffer remains after the last record.
        return flush();
    }

private:
    using ContactForm = Tz5130::FixedForm<Tz5130Records, ContactRecord>;
    struct List {
        std::span<const ContactRecord> table;
        int32_t count;
        const char* name;
    };
    std::array<List, 2> lists_;
};

}   // namespace

std::unique_ptr<Tz5130File> BuildTz5130File(const Codeplug& set, bool compressContacts) {
    using namespace PackedList;
    auto f = std::make_unique<Tz5130File>();
    SettingsData& s = f->Settings;
    s = set.SettingsData;
    s.Model = Tz5130::ModelText;
    s.Band = set.SettingsData.Band;
    s.Version = Tz5130::ExportVersion;
    s.Option.Scan_Pri_Current = 1;
    s.Option.GroupCallS_Ext = 1;
    s.Option.File_Optimization = 1;
    s.Option.Contact_Compression = compressContacts ? 1 : 0;
    // Both lists follow one choice, so WriteTz5130File uses plain lists only when neither flag is
    // 1.
    s.Option.RX_Contact_Compression = s.Option.Contact_Compression;

    f->Counts = File_Optimization_Count(set);
    f->Channels = InUse<ChannelData>(set.ChannelDadas);
    f->Persons = InUse<Person>(set.Persons);
    f->Zones = InUse<Zone>(set.Zones);
    f->Scans = InUse<ScanList>(set.Scans);
    f->CBs = InUse<CB>(set.CBs);

    // Only the first RxContactsStored records of the database go to the file; any beyond are
    // dropped, and friend positions count within this span.
    const auto stored = std::span<const ContactRecord>(
        set.RX_Contacts.begin(), std::min<size_t>(Tz5130::RxContactsStored, set.RX_Contacts.size()));
    if (compressContacts) {
        SetContacts_Compression_List(set);
        const ContactCompressionBuffer& b = CompressionBuffer();
        // Both compressions fill the same shared buffer, so the contact block must be copied out
        // before the database compression refills it; Count is the number of bytes used.
        f->ContactBlock.assign(b.Bytes.begin(), b.Bytes.begin() + b.Count);
        SetRXContacts_Compression_200000(set);
        f->RxContactBlock.assign(b.Bytes.begin(), b.Bytes.begin() + b.Count);
    } else {
        f->ContactTable = set.Contacts;
        f->RxContactTable = stored;
    }
    // A friend is named by where its record stands among the stored ones.
    int32_t position = 0;
    // Position counts only records in use, so it matches their place in the written list: for
    // stored records valid, unused, valid-and-friend, the friend is at position 1.
    for (const ContactRecord& c : stored) {
        if (c.Valid <= 0) continue;
        if (IsFriend(c)) f->Friends.push_back(position);
        ++position;
    }

    f->LegacyLists = {InUse<LegacyListRecord>(set.LegacyList6), InUse<LegacyListRecord>(set.LegacyList7),
                      InUse<LegacyListRecord>(set.LegacyList8)};
    f->Messages = {InUse<SMSData>(set.SMSTable9), InUse<SMSData>(set.SMSTable10), InUse<SMSData>(set.SMSTable11),
                   InUse<SMSData>(set.PreSMSs)};
    f->FMDadas = InUse<Fmdata>(set.FMDadas);
    // LegacyList14 and LegacyArrayList are read at the same index, so each kept reference stays
    // paired with its array.
    for (size_t k = 0; k < set.LegacyList14.size(); ++k) {
        if (set.LegacyList14[k].Valid <= 0) continue;
        f->LegacyRefs.push_back(set.LegacyList14[k]);
        f->LegacyArrays.push_back(set.LegacyArrayList[k]);
    }
    f->GroupLists = InUse<GCall>(set.GCall_List);
    f->EMG_Codes = set.EMG_Codes;
    f->AutoRepFreqs = set.AutoRepFreqs;
    f->Tone2_Decodes = set.Tone2_Decodes;
    f->ToneTip = set.Opt_ToneTip;
    f->GpsExampleText = set.GpsExampleText;
    const BandLimits& bands = BandLimitsOf(set.SettingsData.Band);
    // Band index 1's receive limits come before band index 0's.
    f->RepeaterRanges = {bands.BandRxMin[1], bands.BandRxMax[1], bands.BandRxMin[0], bands.BandRxMax[0]};
    f->APRS = set.APRS_Information;
    f->OptionalEx = set.Optional_Ex;
    return f;
}

// Three separate writers keep the part before, the compressed blocks and the part after apart, so
// plain lists can be streamed between them.
bool WriteTz5130File(Tz5130File& file, QIODevice& out) {
    const int codePage = SystemAnsiCodePage();
    const Option& o = file.Settings.Option;
    // What comes before and after the contact lists goes through the record walker, and so do
    // compressed contact blocks; all of it before the first byte is written.
    WholeRecordWriter first(codePage), blocks(codePage), last(codePage);
    Tz5130Io<WholeRecordWriter> firstIo(first), blocksIo(blocks), lastIo(last);
    WalkTz5130Settings(firstIo, file.Settings, false);
    WalkTz5130FirstLists(firstIo, file);
    std::optional<PlainContactLists> lists;
    if (o.Contact_Compression != 1 && o.RX_Contact_Compression != 1)
        lists.emplace(file);
    else
        WalkTz5130ContactLists(blocksIo, file);
    WalkTz5130LastLists(lastIo, file);

    const auto put = [&out](const QByteArray& bytes) { return out.write(bytes) == bytes.size(); };
    // The && chain stops at the first write the device does not take in full.
    return put(first.Bytes()) && (lists ? lists->Write(out, codePage) : put(blocks.Bytes())) && put(last.Bytes());
}

void ExportOldModelFile(const QString& path, Codeplug& scratch, Reporter& reporter) {
    reporter.Message(GetLangText(302536));
    const auto fail = [&](const QString& why) {
        qCWarning(tzFiles) << "export" << path << "failed:" << why;
        reporter.Message(FileNotWrittenText(path, why), MsgIcon::Exclamation);
    };
    QSaveFile out(path);
    try {
        // The contact database is only read, so it is lent while the file is written.
        scratch.AssignExceptContactDatabase(Cur());
        const LentDatabase lent(Cur(), scratch);
        std::unique_ptr<Tz5130File> file =
            BuildTz5130File(scratch, Program().Edition == QStringLiteral("Soft_English"));
        // The error string is read before cancelWriting, and cancelling leaves the target file as
        // it was.
        if (!out.open(QIODevice::WriteOnly) || !WriteTz5130File(*file, out) || !out.commit()) {
            const QString why = out.errorString();
            out.cancelWriting();
            fail(why);
            return;
        }
    } catch (const std::exception& e) {
        out.cancelWriting();
        fail(QString::fromStdString(e.what()));
        return;
    }
    reporter.Message(QStringLiteral("Export File OK"));
}
