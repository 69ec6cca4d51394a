#include "files/data_file_io.h"

#include "app/bands.h"
#include "app/job_warnings.h"
#include "app/lang_text.h"
#include "app/progress.h"
#include "app/text_helpers.h"
#include "files/compressed_contacts.h"
#include "files/data_file_container.h"
#include "files/file_versions.h"
#include "files/files_hooks.h"
#include "files/legacy_files.h"
#include "files/payload_frame.h"
#include "files/payload_io.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/list_checks.h"
#include "model/table_sets.h"
#include "files/files_log.h"
#include "platform/freed_memory.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"
#include "platform/worker_pool.h"

#include <QDir>
#include <QFileInfo>

#include <exception>
#include <memory>
#include <utility>

namespace {

QString DamagedText(const QString& detail = {}) {
    const QString text = GetLangText(99113);
    return detail.isEmpty() ? text : text + QStringLiteral("\n\n") + detail;
}

// A save stopped by a value that its field cannot hold: the record, the field and the value.
QString ValueOutOfRange(const QString& path, const FieldRangeError& e) {
    QString where = e.message();
    if (!e.value().isEmpty()) where += QStringLiteral(" = ") + e.value();
    return GetLangText(99170) + QStringLiteral("\n\n") + QDir::toNativeSeparators(path) + QLatin1Char('\n') + where;
}

// The payload of the last open, kept with its memory: the next open of the same size reads over it
// instead of getting and clearing fresh memory. A save gives it back when it is done.
FileCursor& PayloadBuffer() {
    static FileCursor payload;
    return payload;
}

// Lends the working contact database to the scratch set for the length of a save (the save only
// reads it), and gives it back however the save ends.
class LentContactDatabase {
public:
    LentContactDatabase(Codeplug& from, Codeplug& to) : from_(from), to_(to) { std::swap(from_.RX_Contacts, to_.RX_Contacts); }
    ~LentContactDatabase() { std::swap(from_.RX_Contacts, to_.RX_Contacts); }
    LentContactDatabase(const LentContactDatabase&) = delete;
    LentContactDatabase& operator=(const LentContactDatabase&) = delete;

private:
    Codeplug& from_;
    Codeplug& to_;
};

// The message and call rings are on or off: an opened file's other bits are dropped.
void RingsOnOff(Codeplug& set) {
    Option& o = set.SettingsData.Option;
    o.MsgRing = static_cast<int16_t>(o.MsgRing & 1);
    o.CallRing = static_cast<int16_t>(o.CallRing & 1);
}

void RefillLists() {
    if (auto& show = GetFilesHooks().ShowListByData) show();
}

bool LoadSibling(const DataFileHead& head, const QString& path, std::unique_ptr<Codeplug>& scratch, Reporter& reporter) {
    for (const SiblingImporter& importer : GetFilesHooks().siblings) {
        if (!importer.IsFileModel || importer.IsFileModel(head.FileHeadModel, head.FileHeadVersion) != 0) continue;
        if (importer.IsFileData_Ver && importer.IsFileData_Ver(head.FileDataVersion, reporter) != 0) return false;
        if (importer.Import) {
            // The import works on a copy; only a complete one becomes the codeplug. The file stays
            // new: Save asks for a name rather than write our format over the sibling's file.
            scratch->AssignExceptContactDatabase(Cur());
            if (!importer.Import(path, *scratch, reporter)) return false;
            // Before it becomes the image, so that the import counts as unchanged.
            GetFilesHooks().openNote = MemberDropsText(Check_List_Member(*scratch), *scratch);
            RingsOnOff(*scratch);
            ExchangeFileImage(scratch);
            SetCurAllData();
            RefillLists();
            NewFileFlag = true;
            GetFilesHooks().lastOpenImported = true;
        } else if (!importer.Load || !importer.Load(path, reporter)) {
            return false;
        }
        reporter.Message(QStringLiteral("Load File OK"));
        return true;
    }
    reporter.Message(DamagedText(QDir::toNativeSeparators(path) + QLatin1Char('\n') +
                             QStringLiteral("The file was written for another model (\"%1\"), which this program cannot open.")
                                 .arg(RTrimAtNul(head.FileHeadModel).trimmed())),
                     MsgIcon::Exclamation);
    return false;
}

}  // namespace

