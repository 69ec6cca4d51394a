#pragma once
// INI profile files with the semantics of the classic profile API: sections and keys are matched
// case-insensitively, the first match wins, values come back trimmed (one pair of surrounding quotes
// removed), and a write keeps every other line of the file byte for byte. Files are UTF-8 (a BOM is
// accepted); the line ending of an existing file is kept, new files use CR LF.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class IniDocument {
public:
    // Loads a file; a missing or unreadable file gives an empty document (and false).
    bool load(const QString& path);
    void parse(const QByteArray& bytes);
    QByteArray bytes() const;

    std::optional<QString> value(const QString& section, const QString& key) const;
    bool hasSection(const QString& section) const;
    // Sets a key (adds the section at the end and the key at the end of its section when missing).
    void setValue(const QString& section, const QString& key, const QString& value);
    void removeKey(const QString& section, const QString& key);
    void removeSection(const QString& section);
    QStringList keys(const QString& section) const;

private:
    struct Line {
        QByteArray raw;    // the line as stored, without its line ending
        QString section;   // for a section header: its name
        QString key;       // for a key line: its key (trimmed)
        bool isSection = false;
        bool isKey = false;
    };
    static Line classify(const QByteArray& raw);
    int sectionIndex(const QString& section) const;
    int sectionEnd(int headerIndex) const;   // index past the last line of the section
    int keyIndex(const QString& section, const QString& key) const;
    // The first header of each section and the first line of each key in it, by their case-folded
    // names: a language file of a thousand lines is asked for hundreds of keys at start-up. Made
    // again after every change.
    void reindex();

    QList<Line> lines_;
    struct Section {
        int header = -1;
        QHash<QString, int> keys;
    };
    QHash<QString, Section> sections_;
    QByteArray eol_ = "\r\n";
    bool bom_ = false;
};

// GetPrivateProfileString: the value of key in section of file, or def when absent; at most
// bufLen - 1 characters are returned (the caller's buffer of bufLen characters with its terminator).
QString GetPrivateProfileString(const QString& section, const QString& key, const QString& def, int bufLen,
                                const QString& file);
// WritePrivateProfileString: a null value removes the key; a null key removes the section.
// The file is written atomically; returns false when it cannot be written.
[[nodiscard]] bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                                             const QString& file);

// While one lives, each file that the two functions above read is read once and kept, and their
// writes go through the kept copy: a pass that reads many keys of a settings file (the start-up)
// opens it once. Changes that others make to the file meanwhile are not seen. Scopes nest; the
// copies are dropped when the outermost one ends.
class IniKeepScope {
public:
    IniKeepScope();
    ~IniKeepScope();
    IniKeepScope(const IniKeepScope&) = delete;
    IniKeepScope& operator=(const IniKeepScope&) = delete;
};
