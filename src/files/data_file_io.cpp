#include "files/data_file_io.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "files/compressed_contacts.h"
#include "files/data_file_container.h"
#include "files/file_versions.h"
#include "files/files_hooks.h"
#include "files/payload_frame.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/list_checks.h"
#include "model/table_sets.h"
#include "platform/messages.h"
#include "platform/tz_error.h"

#include <QDir>

#include <exception>
#include <memory>

namespace {

QString Damaged(const QString& detail = {}) {
    const QString text = GetLangText(99113);
    return detail.isEmpty() ? text : text + QStringLiteral("\n\n") + detail;
}

// The set a file is parsed into and a save is packed from. It is the data files' own, so that a
// save or open never disturbs the CSV import's staging tables.
Codeplug& ScratchSet() {
    static std::unique_ptr<Codeplug> set = Codeplug::Create();
    return *set;
}

void RefillLists() {
    if (auto& show = GetFilesHooks().ShowListByData) show();
}

bool LoadSibling(const DataFileHead& head, const QString& path) {
    for (const SiblingImporter& importer : GetFilesHooks().siblings) {
        if (!importer.IsFileModel || importer.IsFileModel(head.FileHeadModel, head.FileHeadVersion) != 0) continue;
        if (importer.IsFileData_Ver && importer.IsFileData_Ver() != 0) return false;
        if (!importer.Load || !importer.Load(path)) return false;
        MsgBox(QStringLiteral("Load File OK"));
        return true;
    }
    MsgBox(Damaged());
    return false;
}

// The caption of the main window for the current file.
QString FileCaption() {
    return QStringLiteral("TZ6240II[%1:%2][%3:%4]")
        .arg(ModelName, BandText, GetLangText(2012), QDir::toNativeSeparators(CurrentFileName));
}

}  // namespace

bool Open_Data_File(bool quiet) {
    DataFileHead head;
    bool result = false;
    switch (Check_Data_File_Head(CurrentFileName, head)) {
    case HeadOwnModel:
        result = Load_Data_File(CurrentFileName, 2, quiet);
        break;
    case HeadLegacy:
        // PLACEHOLDER(older own-model files): until their loader registers, such a file is one this
        // program cannot open.
        if (auto& legacy = GetFilesHooks().LoadOldVerFile)
            result = legacy(quiet);
        else
            MsgBox(Damaged());
        break;
    case HeadOtherModel:
        result = LoadSibling(head, CurrentFileName);
        break;
    default:   // rejected; the head check has shown its message
        return false;
    }
    if (result) {
        Option& o = Cur().SettingsData.Option;
        o.MsgRing = static_cast<int16_t>(o.MsgRing & 1);
        o.CallRing = static_cast<int16_t>(o.CallRing & 1);
    }
    return result;
}

bool Load_Data_File(const QString& path, int mode, bool quiet) {
    try {
        QString version;
        FileCursor payload;
        QString reason;
        if (!ReadDataFileContainer(path, version, payload, &reason)) {
            MsgBox(Damaged(reason));
            return false;
        }
        // Parse into a scratch copy of the file image: a damaged file must leave both sets as they are.
        Codeplug& scratch = ScratchSet();
        scratch = FileImage();
        if (!Get_FileData_Ver(payload, version, scratch)) return false;
        FileImage() = scratch;
    } catch (const std::exception& e) {
        MsgBox(Damaged(QDir::toNativeSeparators(path) + QLatin1Char('\n') + QString::fromStdString(e.what())));
        return false;
    }
    if (mode != 2) return true;

    SetCurAllData();   // also the model name, band variant and band limits of the file
    Check_List_Member(Cur());   // zones and scan lists from outside lose duplicate members and gaps
    RefillLists();
    NewFileFlag = false;
    if (!quiet) MsgBox(QStringLiteral("Load File OK"));
    return true;
}

bool LoadFileData(const QString& path) {
    const bool loaded = Load_Data_File(path, 1, false);
    if (loaded) SetCurAllData();
    return loaded;
}

bool SaveFileData() {
    const QString path = CurrentFileName;
    FileCursor payload;
    try {
        // The payload comes from a copy stamped as GetCurAllData stamps the working head; the packers
        // trim what they write in that copy, not in the working tables.
        Codeplug& copy = ScratchSet();
        copy = Cur();
        copy.SettingsData.Model = GetModelShowName(QStringLiteral("VE62402"));
        copy.SettingsData.Version = "V101";
        copy.SettingsData.Band = BandCode;
        Set_FileData(copy, payload);
    } catch (const std::exception& e) {
        MsgBox(Damaged(QDir::toNativeSeparators(path) + QLatin1Char('\n') + QString::fromStdString(e.what())));
        return false;
    }
    QString reason;
    if (!WriteDataFileContainer(path, FileVersion::CurrentText, payload, &reason)) {
        MsgBox(Damaged(reason));
        return false;
    }
    GetCurAllData();
    if (auto& caption = GetFilesHooks().SetCaption) caption(FileCaption());
    NewFileFlag = false;
    MsgBox(QStringLiteral("Save File OK"));
    WarnContactTextReplacements();
    return true;
}

void NewFileData() {
    InitData();
    RefillLists();
}
