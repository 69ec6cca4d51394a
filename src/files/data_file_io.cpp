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
#include "model/table_sets.h"
#include "files/files_log.h"
#include "platform/freed_memory.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"
#include "platform/worker_pool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <memory>
#include <optional>
#include <span>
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
    return FileFailureText(GetLangText(99170), path, where);
}

// The payload buffer of opens and saves. An open hands it over to the contact database whose pages
// are decoded from it; the memory comes back for a later open once no database needs it, so that
// an open reads over memory it had before instead of getting and clearing fresh memory. A save
// gives its buffer back when it is done.
FileCursor& PayloadBuffer() {
    static FileCursor payload = [] {
        FileCursor kept;
        kept.kept = true;
        return kept;
    }();
    TakeSparePayload(payload.FileDataBuffer);
    return payload;
}

// Lends the working contact database to the scratch set for the length of a save (the save only
// reads it), and gives it back however the save ends.
class LentContactDatabase {
public:
    LentContactDatabase(Codeplug& from, Codeplug& to) : from_(from), to_(to) {
        std::swap(from_.RX_Contacts, to_.RX_Contacts);
    }
    ~LentContactDatabase() { std::swap(from_.RX_Contacts, to_.RX_Contacts); }
    LentContactDatabase(const LentContactDatabase&) = delete;
    LentContactDatabase& operator=(const LentContactDatabase&) = delete;

private:
    Codeplug& from_;
    Codeplug& to_;
};

}   // namespace

void RingsOnOff(Codeplug& set) {
    Option& o = set.SettingsData.Option;
    o.MsgRing = static_cast<int16_t>(o.MsgRing & 1);
    o.CallRing = static_cast<int16_t>(o.CallRing & 1);
}

namespace {

// The head check left the file open: the importer's container comes from the same handle.
bool ReadSibling(const DataFileHead& head, QFile& file, std::unique_ptr<Codeplug>& scratch, Reporter& reporter) {
    const QString path = file.fileName();
    for (const SiblingImporter& importer : GetFilesHooks().siblings) {
        if (!importer.IsFileModel || importer.IsFileModel(head.FileHeadModel, head.FileHeadVersion) != 0) continue;
        if (importer.IsFileData_Ver && importer.IsFileData_Ver(head.FileDataVersion, reporter) != 0) return false;
        if (!importer.Import) return false;
        FileCursor payload;
        QString version;
        QString reason;
        // The import works on a copy of the codeplug; only a complete one becomes the codeplug. The
        // copy is made while the file is read.
        WorkerGroup copy;
        copy.Run([&scratch] { scratch->AssignExceptContactDatabase(Cur()); });
        if (!ReadDataFileContainer(file, version, payload, &reason)) {
            copy.WaitDropping();
            reporter.Message(DamagedText(reason), MsgIcon::Exclamation);
            return false;
        }
        file.close();
        copy.Wait();
        return importer.Import(path, version, payload, *scratch, reporter);
    }
    reporter.Message(
        FileFailureText(
            GetLangText(99113), path,
            QStringLiteral("The file was written for another model (\"%1\"), which this program cannot open.")
                .arg(RTrimAtNul(head.FileHeadModel).trimmed())),
        MsgIcon::Exclamation);
    return false;
}

}   // namespace

FileOpenResult ReadDataFile(const QString& path, std::unique_ptr<Codeplug>& scratch, Progress& progress,
                            Reporter& reporter) {
    DataFileHead head;
    FileOpenResult result;
    QFile file(path);
    switch (Check_Data_File_Head(file, head, reporter)) {
    case HeadOwnModel:
        file.close();
        result.ok = ReadOwnDataFile(path, scratch, reporter);
        result.from = OpenedFrom::OwnFile;
        break;
    case HeadLegacy: {
        file.close();
        if (QFileInfo(path).size() == 0) {
            reporter.Message(FileFailureText(GetLangText(99113), path, QStringLiteral("The file is empty.")),
                             MsgIcon::Exclamation);
            return result;
        }
        const std::optional<OpenedFrom> from = ReadOldVerFile(path, scratch, progress, reporter);
        result.ok = from.has_value();
        if (from) result.from = *from;
        break;
    }
    case HeadOtherModel:
        result.ok = ReadSibling(head, file, scratch, reporter);
        result.from = OpenedFrom::SiblingFile;
        break;
    default:   // rejected; the head check has shown its message
        break;
    }
    return result;
}

