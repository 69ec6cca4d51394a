#include "session/document.h"

#include "files/compressed_contacts.h"
#include "files/data_file_io.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/list_checks.h"
#include "model/table_sets.h"
#include "platform/reporter.h"

#include <utility>

void RequestStartReset(Codeplug& set) { set.Optional_Ex.StartResetEn = 1; }

void Document::Reset(const QString& name, bool newFile) {
    name_ = name;
    newFile_ = newFile;
}

void Document::Refill() const {
    if (signals_.refill) signals_.refill();
}

void Document::Caption() const {
    if (signals_.caption) signals_.caption();
}

void Document::New(Reporter& reporter) {
    Reset();
    InitData(reporter);
    Refill();
}

bool Document::Open(const QString& path, bool quiet, std::unique_ptr<Codeplug>& scratch, Progress& progress,
                    Reporter& reporter, const QString& saveName) {
    const FileOpenResult result = ReadDataFile(path, scratch, progress, reporter);
    if (!result.ok) return false;
    const bool sibling = result.from == OpenedFrom::SiblingFile || result.from == OpenedFrom::OlderSiblingFile;
    QString note;
    if (sibling) {
        // Tidied before it becomes the image, so that the import counts as unchanged.
        note = MemberDropsText(Check_List_Member(*scratch), *scratch);
        if (result.from == OpenedFrom::SiblingFile) RingsOnOff(*scratch);
    }
    ExchangeFileImage(scratch);
    SetCurAllData();   // also the model name, band variant and band limits of the file
    // Our own file's lists are tidied in the working tables: what they lost shows as a change.
    if (!sibling) note = MemberDropsText(Check_List_Member(Cur()), Cur());
    RingsOnOff(Cur());
    // A sibling's file is never saved over: Save asks for a name.
    name_ = saveName.isEmpty() ? path : saveName;
    newFile_ = sibling;
    Refill();
    Caption();
    if (!quiet || result.from == OpenedFrom::SiblingFile) reporter.Message(QStringLiteral("Load File OK"));
    // Said even on a quiet open: the file holds something the codeplug no longer does.
    if (!note.isEmpty()) reporter.Message(note, MsgIcon::Exclamation);
    return true;
}

bool Document::Save(const QString& path, Codeplug& scratch, Reporter& reporter) {
    const FileSaveResult result = WriteDataFile(path, scratch, reporter);
    if (!result.ok) return false;
    // A few changed entries are copied into the image's database, so that the next edit need not
    // copy all of it. When none or most of them changed (a database imported, or imported again as
    // it was) the image shares the working one instead, and the database it held (100 MB) is given
    // back rather than kept for reuse.
    const auto& differ = result.databaseDiffer;
    const int64_t changed = differ ? differ->second - differ->first : 0;
    if (differ && changed > 0 && changed * 2 <= Cur().RX_Contacts.size())
        GetCurAllData(reporter, differ->first, differ->second);
    else
        GetCurAllData(reporter);
    ContactDatabase::ReleaseSpareBlocks();
    // The CSV import's tables, kept so that imports one after the other do not clear fresh pages.
    ReleaseStaging();
    name_ = path;
    newFile_ = false;
    Caption();
    reporter.Message(QStringLiteral("Save File OK"));
    WarnContactTextReplacements(result.replacedContactRecords, reporter);
    return true;
}

void Document::Take(Codeplug& set, bool withDatabase) {
    Cur().AssignExceptContactDatabase(set);
    if (!withDatabase) return;
    std::swap(Cur().RX_Contacts, set.RX_Contacts);
    // The former entries are no one's now but the file image's: the set must not keep 100 MB of
    // them for the rest of the run.
    set.RX_Contacts = ContactDatabase(set.RX_Contacts.size());
}

void Document::RadioRead(Codeplug& read, bool withDatabase, Reporter& reporter, const std::function<void()>& show) {
    Take(read, withDatabase);
    // The image takes the tables as read, so that they count as unchanged.
    Reset();
    GetCurAllData(reporter);
    if (show) show();
}

// The image stays: the import shows as a change.
void Document::CsvImported(Codeplug& imported, bool withDatabase, const std::function<void()>& show) {
    Take(imported, withDatabase);
    if (show) show();
}

void Document::CopyWorkingInto(Codeplug& scratch) {
    scratch.AssignExceptContactDatabase(Cur());
    scratch.RX_Contacts = Cur().RX_Contacts;
}

QString Document::JsonImported(Codeplug& scratch) {
    const QString note = MemberDropsText(Check_List_Member(scratch), scratch);
    Take(scratch, true);
    return note;
}

Document& OpenDocument() {
    static Document document;
    return document;
}