bool Open_Data_File(const QString& path, bool quiet, std::unique_ptr<Codeplug>& scratch, Progress& progress,
                    Reporter& reporter) {
    DataFileHead head;
    bool result = false;
    GetFilesHooks().lastOpenImported = false;
    GetFilesHooks().openNote.clear();
    switch (Check_Data_File_Head(path, head, reporter)) {
    case HeadOwnModel:
        result = Load_Data_File(path, 2, quiet, scratch, reporter);
        break;
    case HeadLegacy:
        if (QFileInfo(path).size() == 0) {
            reporter.Message(DamagedText(QDir::toNativeSeparators(path) + QLatin1Char('\n') +
                                         QStringLiteral("The file is empty.")),
                             MsgIcon::Exclamation);
            return false;
        }
        result = LoadOldVerFile(path, quiet, scratch, progress, reporter);
        break;
    case HeadOtherModel:
        result = LoadSibling(head, path, scratch, reporter);
        break;
    default:   // rejected; the head check has shown its message
        return false;
    }
    if (result) RingsOnOff(Cur());
    // Said even on a quiet open: the file holds something the codeplug no longer does.
    if (QString& note = GetFilesHooks().openNote; !note.isEmpty()) {
        if (result) reporter.Message(note, MsgIcon::Exclamation);
        note.clear();
    }
    return result;
}

bool Load_Data_File(const QString& path, int mode, bool quiet, std::unique_ptr<Codeplug>& scratch, Reporter& reporter) {
    try {
        QString version;
        FileCursor& payload = PayloadBuffer();
        QString reason;
        // Parse into a scratch copy of the file image: a damaged file must leave both sets as they
        // are. The parse writes every contact-database entry, so the database is not copied; a
        // complete parse becomes the file image by exchange. The copy is made while the file is
        // read (the scratch set is nobody's until a load or save takes it).
        WorkerGroup copy;
        copy.Run([&scratch] { scratch->AssignExceptContactDatabase(FileImage()); });
        if (!ReadDataFileContainer(path, version, payload, &reason)) {
            copy.WaitDropping();
            reporter.Message(DamagedText(reason), MsgIcon::Exclamation);
            return false;
        }
        copy.Wait();
        PayloadWalkContext walk = ProgramWalkContext();
        if (!Get_FileData_Ver(payload, version, *scratch, walk, reporter)) return false;
        ExchangeFileImage(scratch);
    } catch (const std::exception& e) {
        qCWarning(tzFiles) << "open" << path << "failed:" << FailureText(e);
        reporter.Message(DamagedText(QDir::toNativeSeparators(path) + QLatin1Char('\n') + QString::fromStdString(e.what())),
                         MsgIcon::Exclamation);
        return false;
    }
    if (mode != 2) return true;

    SetCurAllData();   // also the model name, band variant and band limits of the file
    // Lists from outside are tidied; what they lost is said once the open has succeeded.
    GetFilesHooks().openNote = MemberDropsText(Check_List_Member(Cur()), Cur());
    RefillLists();
    NewFileFlag = false;
    if (!quiet) reporter.Message(QStringLiteral("Load File OK"));
    return true;
}

bool LoadFileData(const QString& path, std::unique_ptr<Codeplug>& scratch, Reporter& reporter) {
    const bool loaded = Load_Data_File(path, 1, false, scratch, reporter);
    if (loaded) SetCurAllData();
    return loaded;
}

