#pragma once
// The line format of the list files.
//
// Writing: every field between double quotes, fields joined by one comma, a double quote inside a
// text doubled, each line ended by CR LF, text in the system's ANSI code page.
//
// A line break inside a quoted text is written as it stands and read as part of the field.
//
// Reading is lenient, so files edited by hand or saved by other programs read as well: a line ends
// at CR LF, LF or CR outside quotes, empty lines are skipped, and the splitter counts quotes rather
// than parsing strictly: a field's enclosing quotes vanish, a doubled quote inside quotes gives one
// quote, a comma inside quotes belongs to the field (also when the closing quote is missing), and
// characters outside quotes are kept as they stand. The last field loses its trailing blanks.
#include "platform/code_page.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <utility>
#include <vector>

constexpr int CsvMaxFields = 300;

struct SplitLine {
    std::vector<QString> fields;
    bool overflow = false;   // the line held more than CsvMaxFields fields; the first ones are kept
    bool noNul = false;      // known to hold no NUL character (false: it may)
};

// Splits one line into `out` (its vectors are reused, so a caller that splits many lines keeps them).
void SplitListLine(QStringView line, SplitLine& out);

// The fields of a line as (start, length) in `text`, which holds them one after the other with
// their quotes resolved; the splitting of SplitListLine, over characters or over bytes (each byte
// taken through `table`, of a code page whose bytes are characters of their own).
template <class Char>
struct FieldSpans {
    std::vector<Char> text;
    std::vector<std::pair<size_t, size_t>> spans;
    bool overflow = false;
    bool nul = false;   // a NUL character among the line's characters
};
template <class Char>
void SplitFields(const Char* line, qsizetype size, const CodePage::ByteTable* table, FieldSpans<char16_t>& out);

// Where a reader of lines stands in its text.
struct CsvLineState {
    qsizetype pos = 0;
    qint64 ends = 0;        // line ends read
    qint64 number = 0;      // the number of the line last given
    bool afterCr = false;   // the text before this one ended with a CR
    // The line given ran to the end of the text inside quotes: where that quote opened (its line and
    // the 0-based field of its line), so that the file can be refused naming it.
    bool unclosed = false;
    qint64 quoteLine = 0;
    int quoteField = 0;
};

// The records of a downloaded contact list (".cgi"): items end at a comma or a line end, quotes
// around an item are removed, and "<br/>" inside an item ends a record (the part after it begins the
// next one). The first record is the header. A record that the end of the text cuts off is dropped.
// `overflow` is set when more than CsvMaxFields items come without a record end.
std::vector<std::vector<QString>> SplitCgiRecords(const QString& text, bool& overflow);

// A field as the writer puts it: quoted, inner quotes doubled.
void AppendQuotedField(QString& line, QStringView text);

// The lines of a decoded file, in order, without their line ends; empty lines are skipped.
class CsvLineReader {
public:
    explicit CsvLineReader(QString text) : text_(std::move(text)) {}
    // The next non-empty line; false at the end of the text.
    bool Next(QStringView& line);
    // Where the line Next gave starts: its number counted from 1 over every line end read, those of
    // empty lines and quoted texts included.
    qint64 LineNumber() const { return state_.number; }
    // The text, to be filled anew in place (its memory is kept); reading then goes on from its start
    // and the line numbers count on.
    QString& Refill() {
        state_.afterCr = !text_.isEmpty() && text_.back() == u'\r';
        state_.pos = 0;
        return text_;
    }

private:
    QString text_;
    CsvLineState state_;
};

// The lines of a file, read in blocks of whole lines as bytes, so that a file of 500000 lines is
// never held whole in memory; a line is decoded from the code page as it is split.
class CsvFileLines {
public:
    // `block`: the bytes read at a time; small enough to stay in the cache, and the same buffer is
    // filled again and again.
    CsvFileLines(const QString& path, int codePage, qint64 block = 64 * 1024)
        : file_(path), table_(CodePage::TableOf(codePage)), block_(std::max<qint64>(block, 1)) {}
    // False when the file cannot be opened or is larger than `maxBytes`. A file that starts with the
    // UTF-8 byte-order mark is read as UTF-8 (the mark skipped) instead of in the code page.
    bool Open(qint64 maxBytes);
    // Goes to the next non-empty line; false at the end of the file or after a read failure (failed()).
    bool Next();
    // The line Next went to, split as SplitListLine splits its text.
    void Split(SplitLine& out);
    // The line's text.
    QString Text() const;
    bool failed() const { return failed_; }
    // The number of the line Next gave, as CsvLineReader counts it.
    qint64 LineNumber() const { return state_.number; }
    // The line Next gave ended with the file inside quotes (a quote never closed); where it opened.
    bool Unclosed() const { return state_.unclosed; }
    qint64 QuoteLine() const { return state_.quoteLine; }
    int QuoteField() const { return state_.quoteField; }

private:
    bool Refill();

    QFile file_;
    const CodePage::ByteTable& table_;
    bool utf8_ = false;
    qint64 block_;
    QByteArray bytes_;   // the lines of the block being read, the last perhaps not whole yet
    CsvLineState state_;
    qsizetype begin_ = 0, length_ = 0;   // the current line
    FieldSpans<char16_t> spans_;
    bool atEnd_ = false;
    bool failed_ = false;
};
