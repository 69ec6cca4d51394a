#include "exchange/csv/csv_line.h"

#include "app/text_helpers.h"
#include "platform/code_page.h"

#include <algorithm>

template <class Char>
void SplitFields(const Char* line, qsizetype size, FieldSpans<Char>& out) {
    out.overflow = false;
    out.text.clear();
    out.spans.clear();
    size_t start = 0;   // where the current field begins in out.text
    auto store = [&]() -> bool {
        if (out.spans.size() >= CsvMaxFields) {
            out.overflow = true;
            return false;
        }
        out.spans.emplace_back(start, out.text.size() - start);
        start = out.text.size();
        return true;
    };
    auto append = [&](qsizetype from, qsizetype to) { out.text.insert(out.text.end(), line + from, line + to); };

    int quotes = 0;
    qsizetype run = 0;   // first character not yet appended to the current field
    for (qsizetype i = 0; i < size; ++i) {
        const Char c = line[i];
        if (c == Char('"')) {
            append(run, i);
            run = i + 1;
            ++quotes;
            if (quotes >= 3 && quotes % 2 == 1) out.text.push_back(Char('"'));
        } else if (c == Char(',') && quotes % 2 == 0) {
            append(run, i);
            run = i + 1;
            if (!store()) return;
            quotes = 0;
        }
    }
    append(run, size);
    // The last field loses its trailing blanks and what follows a NUL.
    size_t end = out.text.size();
    while (end > start && out.text[end - 1] == Char(' ')) --end;
    for (size_t i = start; i < end; ++i)
        if (out.text[i] == Char(0)) {
            end = i;
            break;
        }
    out.text.resize(end);
    store();
}

template void SplitFields<char16_t>(const char16_t*, qsizetype, FieldSpans<char16_t>&);
template void SplitFields<char>(const char*, qsizetype, FieldSpans<char>&);

void SplitListLine(QStringView line, SplitLine& out) {
    thread_local FieldSpans<char16_t> spans;
    SplitFields(reinterpret_cast<const char16_t*>(line.utf16()), line.size(), spans);
    out.overflow = spans.overflow;
    out.fields.resize(spans.spans.size());
    for (size_t i = 0; i < spans.spans.size(); ++i) {
        const auto [at, n] = spans.spans[i];
        out.fields[i] = QString(reinterpret_cast<const QChar*>(spans.text.data() + at), static_cast<qsizetype>(n));
    }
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
template <class Char>
bool NextCsvLine(const Char* data, qsizetype size, CsvLineState& state, qsizetype& begin, qsizetype& length,
                 bool more = false) {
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
        for (; end < size; ++end) {
            const Char c = data[end];
            if (c == Char('"')) {
                open = !open;
            } else if (c == Char('\r') || c == Char('\n')) {
                if (!open) break;
                countEnd(end);
            }
        }
        if (more && (end == size || (end == size - 1 && data[end] == Char('\r')))) {
            state.pos = from;
            state.ends = ends;
            return false;
        }
        state.pos = end;
        if (state.pos < size && data[state.pos] == Char('\r')) countEnd(state.pos++);
        if (state.pos < size && data[state.pos] == Char('\n')) countEnd(state.pos++);
        if (end > from) {
            begin = from;
            length = end - from;
            state.number = number;
            return true;
        }
    }
    return false;
}

}  // namespace

bool CsvLineReader::Next(QStringView& line) {
    qsizetype begin = 0, length = 0;
    if (!NextCsvLine(reinterpret_cast<const char16_t*>(text_.constData()), text_.size(), state_, begin, length))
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
    while (!NextCsvLine(bytes_.constData(), bytes_.size(), state_, begin_, length_, !atEnd_))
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
    // Where a byte is a character of its own, fields split as bytes and only they are decoded; a
    // line of multi-byte characters is decoded whole first, so that a quote or a comma never ends
    // a character that the decoder would have cut there.
    if (any >= 0x80 && (utf8_ || !table_.complete)) {
        SplitListLine(Text(), out);
        return;
    }
    SplitFields(line, length_, spans_);
    out.overflow = spans_.overflow;
    out.fields.resize(spans_.spans.size());
    for (size_t i = 0; i < spans_.spans.size(); ++i) {
        const auto [at, n] = spans_.spans[i];
        CodePage::DecodeInto(spans_.text.data() + at, static_cast<qsizetype>(n), table_, out.fields[i]);
    }
}

QString CsvFileLines::Text() const {
    const QByteArray bytes = QByteArray::fromRawData(bytes_.constData() + begin_, length_);
    return utf8_ ? QString::fromUtf8(bytes) : CodePage::Decode(bytes, table_.codePage);
}
