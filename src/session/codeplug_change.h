#pragma once
// The one step after the working codeplug was replaced as a whole: by a read from the radio, by
// opening a data file (own model, older own layouts, a sibling model's importer) or by a CSV or
// JSON import. It keeps the document state (its name, whether it has a file of its own) and the
// file image in step with how the codeplug came; redrawing the window is the caller's refresh.
//
//   RadioRead    a codeplug without a file: the name "new.rdt", Save asks for a name, and the
//                file image takes the tables as read, so that they count as unchanged;
//   FileOpened   the loader already made the file image and the working tables equal; the
//                document takes the name it is saved back under and has a file of its own,
//                but for a sibling model's file, which Save never overwrites (it asks for a name);
//   CsvImport    lists replaced in the working tables (their members were checked by the import):
//                the document and the file image stay, so the import shows as a change;
//   JsonImport   the whole codeplug replaced, its head (and with it the band) included: the
//                lists lose duplicate members and gaps, and members past their tables; the
//                document and the file image stay, as for a CSV import.
#include <QString>

#include <functional>

class Reporter;
struct Codeplug;

// Set > Initialize: the radio resets itself at its next start once it has this codeplug.
void RequestStartReset(Codeplug& set);

enum class CodeplugChange { RadioRead, FileOpened, CsvImport, JsonImport };

// `fileName` is the document's new name for FileOpened and ignored otherwise. `refresh` (may be
// empty) runs last. Returns what the caller says once its own messages are out (the list members
// a JSON import lost), else an empty text.
QString AfterWholeCodeplugChange(CodeplugChange change, const QString& fileName, Reporter& reporter,
                              const std::function<void()>& refresh = {});
