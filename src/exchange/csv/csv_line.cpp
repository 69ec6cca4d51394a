#include "exchange/csv/csv_line.h"

#include "app/text_helpers.h"
#include "platform/code_page.h"

void SplitListLine(QStringView line, SplitLine& out) {
    out.overflow = false;
    size_t count = 0;
    auto store = [&](QString& field) -> bool {
        if (count >= CsvMaxFields) {
            out.overflow = true;
            return false;
        }
        if (count < out.fields.size())
            out.fields[count].swap(field);
        else
            out.fields.push_back(std::move(field));
        ++count;
        return true;
    };

    QString current;
    int quotes = 0;
    qsizetype run = 0;   // first character not yet appended to the current field
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"') {
            current.append(line.mid(run, i - run));
            run = i + 1;
            ++quotes;
            if (quotes >= 3 && quotes % 2 == 1) current += u'"';
        } else if (c == u',' && quotes % 2 == 0) {
            current.append(line.mid(run, i - run));
            run = i + 1;
            if (!store(current)) {
                out.fields.resize(count);
                return;
            }
            current.truncate(0);
            quotes = 0;
        }
    }
    current.append(line.mid(run));
    // The last field loses its trailing blanks and what follows a NUL, in place.
    qsizetype end = current.size();
    while (end > 0 && current[end - 1] == u' ') --end;
    const qsizetype nul = QStringView(current).left(end).indexOf(QChar(u'\0'));
    current.truncate(nul >= 0 ? nul : end);
    store(current);
    out.fields.resize(count);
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

bool CsvLineReader::Next(QStringView& line) {
    const qsizetype size = text_.size();
    const QChar* data = text_.constData();
    // CR LF is one line end, also when the text before this one ended with the CR.
    auto countEnd = [&](qsizetype i) {
        if (data[i] == u'\r' || !(i > 0 ? data[i - 1] == u'\r' : afterCr_)) ++ends_;
    };
    while (pos_ < size) {
        const qsizetype begin = pos_;
        const qint64 number = ends_ + 1;
        // A line break inside open quotes belongs to the field (a message may hold one).
        qsizetype end = pos_;
        bool open = false;
        for (; end < size; ++end) {
            const QChar c = data[end];
            if (c == u'"') {
                open = !open;
            } else if (c == u'\r' || c == u'\n') {
                if (!open) break;
                countEnd(end);
            }
        }
        pos_ = end;
        if (pos_ < size && data[pos_] == u'\r') countEnd(pos_++);
        if (pos_ < size && data[pos_] == u'\n') countEnd(pos_++);
        if (end > begin) {
            line = QStringView(data + begin, end - begin);
            number_ = number;
            return true;
        }
    }
    return false;
}

bool CsvFileLines::Open(qint64 maxBytes) {
    if (!file_.open(QIODevice::ReadOnly) || file_.size() > maxBytes) return false;
    utf8_ = CodePage::SkipUtf8Mark(file_);
    return true;
}

bool CsvFileLines::Next(QStringView& line) {
    while (!lines_.Next(line))
        if (!Refill()) return false;
    return true;
}

bool CsvFileLines::Refill() {
    constexpr qint64 kBlock = 1 << 20;
    if (end_ || failed_) return false;
    // Read until the block holds a line end (a line longer than a block takes several reads).
    // Only a line end outside quotes can end the block: a quoted one stays with its line.
    qsizetype cut = -1;
    qsizetype searched = 0;
    bool open = false;
    while (cut < 0 && !end_) {
        const qsizetype had = bytes_.size();
        bytes_.resize(had + kBlock);
        const qint64 got = file_.read(bytes_.data() + had, kBlock);
        if (got < 0) {
            failed_ = true;
            return false;
        }
        bytes_.resize(had + got);
        if (got < kBlock) end_ = true;
        for (qsizetype i = searched; i < bytes_.size(); ++i) {
            if (bytes_[i] == '"')
                open = !open;
            else if (!open && (bytes_[i] == '\r' || bytes_[i] == '\n'))
                cut = i;
        }
        searched = bytes_.size();
    }
    if (end_) cut = bytes_.size() - 1;
    const qsizetype n = cut + 1;
    QString& text = lines_.Refill();
    // Plain ASCII, the usual case, is widened in place into the kept buffer.
    const auto* src = reinterpret_cast<const unsigned char*>(bytes_.constData());
    unsigned char any = 0;
    for (qsizetype i = 0; i < n; ++i) any |= src[i];
    if (any < 0x80) {
        text.resize(n);
        char16_t* dst = reinterpret_cast<char16_t*>(text.data());
        for (qsizetype i = 0; i < n; ++i) dst[i] = src[i];
    } else {
        text = utf8_ ? QString::fromUtf8(bytes_.constData(), n) : CodePage::Decode(QByteArray(bytes_.constData(), n), codePage_);
    }
    bytes_.remove(0, n);
    return true;
}
