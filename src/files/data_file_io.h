#pragma once
// Opening and saving the codeplug as a data file, File > New, and the change detection's partner:
// the file image (FileImage()) always holds the state last loaded, saved, read or made new.
//
// Open: the head check decides the loader. An own-model file is read whole, its payload parsed into
// the scratch set given, which starts as a copy of the file image (fields the file lacks keep the
// image's values), and only a complete parse replaces the file image and then the working tables.
// A damaged, truncated or refused file shows its message and changes nothing: neither the working
// tables nor the file image. The contact database is not copied into the scratch set: the parse
// writes every entry of it, and a complete parse becomes the file image by exchange.
//
// Save: the payload is written from a copy of the working tables (the contact database, which the
// writer only reads, is lent to the copy rather than copied); the container goes to a
// temporary file beside the target that replaces it only when complete. The file image takes the
// working tables only after that, so a failed save leaves the codeplug "changed" and the old file
// as it was, and never shows "Save File OK".
#include <QString>

#include <memory>

class Progress;
class Reporter;
struct Codeplug;

// Every job below says what it has to say through the reporter, and asks its questions there. A
// file is parsed into the scratch set it is given, which becomes the file image by exchange when
// the parse is complete and hands back the former image; a save is packed in it. The program gives
// FilesScratchSet() and ProgramProgress().

// Loads the file at the path into the working tables and refreshes the main window. quiet leaves
// out the own-model success message "Load File OK". On success NewFileFlag is false and the alert
// ring settings MsgRing and CallRing hold only their lowest bit. The document's name is the
// caller's to set. An older whole-record file reports its reading to the progress.
[[nodiscard]] bool Open_Data_File(const QString& path, bool quiet, std::unique_ptr<Codeplug>& scratch, Progress& progress,
                                  Reporter& reporter);

// Reads an own-model container at the path into the file image. mode 2 also makes it the working
// codeplug (band, member clean-up, lists refilled, NewFileFlag cleared, "Load File OK" unless
// quiet); mode 1 leaves that to the caller. False, after a message, when the file cannot be read or
// parsed; nothing has changed then but the scratch set.
[[nodiscard]] bool Load_Data_File(const QString& path, int mode, bool quiet, std::unique_ptr<Codeplug>& scratch,
                                  Reporter& reporter);

// Loads the own-model file at the path into the file image and the working tables.
[[nodiscard]] bool LoadFileData(const QString& path, std::unique_ptr<Codeplug>& scratch, Reporter& reporter);

// Saves the working codeplug to the path. True after the file was replaced; then the file image
// equals the working tables, NewFileFlag is false, the caption was refreshed (for the name the
// caller gives the document) and "Save File OK" was shown. False after a message naming what failed: text 99170 with the record,
// field and value when a value has no stored form, else text 99172 with the file and the system's
// reason; both with the warning icon.
[[nodiscard]] bool SaveFileData(const QString& path, Codeplug& scratch, Reporter& reporter);
// Text 99172, the file and the system's reason: what a save or an export says when it could not
// write its file.
QString FileNotWrittenText(const QString& path, const QString& why);
// A failure's own text, then the file (native separators) and the system's reason under it.
QString FileFailureText(const QString& text, const QString& path, const QString& why);

// File > New: the default codeplug, unchanged, and the lists refilled.
void NewFileData(Reporter& reporter);