bool ReadOwnDataFile(const QString& path, std::unique_ptr<Codeplug>& scratch, Reporter& reporter) {
    try {
        QString version;
        // The scratch set's database is written anew by the read: the pages it still had to decode
        // go now, and with them the payload they were read from, which this read can take.
        (void)scratch->RX_Contacts.Overwrite();
        FileCursor& payload = PayloadBuffer();
        // However the read ends, a database read from the payload takes it along.
        struct HandOver {
            FileCursor& payload;
            ~HandOver() { HandOverOpenedPayload(payload.FileDataBuffer); }
        } const handOver{payload};
        QString reason;
        // Parse into a scratch copy of the file image: a damaged file must leave both sets as they
        // are. The parse writes every contact-database entry, so the database is not copied. The
        // copy is made while the file is read (the scratch set is nobody's until a load or save
        // takes it).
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
        // The database's list as read is what a save of it unchanged writes (checked then).
        KeepOpenedContactList(scratch->RX_Contacts);
        return true;
    } catch (const std::exception& e) {
        qCWarning(tzFiles) << "open" << path << "failed:" << FailureText(e);
        reporter.Message(FileFailureText(GetLangText(99113), path, QString::fromStdString(e.what())),
                         MsgIcon::Exclamation);
        return false;
    }
}

QString FileFailureText(const QString& text, const QString& path, const QString& why) {
    return text + QStringLiteral("\n\n") + QDir::toNativeSeparators(path) + QLatin1Char('\n') + why;
}

QString FileNotWrittenText(const QString& path, const QString& why) {
    return FileFailureText(GetLangText(99172), path, why);
}

FileSaveResult WriteDataFile(const QString& path, Codeplug& scratch, Reporter& reporter) {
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
            ReleaseSparePayload();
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
        // that the image is brought up to date afterwards without a second pass. One that shares
        // the entries is the same without a look (and need not have them decoded).
        const bool same = FileImage().RX_Contacts.SharesEntries(copy.RX_Contacts);
        if (!same && FileImage().RX_Contacts.size() == copy.RX_Contacts.size())
            walk.DatabaseImage = std::as_const(FileImage()).RX_Contacts.begin();
        // The database's list (tens of megabytes) is written to the file from where it is kept.
        walk.DatabaseListApart = true;
        Set_FileData(copy, payload, walk);
        if (same) walk.DatabaseDiffer.emplace(0, 0);
    } catch (const FieldRangeError& e) {
        // The file itself is fine: a value of the codeplug has no stored form. Say which one.
        qCWarning(tzFiles) << "save" << path << "stopped by a value without stored form:" << FailureText(e);
        warnings.Report(reporter);
        reporter.Message(ValueOutOfRange(path, e), MsgIcon::Exclamation);
        return {};
    } catch (const std::exception& e) {
        qCWarning(tzFiles) << "save" << path << "failed:" << FailureText(e);
        warnings.Report(reporter);
        reporter.Message(FileNotWrittenText(path, QString::fromStdString(e.what())), MsgIcon::Exclamation);
        return {};
    }
    payload.warnings = nullptr;
    warnings.Report(reporter);
    QString reason;
    const std::span<const uint8_t> list = walk.DatabaseList ? walk.DatabaseList.bytes : std::span<const uint8_t>();
    if (!WriteDataFileContainer(path, FileVersion::CurrentText, payload, &reason, list, walk.DatabaseListAt)) {
        qCWarning(tzFiles) << "save" << path << "not written:" << reason;
        reporter.Message(GetLangText(99172) + QStringLiteral("\n\n") + reason, MsgIcon::Exclamation);
        return {};
    }
    return {true, walk.DatabaseDiffer, walk.ReplacedContactRecords};
}
