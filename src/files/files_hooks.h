#pragma once
// What the data files need of the layers above them. The files layer links neither the windows nor
// the importers; they register here at start-up. Every hook is optional: an empty one does nothing
// (or, for a loader, counts as "not there").
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FileCursor;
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
    // The older sibling's whole-record files: reads the file at the path into `scratch` (which it
    // may replace with a fresh set); true on success.
    std::function<bool(const QString& path, std::unique_ptr<Codeplug>& scratch, Reporter& reporter)> Load;
    // Imports the container the open has read (its version text and payload) into the scratch set,
    // which starts as a copy of the working codeplug but for its contact database (the importer
    // fills that, from the working one for whatever the file does not carry); true on success.
    // `path` names the file in messages. The document then makes the set the file image and the
    // working codeplug. An importer has Load or Import.
    std::function<bool(const QString& path, const QString& version, FileCursor& payload, Codeplug& scratch,
                       Reporter& reporter)>
        Import = nullptr;
};

struct FilesHooks {
    // The importer of the older sibling's whole-record files (no container), asked with the head
    // of a whole-record file that is not of this model; IsFileData_Ver is not asked.
    SiblingImporter legacySibling;
    std::vector<SiblingImporter> siblings;
    // Drops what the radio memory image holds: an import that replaces the codeplug wholesale
    // leaves nothing in it that matches the tables.
    std::function<void()> ClearRadioImage;
};

FilesHooks& GetFilesHooks();