QString FileFailureText(const QString& text, const QString& path, const QString& why) {
    return text + QStringLiteral("\n\n") + QDir::toNativeSeparators(path) + QLatin1Char('\n') + why;
}

QString FileNotWrittenText(const QString& path, const QString& why) { return FileFailureText(GetLangText(99172), path, why); }

bool SaveFileData(const QString& path, Codeplug& scratch, Reporter& reporter) {
    // The compression's and the packers' buffers are freed by the time the save returns.
    const ReturnFreedMemoryAtExit giveBack;
    FileCursor& payload = PayloadBuffer();
    JobWarnings warnings;
    payload.warnings = &warnings;
    PayloadWalkContext walk = ProgramWalkContext();
    // The kept buffer outlives this call's collector. Its memory goes once the file is written: a
    // save's payload is tens of megabytes that nothing reads again.
    struct Detach {
        FileCursor& cursor;
        ~Detach() {
            cursor.warnings = nullptr;
            std::vector<uint8_t>().swap(cursor.FileDataBuffer);
            cursor.FileDataPos = 0;
        }
    } detach{payload};
    try {
        // The payload comes from a copy stamped as GetCurAllData stamps the working head; the packers
        // trim what they write in that copy, not in the working tables. They only read the contact
        // database, so the copy borrows the working one instead of copying it.
        Codeplug& copy = scratch;
        copy.AssignExceptContactDatabase(Cur());
        const LentContactDatabase lent(Cur(), copy);
        copy.SettingsData.Model = GetModelShowName(QStringLiteral("VE62402"));
        copy.SettingsData.Version = "V101";
        // The file image's database is compared with the written one while it is compressed, so
        // that the image is brought up to date afterwards without a second pass.
        if (FileImage().RX_Contacts.size() == copy.RX_Contacts.size()) walk.DatabaseImage = std::as_const(FileImage()).RX_Contacts.begin();
        Set_FileData(copy, payload, walk);
    } catch (const FieldRangeError& e) {
        // The file itself is fine: a value of the codeplug has no stored form. Say which one.
        qCWarning(tzFiles) << "save" << path << "stopped by a value without stored form:" << FailureText(e);
        warnings.Report(reporter);
        reporter.Message(ValueOutOfRange(path, e), MsgIcon::Exclamation);
        return false;
    } catch (const std::exception& e) {
        qCWarning(tzFiles) << "save" << path << "failed:" << FailureText(e);
        warnings.Report(reporter);
        reporter.Message(FileNotWrittenText(path, QString::fromStdString(e.what())), MsgIcon::Exclamation);
        return false;
    }
    payload.warnings = nullptr;
    warnings.Report(reporter);
    QString reason;
    if (!WriteDataFileContainer(path, FileVersion::CurrentText, payload, &reason)) {
        qCWarning(tzFiles) << "save" << path << "not written:" << reason;
        reporter.Message(GetLangText(99172) + QStringLiteral("\n\n") + reason, MsgIcon::Exclamation);
        return false;
    }
    // A few changed entries are copied into the image's database, so that the next edit need not
    // copy all of it. When none or most of them changed (a database imported, or imported again as
    // it was) the image shares the working one instead, and the database it held (100 MB) is given
    // back rather than kept for reuse.
    const auto differ = walk.DatabaseDiffer;
    const int64_t changed = differ ? differ->second - differ->first : 0;
    if (differ && changed > 0 && changed * 2 <= Cur().RX_Contacts.size())
        GetCurAllData(reporter, differ->first, differ->second);
    else
        GetCurAllData(reporter);
    ContactDatabase::ReleaseSpareBlocks();
    if (auto& caption = GetFilesHooks().RefreshCaption) caption(path);
    NewFileFlag = false;
    reporter.Message(QStringLiteral("Save File OK"));
    WarnContactTextReplacements(walk.ReplacedContactRecords, reporter);
    return true;
}

void NewFileData(Reporter& reporter) {
    InitData(reporter);
    RefillLists();
}
