#include "exchange/csv/csv_line.h"

#include "app/text_helpers.h"
#include "platform/code_page.h"

#include <algorithm>
#include <type_traits>

namespace {

// Splits the characters of one line into `out` as they come (see SplitListLine); bytes are taken
// through the code page's table.
template <class Char>
class FieldSplitter {
public:
    FieldSplitter(const CodePage::ByteTable* table, FieldSpans<char16_t>& out) : table_(table), out_(out) {}

    // A line of at most `room` characters starts.
    void Begin(qsizetype room) {
        out_.overflow = false;
        out_.nul = false;
        out_.spans.clear();
        // Quotes only ever take characters away, so the fields fit in the line's length.
        if (out_.text.size() < static_cast<size_t>(room)) out_.text.resize(static_cast<size_t>(room));
        text_ = dst_ = field_ = out_.text.data();
        quotes_ = 0;
    }
    void Take(Char ch) {
        const auto c = static_cast<std::make_unsigned_t<Char>>(ch);
        // Every character above the comma (letters and digits among them) is plain.
        if (c > u',')
            Plain(c);
        else if (c == u'"')
            Quote();
        else if (c == u',')
            Comma();
        else
            Other(c);
    }
    void Quote() {
        ++quotes_;
        if (quotes_ >= 3 && quotes_ % 2 == 1) *dst_++ = u'"';
    }
    void Comma() {
        if (quotes_ % 2 == 1) return Plain(u',');
        Store(dst_);
        quotes_ = 0;
    }
    // A character below the comma other than a quote.
    void Other(std::make_unsigned_t<Char> c) {
        out_.nul = out_.nul || c == 0;
        Plain(c);
    }
    // A character above the comma: no quote, comma or line end (letters and digits among them).
    void Plain(std::make_unsigned_t<Char> c) {
        if constexpr (sizeof(Char) == 1)
            *dst_++ = table_->chars[c];
        else
            *dst_++ = c;
    }
    // The line ended: the last field loses its trailing blanks and what follows a NUL.
    void End() {
        char16_t* end = dst_;
        while (end > field_ && end[-1] == u' ') --end;
        Store(std::find(field_, end, u'\0'));
    }

private:
    void Store(char16_t* end) {
        if (out_.overflow) return;   // the first CsvMaxFields fields are kept
        if (out_.spans.size() >= CsvMaxFields) {
            out_.overflow = true;
            return;
        }
        out_.spans.emplace_back(static_cast<size_t>(field_ - text_), static_cast<size_t>(end - field_));
        field_ = end;
    }

    const CodePage::ByteTable* table_;
    FieldSpans<char16_t>& out_;
    char16_t *text_ = nullptr, *dst_ = nullptr, *field_ = nullptr;   // field_: where the current field begins
    unsigned quotes_ = 0;
};

}   // namespace

template <class Char>
void SplitFields(const Char* line, qsizetype size, const CodePage::ByteTable* table, FieldSpans<char16_t>& out) {
    FieldSplitter<Char> splitter(table, out);
    splitter.Begin(size);
    for (qsizetype i = 0; i < size && !out.overflow; ++i) splitter.Take(line[i]);
    if (!out.overflow) splitter.End();
}

template void SplitFields<char16_t>(const char16_t*, qsizetype, const CodePage::ByteTable*, FieldSpans<char16_t>&);
template void SplitFields<char>(const char*, qsizetype, const CodePage::ByteTable*, FieldSpans<char16_t>&);

