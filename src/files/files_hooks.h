#pragma once
// What the data files need of the layers above them. The files layer links neither the windows nor
// the importers; they register here at start-up. Every hook is optional: an empty one does nothing
// (or, for a loader, counts as "not there").
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class Reporter;
struct Codeplug;

// An importer of a sibling model's data files. Asked in the order of registration with the head's
// Model and Version texts as stored; the first whose IsFileModel gives 0 takes the file.
struct SiblingImporter {
    QString family;
    std::function<int16_t(const QString& model, const QString& version)> IsFileModel;
    // 0 when the file's version (the container's version text) is one the importer reads;
    // otherwise it has shown its message.
    std::function<int16_t(const QString& version, Reporter& reporter)> IsFileData_Ver;
    // Loads the file at the path into the working tables; true on success.
    std::function<bool(const QString& path, Reporter& reporter)> Load;
    // Imports the file at the path into the scratch set, which starts as a copy of the working
    // codeplug but for its contact database (the importer fills that, from the working one for
    // whatever the file does not carry); true on success. The open command then makes the set
    // the file image and the working codeplug; on failure it changes nothing. An importer has
    // Load or Import.
    std::function<bool(const QString& path, Codeplug& scratch, Reporter& reporter)> Import = nullptr;
};

struct FilesHooks {
    // The main window refills every list and its caption (a whole new codeplug is in the tables).
    std::function<void()> ShowListByData;
    // After a save (or an open at start-up): the main window names its document after the file and
    // shows its caption again.
    std::function<void(const QString& path)> RefreshCaption;
    // The importer of the older sibling's whole-record files (no container), asked with the head
    // of a whole-record file that is not of this model. Its Load fills the file image and the
    // working tables; IsFileData_Ver is not asked.
    SiblingImporter legacySibling;
    std::vector<SiblingImporter> siblings;
    // Drops what the radio memory image holds: an import that replaces the codeplug wholesale
    // leaves nothing in it that matches the tables.
    std::function<void()> ClearRadioImage;
    // Set by the open command: true when the file it opened last was imported from a sibling
    // model's data file. Such a codeplug has no file of ours yet, so Save asks for a name.
    bool lastOpenImported = false;
    // What a loader has to say once the open has succeeded (list members it dropped); the open
    // command shows it after the loader's own messages and clears it.
    QString openNote;
};

FilesHooks& GetFilesHooks();
