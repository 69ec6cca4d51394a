#include "import/siblings/versioned_import.h"

#include "app/bands.h"
#include "app/job_warnings.h"
#include "app/lang_text.h"
#include "files/data_file_container.h"
#include "files/data_file_io.h"
#include "files/files_hooks.h"
#include "import/siblings/siblings_log.h"
#include "import/standard/standard_import.h"
#include "model/codeplug.h"
#include "model/field_limits.h"
#include "model/table_sets.h"
#include "platform/freed_memory.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"
#include "platform/worker_pool.h"

#include <QStringList>

#include <algorithm>
#include <exception>

namespace Sibling {

int16_t ModelCheck(const TableFamily& family, const QString& model, const QString& version) {
    return FamilyModelCheck(family.family(), model, version);
}

int16_t VersionCheck(const TableFamily& family, const QString& version, QString& refusal) {
    return family.versionCheck ? family.versionCheck(version, refusal)
                               : FamilyVersionCheck(family.family(), version, refusal);
}

int16_t ShownVersionCheck(const TableFamily& family, const QString& version, Reporter& reporter) {
    QString refusal;
    const int16_t r = VersionCheck(family, version, refusal);
    if (r == 3) reporter.Message(refusal);
    return r;
}

bool ParseVersionedPayload(const TableFamily& family, FileCursor& payload, const QString& version, Records& records,
                           Reporter& reporter) {
    JobWarnings warnings;
    payload.warnings = &warnings;
    bool ok = true;
    try {
        records.Clear();
        ReadPayload(payload, VersionNumber(version), family.steps(), family.resets(), records);
        if (family.afterRead) family.afterRead(records);
    } catch (const std::exception& e) {
        qCWarning(tzSiblings) << family.family().Family << "payload:" << FailureText(e);
        ok = false;
    }
    payload.warnings = nullptr;
    warnings.Report(reporter);
    if (!ok) reporter.Message(QStringLiteral("Get_FileData_Ver_Error"), MsgIcon::Exclamation);
    return ok;
}

void WriteVersionedStandard(const TableFamily& family, const Records& records, StandardTree& tree) {
    if (family.nodes)
        WriteStandard(records, family.family(), family.nodes(), tree);
    else
        family.toStandard(records, tree);
}

namespace {

// The scratch set's contact database, held apart while the import runs: the parse fills it, the
// conversion finds the set without one (no tree of a family names its entries, so nothing of it is
// written twice), and it goes back however the import ends. Its entries are the set's own memory,
// written over rather than made afresh.
class DatabaseApart {
public:
    DatabaseApart(Codeplug& scratch, int32_t size) : scratch_(scratch) {
        std::swap(database_, scratch_.RX_Contacts);
        if (database_.size() != size) database_.Resize(size);
    }
    ~DatabaseApart() { Return(); }
    DatabaseApart(const DatabaseApart&) = delete;
    DatabaseApart& operator=(const DatabaseApart&) = delete;
    // Every entry, for an import that writes each one: a fill of the entries still pending is
    // dropped rather than done.
    std::span<ContactRecord> Entries() { return {database_.Overwrite(), static_cast<size_t>(database_.size())}; }
    void FillLater(std::unique_ptr<ContactDatabase::Filler> filler) { database_.FillLater(std::move(filler)); }
    void Return() {
        if (!returned_) std::swap(database_, scratch_.RX_Contacts);
        returned_ = true;
    }

private:
    Codeplug& scratch_;
    ContactDatabase database_;
    bool returned_ = false;
};

// Contacts of the list whose ID our data file cannot hold are named and left out (their entries
// freed), so that what opened can be saved.
void LeaveOutUnstorableContacts(Codeplug& scratch, Reporter& reporter) {
    const FieldLimit& range = LimitOf(NumberField::ContactId);
    QStringList named;
    for (size_t i = 0; i < scratch.Contacts.size(); ++i) {
        ContactRecord& c = scratch.Contacts[i];
        if (c.Valid <= 0 || (c.Code >= range.min && c.Code <= range.max)) continue;
        named << QStringLiteral("%1 %2: %3 = %4")
                     .arg(QLatin1String(range.record))
                     .arg(c.ID)
                     .arg(QLatin1String(range.name))
                     .arg(c.Code);
        c.Valid = 0;
        c.Code = static_cast<int32_t>(i + 1);
    }
    if (named.isEmpty()) return;
    const QString head =
        GetLangText(99173).arg(named.size()).arg(static_cast<qint64>(range.min)).arg(static_cast<qint64>(range.max));
    reporter.Message(head + QStringLiteral("\n\n") + named.join(QLatin1Char('\n')), MsgIcon::Exclamation);
}

// Entries freed on other cores, in as many parts as there are: a core alone is bound by its
// memory bandwidth.
void FreeInParts(WorkerGroup& group, std::span<ContactRecord> entries) {
    const size_t parts = std::clamp<size_t>(WorkerCount(), 1, 2);
    for (size_t k = 0; k < parts; ++k) {
        const size_t from = entries.size() * k / parts, to = entries.size() * (k + 1) / parts;
        group.Run([part = entries.subspan(from, to - from)] { FreeContacts(part); });
    }
}

}   // namespace

bool ImportVersionedFile(const TableFamily& family, const QString& path, const QString& version, FileCursor& payload,
                         Codeplug& scratch, Reporter& reporter) {
    // The records are many small texts besides their tables: once they are gone, their pages go back
    // to the system. Made first, so it runs after the records are gone.
    const ReturnFreedMemoryAtExit release;
    const char* name = family.family().Family;
    const int32_t size = Cur().RX_Contacts.size();
    DatabaseApart database(scratch, size);
    Records records(family.tables(), family.family().ContactDatabaseSize);
    // The file's records straight into the database, as far as the family's records reach and it
    // takes them over; the entries past the last one written are freed while the records become the
    // codeplug (the parse may want the other core for the database itself).
    const std::span<ContactRecord> entries = database.Entries();
    size_t reach = std::min<size_t>(entries.size(), static_cast<size_t>(std::max(records.Database.Entries(), 0)));
    if (family.databaseKept > 0) reach = std::min(reach, static_cast<size_t>(family.databaseKept));
    records.Database.Into(entries.first(reach), false, true);
    if (!ParseVersionedPayload(family, payload, version, records, reporter)) return false;
    WorkerGroup rest;
    if (records.Database.Paged())
        database.FillLater(records.Database.TakePages(std::move(payload.FileDataBuffer)));
    else
        FreeInParts(rest, entries.subspan(static_cast<size_t>(records.Database.Filled())));
    payload = FileCursor();
    try {
        StandardTree tree;
        WriteVersionedStandard(family, records, tree);
        if (family.warnAboveIndex >= 0 && records.Database.LastIndex() > family.warnAboveIndex)
            reporter.Message(GetLangText(302536));
        scratch.SettingsData.Model = QStringLiteral("TZ6240II");
        scratch.SettingsData.Version = "V101";
        TZ6240_Data_From_Standard(tree, StandardOwnModel, scratch, family.scanMembers);
        tree.Release();
        rest.Wait();
        database.Return();
        LeaveOutUnstorableContacts(scratch, reporter);
        if (family.finish) family.finish(records, scratch, reporter);
    } catch (const std::exception& e) {
        qCWarning(tzSiblings) << name << "import of" << path << "failed:" << FailureText(e);
        reporter.Message(FileFailureText(GetLangText(99113), path, QString::fromStdString(e.what())),
                         MsgIcon::Exclamation);
        return false;
    }
    return true;
}

SiblingImporter ImporterOf(const TableFamily& family) {
    SiblingImporter importer;
    importer.family = QString::fromLatin1(family.family().Family);
    importer.IsFileModel = [&family](const QString& model, const QString& version) {
        return ModelCheck(family, model, version);
    };
    importer.IsFileData_Ver = [&family](const QString& version, Reporter& reporter) {
        return ShownVersionCheck(family, version, reporter);
    };
    importer.Import = [&family](const QString& path, const QString& version, FileCursor& payload, Codeplug& scratch,
                                Reporter& reporter) {
        return ImportVersionedFile(family, path, version, payload, scratch, reporter);
    };
    return importer;
}

void TakeKnownBand(const Records& records, Codeplug& scratch, Reporter&) {
    const Table& head = records["Head"];
    const auto band = static_cast<int16_t>(head.At(0, head.Field("Band")).I);
    if (!GetBandLimitText(band).isEmpty()) scratch.SettingsData.Band = band;
}

}   // namespace Sibling
