#pragma once
// Reading and writing the codeplug as a data file. The jobs here fill or pack a scratch set and
// report; the document (src/session) takes a result: it makes the set the file image and the
// working codeplug, names itself and refills the window.
//
// Open: the head check decides the loader. An own-model file is read whole, its payload parsed into
// the scratch set given, which starts as a copy of the file image (fields the file lacks keep the
// image's values). A damaged, truncated or refused file shows its message and the result is not
// ok. The contact database is not copied into the scratch set: the parse writes every entry of it,
// and the document makes a complete parse the file image by exchange.
//
// Save: the payload is written from a copy of the working tables (the contact database, which the
// writer only reads, is lent to the copy rather than copied); the container goes to a
// temporary file beside the target that replaces it only when complete. A failed save leaves the
// old file as it was and never ends ok.
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class Progress;
class Reporter;
struct Codeplug;

// Every job below says what it has to say through the reporter, and asks its questions there. A
// file is parsed into the scratch set it is given; a save is packed in it. The program gives
// FilesScratchSet() and ProgramProgress().

// How an opened file's codeplug came: the document tidies and names it after its kind.
enum class OpenedFrom { OwnFile, OlderOwnFile, SiblingFile, OlderSiblingFile };

// What an open found: on success the scratch set holds the file's whole codeplug.
struct FileOpenResult {
    bool ok = false;
    OpenedFrom from = OpenedFrom::OwnFile;
};

// Reads the data file at the path (own model, older own layouts, or a sibling's through its
// importer) into `scratch`, which starts as a copy of the file image for our own files and of the
// working codeplug for a sibling's (fields a file lacks keep those values). The file is opened once.
// Never changes the working tables, the file image or the document: the open command hands the
// result to the document. Not ok after a message; the scratch set is then nobody's. An older
// whole-record file reports its reading to the progress.
[[nodiscard]] FileOpenResult ReadDataFile(const QString& path, std::unique_ptr<Codeplug>& scratch, Progress& progress,
                                          Reporter& reporter);

// Reads an own-model container at the path into `scratch` (a copy of the file image but for the
// contact database, which the parse writes whole). False, after a message, when the file cannot be
// read or parsed.
[[nodiscard]] bool ReadOwnDataFile(const QString& path, std::unique_ptr<Codeplug>& scratch, Reporter& reporter);

// The message and call rings are on or off: an opened file's other bits are dropped.
void RingsOnOff(Codeplug& set);

// What a save found out besides success: which contact-database entries of the image differ from
// those written, and how many contact records had texts replaced.
struct FileSaveResult {
    bool ok = false;
    std::optional<std::pair<int32_t, int32_t>> databaseDiffer;
    int32_t replacedContactRecords = 0;
};

// Saves the working codeplug to the path. Ok after the file was replaced; the file image and the
// document are the caller's to bring up to date, "Save File OK" its to say. Not ok after a message
// naming what failed: text 99170 with the record, field and value when a value has no stored form,
// else text 99172 with the file and the system's reason; both with the warning icon.
[[nodiscard]] FileSaveResult WriteDataFile(const QString& path, Codeplug& scratch, Reporter& reporter);
// Text 99172, the file and the system's reason: what a save or an export says when it could not
// write its file.
QString FileNotWrittenText(const QString& path, const QString& why);
// A failure's own text, then the file (native separators) and the system's reason under it.
QString FileFailureText(const QString& text, const QString& path, const QString& why);
