/*
 * Brings the document's name, new-file flag and file image in line with how a whole new codeplug
 * arrived, then runs the caller's refresh. Only a JSON import returns text, naming the list
 * members dropped from the working codeplug.
 */
#include "session/codeplug_change.h"

#include "files/files_hooks.h"
#include "model/codeplug.h"
#include "model/list_checks.h"
#include "model/table_sets.h"

void RequestStartReset(Codeplug& set) { set.Optional_Ex.StartResetEn = 1; }

QString AfterWholeCodeplugChange(CodeplugChange change, const QString& fileName, Reporter& reporter,
                                 const std::function<void()>& refresh) {
    QString note;
    switch (change) {
    case CodeplugChange::RadioRead:
        CurrentFileName = QStringLiteral("new.rdt");
        NewFileFlag = true;
        // The file image takes the tables as read, so nothing shows as changed.
        GetCurAllData(reporter);
        break;
    case CodeplugChange::FileOpened:
        CurrentFileName = fileName;
        NewFileFlag = GetFilesHooks().lastOpenImported;   // a sibling's file is never saved over
        break;
    case CodeplugChange::CsvImport:
        break;
    case CodeplugChange::JsonImport:
        note = MemberDropsText(Check_List_Member(Cur()), Cur());
        break;
    }
    if (refresh) refresh();
    return note;
}