namespace {

// The fields of `spans` into the texts of `out`, whose memory is reused line after line.
void TakeFields(const FieldSpans<char16_t>& spans, SplitLine& out) {
    out.overflow = spans.overflow;
    out.noNul = !spans.nul;
    out.fields.resize(spans.spans.size());
    for (size_t i = 0; i < spans.spans.size(); ++i) {
        const auto [at, n] = spans.spans[i];
        const char16_t* from = spans.text.data() + at;
        QString& field = out.fields[i];
        // Columns repeat their values from line to line: a text that stays as it was is not
        // written again (nor copied away from those that share it).
        const auto* had = reinterpret_cast<const char16_t*>(field.constData());
        if (field.size() == static_cast<qsizetype>(n)) {
            // Fields are short: a loop, not a library call per field.
            size_t k = 0;
            while (k < n && from[k] == had[k]) ++k;
            if (k == n) continue;
        }
        if (!field.isDetached()) {
            // Shared with a record's reference: a text of its own, without copying the old one first.
            field = QString(reinterpret_cast<const QChar*>(from), static_cast<qsizetype>(n));
            continue;
        }
        field.resize(static_cast<qsizetype>(n));
        auto* to = reinterpret_cast<char16_t*>(field.data());
        for (size_t k = 0; k < n; ++k) to[k] = from[k];
    }
}

}   // namespace

void SplitListLine(QStringView line, SplitLine& out) {
    thread_local FieldSpans<char16_t> spans;
    SplitFields(reinterpret_cast<const char16_t*>(line.utf16()), line.size(), nullptr, spans);
    TakeFields(spans, out);
}

std::vector<std::vector<QString>> SplitCgiRecords(const QString& text, bool& overflow) {
    static const QString kBreak = QStringLiteral("<br/>");
    overflow = false;
    std::vector<std::vector<QString>> records;
    std::vector<QString> current;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u',' && text[i] != u'\r' && text[i] != u'\n') continue;
        QStringView item = QStringView(text).mid(start, i - start);
        start = i + 1;
        if (i < text.size() && text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++start, ++i;
        if (item.size() >= 2 && item.front() == u'"' && item.back() == u'"') item = item.mid(1, item.size() - 2);
        const qsizetype cut = item.indexOf(kBreak);
        if (cut < 0) {
            current.push_back(item.toString());
            if (current.size() > static_cast<size_t>(CsvMaxFields)) {
                overflow = true;
                return records;
            }
            continue;
        }
        current.push_back(item.left(cut).toString());
        records.push_back(std::move(current));
        current.clear();
        QStringView rest = item.mid(cut + kBreak.size());
        const qsizetype again = rest.indexOf(kBreak);   // only the first two parts count
        current.push_back(rest.left(again < 0 ? rest.size() : again).toString());
    }
    return records;
}

void AppendQuotedField(QString& line, QStringView text) {
    line += u'"';
    if (text.contains(u'"')) {
        for (QChar c : text) {
            if (c == u'"') line += u'"';
            line += c;
        }
    } else {
        line += text;
    }
    line += u'"';
}

namespace {

// The next non-empty line of `data` from state.pos: its start and length (quoted line ends belong
// to it), the line ends counted as CsvLineReader counts them. With `more`, the data is the start of
// a longer text: a line whose end is not in it yet (a CR at its very end may yet be followed by
// the LF of the same line end) is left unread, state.pos at its start, for a caller that reads on.
// For lines that are not split.
struct NoSplit {
    void Begin(qsizetype) {}
    template <class Char>
    void Take(Char) {}
    template <class Char>
    void Plain(Char) {}
    void Quote() {}
    void Comma() {}
    template <class Char>
    void Other(Char) {}
    void End() {}
};

// A line found is split by `splitter` (a FieldSplitter or NoSplit) as its characters are met.
template <class Char, class Splitter>
bool NextCsvLine(const Char* data, qsizetype size, CsvLineState& state, qsizetype& begin, qsizetype& length, bool more,
                 Splitter& splitter) {
    // CR LF is one line end, also when the text before this one ended with the CR.
    auto countEnd = [&](qsizetype i) {
        if (data[i] == Char('\r') || !(i > 0 ? data[i - 1] == Char('\r') : state.afterCr)) ++state.ends;
    };
    while (state.pos < size) {
        const qsizetype from = state.pos;
        const qint64 ends = state.ends;
        const qint64 number = ends + 1;
        // A line break inside open quotes belongs to the field (a message may hold one).
        qsizetype end = state.pos;
        bool open = false;
        int field = 0;
        // The last quote opened; and the one open at the first line break inside quotes, where a quote
        // left open starts to swallow the lines after it.
        qint64 quoteLine = number;
        int quoteField = 0;
        bool spanned = false;
        qint64 spanLine = 0;
        int spanField = 0;
        splitter.Begin(size - from);
        for (; end < size; ++end) {
            const Char c = data[end];
            const auto code = static_cast<std::make_unsigned_t<Char>>(c);
            if (code > u',') {   // most characters: no quote, comma or line end
                splitter.Plain(code);
                continue;
            }
            if (c == Char(',')) {
                if (!open) ++field;
                splitter.Comma();
            } else if (c == Char('"')) {
                open = !open;
                if (open) quoteLine = state.ends + 1, quoteField = field;
                splitter.Quote();
            } else {
                if (c == Char('\r') || c == Char('\n')) {
                    if (!open) break;
                    if (!spanned) spanned = true, spanLine = quoteLine, spanField = quoteField;
                    countEnd(end);
                }
                splitter.Other(code);
            }
        }
        if (more && (end == size || (end == size - 1 && data[end] == Char('\r')))) {
            state.pos = from;
            state.ends = ends;
            return false;
        }
        state.unclosed = open && end == size;
        state.quoteLine = spanned ? spanLine : quoteLine;
        state.quoteField = spanned ? spanField : quoteField;
        state.pos = end;
        if (state.pos < size && data[state.pos] == Char('\r')) countEnd(state.pos++);
        if (state.pos < size && data[state.pos] == Char('\n')) countEnd(state.pos++);
        if (end > from) {
            begin = from;
            length = end - from;
            state.number = number;
            splitter.End();
            return true;
        }
    }
    return false;
}

}   // namespace

