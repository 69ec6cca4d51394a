#include "import/siblings/tz5130/older_sibling_export.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/system_probes.h"
#include "files/compressed_contacts.h"
#include "files/data_file_io.h"
#include "files/files_log.h"
#include "model/codeplug.h"
#include "model/friends.h"
#include "model/table_sets.h"
#include "platform/reporter.h"

#include <QSaveFile>

#include <algorithm>
#include <exception>

namespace {

template <class Record, class Table>
std::vector<Record> InUse(const Table& table) {
    std::vector<Record> out;
    out.reserve(static_cast<size_t>(std::count_if(table.begin(), table.end(), [](const auto& r) { return r.Valid > 0; })));
    for (const auto& r : table)
        if (r.Valid > 0) out.push_back(r);
    return out;
}

// Lends the working contact database to the scratch set while the export reads it, and gives it
// back however the export ends.
class LentDatabase {
public:
    LentDatabase(Codeplug& from, Codeplug& to) : from_(from), to_(to) { std::swap(from_.RX_Contacts, to_.RX_Contacts); }
    ~LentDatabase() { std::swap(from_.RX_Contacts, to_.RX_Contacts); }
    LentDatabase(const LentDatabase&) = delete;
    LentDatabase& operator=(const LentDatabase&) = delete;

private:
    Codeplug& from_;
    Codeplug& to_;
};

}  // namespace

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
    s.Option.RX_Contact_Compression = s.Option.Contact_Compression;

    f->Counts = File_Optimization_Count(set);
    f->Channels = InUse<ChannelData>(set.ChannelDadas);
    f->Persons = InUse<Person>(set.Persons);
    f->Zones = InUse<Zone>(set.Zones);
    f->Scans = InUse<ScanList>(set.Scans);
    f->CBs = InUse<CB>(set.CBs);

    const auto stored = std::span<const ContactRecord>(set.RX_Contacts.begin(),
                                                       std::min<size_t>(Tz5130::RxContactsStored, set.RX_Contacts.size()));
    if (compressContacts) {
        SetContacts_Compression_List(set);
        const ContactCompressionBuffer& b = CompressionBuffer();
        f->ContactBlock.assign(b.Bytes.begin(), b.Bytes.begin() + b.Count);
        SetRXContacts_Compression_200000(set);
        f->RxContactBlock.assign(b.Bytes.begin(), b.Bytes.begin() + b.Count);
    } else {
        f->ContactTable = set.Contacts;
        f->RxContactTable = stored;
    }
    // A friend is named by where its record stands among the stored ones.
    int32_t position = 0;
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
    f->RepeaterRanges = {bands.BandRxMin[1], bands.BandRxMax[1], bands.BandRxMin[0], bands.BandRxMax[0]};
    f->APRS = set.APRS_Information;
    f->OptionalEx = set.Optional_Ex;
    return f;
}

QByteArray Tz5130FileBytes(Tz5130File& file) {
    WholeRecordWriter w(SystemAnsiCodePage());
    Tz5130Io<WholeRecordWriter> io(w);
    // The contact lists and the channels are nearly all of a large file.
    const int64_t plainContacts = file.ContactBlock.empty() ? file.Counts[PackedList::Contacts] : 0;
    const int64_t plainDatabase = file.RxContactBlock.empty() ? file.Counts[PackedList::RxContacts] : 0;
    w.Reserve(static_cast<qsizetype>(1024 * 1024 + file.ContactBlock.size() + file.RxContactBlock.size() +
                                     (plainContacts + plainDatabase) * io.SizeOf<ContactRecord>() +
                                     file.Channels.size() * io.SizeOf<ChannelData>()));
    WalkTz5130Settings(io, file.Settings, false);
    WalkTz5130CountLayout(io, file);
    return w.Bytes();
}

void ExportOldModelFile(const QString& path, Codeplug& scratch, Reporter& reporter) {
    reporter.Message(GetLangText(302536));
    const auto fail = [&](const QString& why) {
        qCWarning(tzFiles) << "export" << path << "failed:" << why;
        reporter.Message(FileNotWrittenText(path, why), MsgIcon::Exclamation);
    };
    QByteArray bytes;
    try {
        // The contact database is only read, so it is lent.
        scratch.AssignExceptContactDatabase(Cur());
        const LentDatabase lent(Cur(), scratch);
        std::unique_ptr<Tz5130File> file = BuildTz5130File(scratch, Program().Edition == QStringLiteral("Soft_English"));
        bytes = Tz5130FileBytes(*file);
    } catch (const std::exception& e) {
        fail(QString::fromStdString(e.what()));
        return;
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        const QString why = out.errorString();
        out.cancelWriting();
        fail(why);
        return;
    }
    reporter.Message(QStringLiteral("Export File OK"));
}
