/*
 * Reads the whole-record files this model wrote before the versioned container existed.
 * ReadOldVerFile opens the file, caps its size and reads the 14-byte head. It then either hands a
 * sibling's file to the legacySibling hook, or reads the whole file and passes it to
 * ReadOwnLegacyFile. That function reads the settings record (in its oldest form when the file has
 * the oldest size), checks the head, and picks the plain or packed layout from the option record
 * it has just read. The packed layout reads one count per list first, then each list's records
 * through the bounds-checked ReadPacked, sharing the compression buffer with the contact decoders.
 * ReadOldVerFile catches std::exception failures and turns them into a message.
 */
#include "files/legacy_files.h"

#include "app/lang_text.h"
#include "app/progress.h"
#include "app/system_probes.h"
#include "app/text_helpers.h"
#include "files/compressed_contacts.h"
#include "files/data_file_container.h"
#include "files/data_file_io.h"
#include "files/files_hooks.h"
#include "files/files_log.h"
#include "files/packed_lists.h"
#include "files/whole_record_io.h"
#include "model/codeplug.h"
#include "model/record_conversion.h"
#include "model/table_sets.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"

#include <QDir>
#include <QFile>

#include <exception>
#include <memory>
#include <span>

namespace {

// No whole-record file comes near this: the plain layout with the full contact database is
// about 60 MB.
constexpr qint64 MaxLegacyFileBytes = 256 * 1024 * 1024;

// The head at the start of every whole-record file: model text, a 16-bit band and version text,
// read in that order.
struct Head {
    FixedText<8> Model;
    int16_t Band = 0;
    FixedText<4> Version;
};

// Reads the head fields in file order and leaves the reader just past them, so the caller goes on
// with whatever follows the head.
Head ReadHead(WholeRecordReader& r) {
    Head h;
    r.Rec(h.Model);
    r.Rec(h.Band);
    r.Rec(h.Version);
    return h;
}

// count records of a packed list into the table's first entries, one progress item each.
template <class Record>
void ReadPacked(WholeRecordReader& r, std::span<Record> table, int32_t count, const char* name, Progress* progress) {
    // A default record serves only to ask PackedSize for one record's size in the file. The count
    // must lie between 0 and the table size, and count times that size must not exceed the bytes
    // left: with 44-byte records, 3 announced and 100 bytes left, 132 > 100 throws before anything
    // is read.
    const Record probe{};
    if (count < 0 || count > static_cast<int64_t>(table.size()) ||
        static_cast<int64_t>(count) * PackedSize(probe) > r.Remaining())
        ThrowBadData(QStringLiteral("%1: %2 records announced (table of %3, %4 bytes left)")
                         .arg(QLatin1String(name))
                         .arg(count)
                         .arg(table.size())
                         .arg(r.Remaining()));
    // Records fill the table from index 0; entries at count and beyond keep what the set held
    // before.
    for (int32_t i = 0; i < count; ++i) {
        r.Rec(table[i]);
        // The progress pointer is optional; a null pointer only skips the counting.
        if (progress) progress->Next_Show_Progress_Index();
    }
}

// Lets a std::array table go through the span version, so the array's size bounds the announced
// count.
template <class Record, size_t N>
void ReadPacked(WholeRecordReader& r, std::array<Record, N>& table, int32_t count, const char* name,
                Progress* progress) {
    ReadPacked(r, std::span<Record>(table), count, name, progress);
}

// Reads every entry of a fixed table, used or not, as the plain layout stores them all; there is
// no count to check.
template <class Record, size_t N>
void ReadWhole(WholeRecordReader& r, std::array<Record, N>& table) {
    for (Record& e : table) r.Rec(e);
}

// A compressed block into the compression buffer, decoded into the first entries of the table.
void ReadCompressed(WholeRecordReader& r, bool database, Codeplug& set, int32_t count, Reporter& reporter) {
    // The block is a 32-bit length followed by that many bytes, copied into the shared compression
    // buffer, whose Count tells the decoder how many bytes it holds.
    int32_t length = 0;
    r.I32(length);
    ContactCompressionBuffer& buffer = CompressionBuffer();
    r.Block(buffer.Bytes, length);
    buffer.Count = length;
    // A block that runs out early has said so; the records it had are kept.
    if (database)
        (void)Read_RX_Contact_Compression(set, count, reporter);
    else
        (void)Read_Contact_Compression(set, count, reporter);
}

// An old group list is read in its old record form and converted to the current GCall by
// Convert_Old_Record.
void ReadOldGroupList(WholeRecordReader& r, GCall& into) {
    OldGCall old;
    r.Rec(old);
    into = Convert_Old_Record(old);
}

// Reads every table whole, in the fixed order the plain layout stores them; this order is the file
// format, so moving a line would misread everything after it.
void ReadPlainLayout(WholeRecordReader& r, Codeplug& set) {
    ReadWhole(r, set.ChannelDadas);
    ReadWhole(r, set.Persons);
    ReadWhole(r, set.Zones);
    ReadWhole(r, set.Scans);
    ReadWhole(r, set.CBs);
    ReadWhole(r, set.Contacts);
    // The contact database is walked with a loop rather than ReadWhole, which accepts only a
    // std::array.
    for (ContactRecord& c : set.RX_Contacts) r.Rec(c);
    ReadWhole(r, set.LegacyList6);
    ReadWhole(r, set.LegacyList7);
    ReadWhole(r, set.LegacyList8);
    ReadWhole(r, set.SMSTable9);
    ReadWhole(r, set.SMSTable10);
    ReadWhole(r, set.SMSTable11);
    ReadWhole(r, set.PreSMSs);
    ReadWhole(r, set.FMDadas);
    ReadWhole(r, set.LegacyList14);
    // Each byte-array record goes through the reader's ArrayRecord rather than Rec.
    for (LegacyArrayRecord& a : set.LegacyArrayList) r.ArrayRecord(a);
    // Plain files always hold the old group-list form, whatever GroupCallS_Ext says.
    for (GCall& g : set.GCall_List) ReadOldGroupList(r, g);
    ReadWhole(r, set.AutoRepFreqs);
    ReadWhole(r, set.Tone2_Decodes);
    // After a plain-layout read, ContactOutSetEn is set to 1 whatever the settings record held.
    set.SettingsData.Option.ContactOutSetEn = 1;
}

// o refers to the option record ReadOwnLegacyFile has already filled from this file, so the
// compression, group-list and scan-priority flags below are the file's own.
void ReadPackedLayout(WholeRecordReader& r, Codeplug& set, Progress& progress, Reporter& reporter) {
    using namespace PackedList;
    const Option& o = set.SettingsData.Option;
    FileListCounts c{};
    progress.Init_Progress();
    // One 32-bit count per list, in FileListCounts order; each count also becomes a progress step,
    // so the bar's total is the sum of the records to read.
    for (int32_t& n : c) {
        r.I32(n);
        progress.Add_Progress_Step(n);
    }
    progress.Show_Progress(GetLangText(30600));

    ReadPacked(r, set.ChannelDadas, c[Channels], "Channels", &progress);
    ReadPacked(r, set.Persons, c[Persons], "Radio IDs", &progress);
    ReadPacked(r, set.Zones, c[Zones], "Zones", &progress);
    ReadPacked(r, set.Scans, c[Scans], "Scan lists", &progress);
    // Old packed files number priority channels one lower, so each value above 0 moves up: a
    // stored 4 becomes 5, and 0 is left as it is. Only the c[Scans] entries just read are touched.
    if (o.Scan_Pri_Current == 0) {
        for (int32_t i = 0; i < c[Scans]; ++i) {
            ScanSetting& s = set.Scans[i].ScanSetting;
            if (s.Scn_PriorityCH1 > 0) ++s.Scn_PriorityCH1;
            if (s.Scn_PriorityCH2 > 0) ++s.Scn_PriorityCH2;
        }
    }
    ReadPacked(r, set.CBs, c[CBs], "Call book", &progress);
    // A compressed block does not tick the progress bar; its count goes to the decoder instead.
    if (o.Contact_Compression == 1)
        ReadCompressed(r, false, set, c[Contacts], reporter);
    else
        ReadPacked(r, set.Contacts, c[Contacts], "Contacts", &progress);
    if (o.RX_Contact_Compression == 1)
        ReadCompressed(r, true, set, c[RxContacts], reporter);
    else
        ReadPacked(r, std::span<ContactRecord>(set.RX_Contacts.begin(), set.RX_Contacts.end()), c[RxContacts],
                   "Contact database", &progress);
    ReadPacked(r, set.LegacyList6, c[Legacy6], "44-byte list", &progress);
    ReadPacked(r, set.LegacyList7, c[Legacy7], "44-byte list", &progress);
    ReadPacked(r, set.LegacyList8, c[Legacy8], "44-byte list", &progress);
    ReadPacked(r, set.SMSTable9, c[Sms9], "Messages", &progress);
    ReadPacked(r, set.SMSTable10, c[Sms10], "Messages", &progress);
    ReadPacked(r, set.SMSTable11, c[Sms11], "Messages", &progress);
    ReadPacked(r, set.PreSMSs, c[PreSMSs], "Prefab messages", &progress);
    ReadPacked(r, set.FMDadas, c[FMDadas], "FM channels", &progress);
    ReadPacked(r, set.LegacyList14, c[Legacy14], "46-byte list", &progress);
    // The byte-array list has no count of its own: it holds one array per 46-byte record, read
    // after all of them.
    for (int32_t i = 0; i < c[Legacy14]; ++i) {
        r.ArrayRecord(set.LegacyArrayList[i]);
        progress.Next_Show_Progress_Index();
    }
    // With GroupCallS_Ext set, the group lists are in the current form and get ReadPacked's
    // checks; otherwise they are in the old form and are converted one record at a time.
    if (o.GroupCallS_Ext == 1) {
        ReadPacked(r, set.GCall_List, c[GCalls], "RX group lists", &progress);
    } else {
        // The old form is checked against the table size only, since its records are converted
        // rather than read as GCall.
        if (c[GCalls] < 0 || c[GCalls] > static_cast<int32_t>(set.GCall_List.size()))
            ThrowBadData(QStringLiteral("RX group lists: %1 records announced").arg(c[GCalls]));
        for (int32_t i = 0; i < c[GCalls]; ++i) {
            ReadOldGroupList(r, set.GCall_List[i]);
            progress.Next_Show_Progress_Index();
        }
    }
    // These tables and settings records follow the lists whole, with no counts.
    ReadWhole(r, set.EMG_Codes);
    ReadWhole(r, set.AutoRepFreqs);
    ReadWhole(r, set.Tone2_Decodes);
    r.Rec(set.Opt_ToneTip);
    r.Rec(set.GpsExampleText);
    r.Rec(set.Optional_Ex);

    // Files of before UncodeTones2 keep the decode tones in the older 6-character field.
    Tone5Data& t = set.SettingsData.Tone5Data;
    // An empty UncodeTones2 marks a file written before that field existed; UncodeTones2 then gets
    // the older text with a NUL character appended.
    if (t.UncodeTones2.Text().isEmpty()) {
        const QString older = t.UncodeTones_Reserved.Text();
        t.UncodeTones_Reserved = older;
        t.UncodeTones2 = older + QChar(u'\0');
    }
    // Runs only after every list sits in its first entries, and gets the counts read at the start.
    File_Optimization_Expand(set, c);
}

// Wraps a reason, together with the path, in the damaged-file text used by every failure message
// below.
QString Damaged(const QString& path, const QString& why) { return FileFailureText(GetLangText(99113), path, why); }

}   // namespace