bool CsvLineReader::Next(QStringView& line) {
    qsizetype begin = 0, length = 0;
    NoSplit none;
    if (!NextCsvLine(reinterpret_cast<const char16_t*>(text_.constData()), text_.size(), state_, begin, length, false,
                     none))
        return false;
    line = QStringView(text_.constData() + begin, length);
    return true;
}

bool CsvFileLines::Open(qint64 maxBytes) {
    if (!file_.open(QIODevice::ReadOnly) || file_.size() > maxBytes) return false;
    utf8_ = CodePage::SkipUtf8Mark(file_);
    return true;
}

bool CsvFileLines::Next() {
    // Each line is split as bytes while its end is looked for; Split only hands the fields out.
    FieldSplitter<char> splitter(&table_, spans_);
    while (!NextCsvLine(bytes_.constData(), bytes_.size(), state_, begin_, length_, !atEnd_, splitter))
        if (!Refill()) return false;
    return true;
}

bool CsvFileLines::Refill() {
    if (atEnd_ || failed_) return false;
    // The lines read so far go; an unfinished line stays at the front and the next block follows it.
    // A line longer than the block doubles the read, so that it is scanned again only a few times.
    bytes_.remove(0, state_.pos);
    state_.pos = 0;
    const qsizetype had = bytes_.size();
    const qint64 want = std::max<qint64>(block_, had);
    bytes_.resize(had + want);
    const qint64 got = file_.read(bytes_.data() + had, want);
    if (got < 0) {
        failed_ = true;
        return false;
    }
    bytes_.resize(had + got);
    if (got < want) atEnd_ = true;
    return true;
}

void CsvFileLines::Split(SplitLine& out) {
    const char* line = bytes_.constData() + begin_;
    const auto* u = reinterpret_cast<const unsigned char*>(line);
    unsigned char any = 0;
    for (qsizetype i = 0; i < length_; ++i) any |= u[i];
    // Where a byte is a character of its own, fields split as bytes and are decoded as they are
    // split; a line of multi-byte characters is decoded whole first, so that a quote or a comma
    // never ends a character that the decoder would have cut there.
    if (any >= 0x80 && (utf8_ || !table_.complete)) {
        SplitListLine(Text(), out);
        return;
    }
    TakeFields(spans_, out);
}

QString CsvFileLines::Text() const {
    const QByteArray bytes = QByteArray::fromRawData(bytes_.constData() + begin_, length_);
    return utf8_ ? QString::fromUtf8(bytes) : CodePage::Decode(bytes, table_.codePage);
}
