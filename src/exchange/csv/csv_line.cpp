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
    QString last = RTrimAtNul(current);
    store(last);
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
    while (pos_ < size) {
        qsizetype end = pos_;
        while (end < size && data[end] != u'\r' && data[end] != u'\n') ++end;
        const qsizetype begin = pos_;
        pos_ = end;
        if (pos_ < size && data[pos_] == u'\r') ++pos_;
        if (pos_ < size && data[pos_] == u'\n') ++pos_;
        if (end > begin) {
            line = QStringView(data + begin, end - begin);
            return true;
        }
    }
    return false;
}

bool CsvFileLines::Open(qint64 maxBytes) { return file_.open(QIODevice::ReadOnly) && file_.size() <= maxBytes; }

bool CsvFileLines::Next(QStringView& line) {
    while (!lines_.Next(line))
        if (!Refill()) return false;
    return true;
}

bool CsvFileLines::Refill() {
    constexpr qint64 kBlock = 1 << 20;
    if (end_ || failed_) return false;
    QByteArray block = pending_;
    pending_.clear();
    qsizetype cut = -1;
    // Read until the block holds a line end (a line longer than a block takes several reads).
    while (cut < 0 && !end_) {
        const QByteArray more = file_.read(kBlock);
        if (more.isEmpty() && file_.error() != QFile::NoError) {
            failed_ = true;
            return false;
        }
        if (more.size() < kBlock) end_ = true;
        block += more;
        cut = std::max(block.lastIndexOf('\r'), block.lastIndexOf('\n'));
    }
    if (end_) cut = block.size() - 1;
    pending_ = block.mid(cut + 1);
    block.truncate(cut + 1);
    lines_ = CsvLineReader(CodePage::Decode(block, codePage_));
    return true;
}
