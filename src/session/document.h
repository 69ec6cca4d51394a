#pragma once
// The open document: the working codeplug (Cur()), its file image (FileImage()), its name and
// whether it has a file of its own yet. Opens, saves, File > New, a read from the radio and the CSV
// and JSON imports end here: the jobs below fill a scratch set or the tables they were handed and
// report how it went; the document takes their result in one step, the only place that replaces
// the file image as a whole, sets the name or the new-file flag, and tells the window to refill.
//
//   own file, older own file   the lists are tidied in the working tables after the file became
//                              the image (what they lost shows as a change); the name is the one
//                              the file is saved back under, and the document has a file of its own;
//   sibling's file             the lists are tidied before the set becomes the image (the import
//                              counts as unchanged); Save asks for a name rather than write our
//                              format over the sibling's file;
//   radio read                 the decoders filled a set of their own, taken whole: no file, the
//                              name "new.rdt", and the image takes the tables as read; a read that
//                              could not be decoded never reaches the document;
//   CSV import                 the completion filled a copy of the codeplug with the lists it
//                              replaced, taken whole: name and image stay;
//   JSON import                a copy of the codeplug filled and taken whole: the lists lose
//                              duplicate and dangling members; name and image stay.
//
// A set taken whole gives its contact database only when the job filled one (a read of the
// database, an import of it); the working database stays otherwise.
//
// What a result has to say (the member drops) is said after the job's own messages.
#include <QString>

#include <functional>
#include <memory>

class Progress;
class Reporter;
struct Codeplug;

// Set > Initialize: the radio resets itself at its next start once it has this codeplug.
void RequestStartReset(Codeplug& set);

class Document {
public:
    // The window's part: refill every list (a whole new codeplug is in the tables) and show the
    // caption again (the name changed). Either may be empty.
    struct Signals {
        std::function<void()> refill;
        std::function<void()> caption;
    };
    void SetSignals(Signals s) { signals_ = std::move(s); }
    const Signals& GetSignals() const { return signals_; }

    // "new.rdt" for a codeplug that has no file yet.
    const QString& Name() const { return name_; }
    // True while the codeplug has no file of its own, so Save asks for a name.
    bool IsNew() const { return newFile_; }
    // The state at start-up before anything is open; for tests that start from a known document.
    void Reset(const QString& name = QStringLiteral("new.rdt"), bool newFile = true);

    // File > New: the default codeplug, unchanged.
    void New(Reporter& reporter);
    // Opens the data file at the path (own, older own or a sibling's); `saveName` is the name the
    // document takes (empty: the path). quiet leaves out "Load File OK" for our own files. False
    // after the job's message; nothing of the document has changed then.
    [[nodiscard]] bool Open(const QString& path, bool quiet, std::unique_ptr<Codeplug>& scratch, Progress& progress,
                            Reporter& reporter, const QString& saveName = {});
    // Saves the working codeplug to the path; on success the document has that name and file.
    [[nodiscard]] bool Save(const QString& path, Codeplug& scratch, Reporter& reporter);

    // A read from the radio decoded into `read` (its contact database when `withDatabase`): it
    // becomes the working codeplug; `show` redraws the window (tree and lists).
    void RadioRead(Codeplug& read, bool withDatabase, Reporter& reporter, const std::function<void()>& show);
    // A CSV import completed into `imported`, a copy of the working codeplug with the lists it
    // replaced (its contact database when `withDatabase`): it becomes the working codeplug; `show`
    // refills the lists.
    void CsvImported(Codeplug& imported, bool withDatabase, const std::function<void()>& show);
    // A JSON import filled `scratch`, a copy of the working codeplug when it began, whatever the
    // import's outcome: it becomes the working codeplug (its window refills the lists when it
    // closes). Returns what to say once the import's own messages are out (the list members
    // dropped), else an empty text.
    [[nodiscard]] QString JsonImported(Codeplug& scratch);
    // What an import that changes only what its files name starts from: the working codeplug,
    // its contact database included.
    static void CopyWorkingInto(Codeplug& scratch);

private:
    // The working set stays the same object (the windows hold it); a database it takes changes
    // places with the set's rather than being copied.
    static void Take(Codeplug& set, bool withDatabase);
    void Refill() const;
    void Caption() const;

    QString name_ = QStringLiteral("new.rdt");
    bool newFile_ = true;
    Signals signals_;
};

// The program's one open document.
Document& OpenDocument();
