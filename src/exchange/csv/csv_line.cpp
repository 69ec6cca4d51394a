#include "exchange/csv/csv_line.h"

#include "app/text_helpers.h"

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
    qsizetype start = 0;   // first character of the current field
    bool plain = true;     // the field so far is line[start, i) unchanged
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"') {
            ++quotes;
            if (plain) {
                current = line.mid(start, i - start).toString();
                plain = false;
            }
            if (quotes >= 3 && quotes % 2 == 1) current += u'"';
        } else if (c == u',' && quotes % 2 == 0) {
            if (plain) current = line.mid(start, i - start).toString();
            if (!store(current)) {
                out.fields.resize(count);
                return;
            }
            current.clear();
            quotes = 0;
            start = i + 1;
            plain = true;
        } else if (!plain) {
            current += c;
        }
    }
    if (plain) current = line.mid(start).toString();
    QString last = RTrimAtNul(current);
    store(last);
    out.fields.resize(count);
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