// Fills the set in place from the file bytes; tables the file does not hold keep their values, and
// after a throw the set is left partly written.
void ReadOwnLegacyFile(const QByteArray& bytes, Codeplug& set, Progress& progress, Reporter& reporter) {
    // Texts in the records are decoded with the system ANSI code page.
    WholeRecordReader r(bytes, SystemAnsiCodePage());
    SettingsData& s = set.SettingsData;
    // The size alone decides the settings form: a file of exactly OldestHeadFileSize bytes is read
    // with the oldest settings record, and any other size with the current one.
    if (bytes.size() == OldestHeadFileSize) {
        // The oldest settings record: the head, 400 unused bytes, then the same six records.
        const Head h = ReadHead(r);
        s.Model = h.Model;
        s.Band = h.Band;
        s.Version = h.Version;
        // Skipping the 400 unused bytes of the oldest form leaves the reader at the same six
        // records the current form holds after its head.
        r.Skip(400);
        r.Rec(s.Tone5Data);
        r.Rec(s.DTMFData);
        r.Rec(s.Tone2Data);
        r.Rec(s.Option);
        r.Rec(s.Alert);
        r.Rec(s.OneKey);
    } else {
        r.Rec(s);
    }
    // The head is part of the settings record, so it is checked only once that record is read; a
    // nonzero result throws before any table is touched.
    if (CheckFileHead(s.Model.Raw(), s.Version.Raw()) != 0)
        ThrowBadData(QStringLiteral("The head names \"%1\" \"%2\"").arg(s.Model.Text(), s.Version.Text()));
    // The layout is chosen by the option record just read from this file. Only the packed layout
    // drives the progress bar, so EndShow_Progress runs on both its normal path and its throwing
    // path before the exception goes on.
    if (s.Option.File_Optimization == 1) {
        try {
            ReadPackedLayout(r, set, progress, reporter);
        } catch (...) {
            progress.EndShow_Progress();
            throw;
        }
        progress.EndShow_Progress();
    } else {
        ReadPlainLayout(r, set);
    }
}

// Returns which kind of file was read, or nothing after a message has been shown; scratch must
// already hold a set, since an own-model read dereferences it.
std::optional<OpenedFrom> ReadOldVerFile(const QString& path, std::unique_ptr<Codeplug>& scratch, Progress& progress,
                                         Reporter& reporter) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reporter.Message(Damaged(path, file.errorString()), MsgIcon::Exclamation);
        return std::nullopt;
    }
    // Files above 256 MiB are refused before anything is read, which bounds the whole-file read
    // below.
    if (file.size() > MaxLegacyFileBytes) {
        reporter.Message(
            Damaged(path, QStringLiteral("The file is %1 bytes long, more than any data file.").arg(file.size())),
            MsgIcon::Exclamation);
        return std::nullopt;
    }
    // The head first: a sibling's file is read by its importer, where it lies, and never here too.
    QByteArray bytes = file.read(14);
    try {
        WholeRecordReader headReader(bytes, SystemAnsiCodePage());
        const Head h = ReadHead(headReader);
        if (CheckFileHead(h.Model.Raw(), h.Version.Raw()) != 0) {
            file.close();
            const SiblingImporter& sibling = GetFilesHooks().legacySibling;
            // IsFileModel and Load must both be set and the model must answer 0, or the head is
            // refused with a message. A failing Load returns nothing, with no further message from
            // here.
            if (sibling.IsFileModel && sibling.IsFileModel(h.Model.Raw(), h.Version.Raw()) == 0 && sibling.Load) {
                if (!sibling.Load(path, scratch, reporter)) return std::nullopt;
                return OpenedFrom::OlderSiblingFile;
            }
            reporter.Message(Damaged(path, QStringLiteral("The file is not a data file of this program, nor of a model "
                                                          "whose files it can open.")),
                             MsgIcon::Exclamation);
            return std::nullopt;
        }
        // If seeking back fails, bytes keeps only its 14 head bytes, and the size check below
        // reports the file; a short readAll is caught the same way.
        if (file.seek(0)) bytes = file.readAll();
        if (bytes.size() != file.size()) {
            reporter.Message(Damaged(path, file.errorString()), MsgIcon::Exclamation);
            return std::nullopt;
        }
        file.close();
        *scratch = FileImage();
        ReadOwnLegacyFile(bytes, *scratch, progress, reporter);
    } catch (const std::exception& e) {
        qCWarning(tzFiles) << "open" << path << "failed:" << FailureText(e);
        reporter.Message(Damaged(path, QString::fromStdString(e.what())), MsgIcon::Exclamation);
        return std::nullopt;
    }
    return OpenedFrom::OlderOwnFile;
}
