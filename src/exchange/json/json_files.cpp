/*
 * Produces the text of the exchange files: ValueText and RealText give a value's text,
 * EscapeJsonText and RowLine build a row line, and FileBytes and FileText convert between text and
 * the system ANSI code page.
 */
#include "exchange/json/json_files.h"

#include "app/system_probes.h"
#include "platform/code_page.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

QString RealText(double value) {
    QString text = QString::number(value, 'g', 15);
    // 'g' uses an exponent from 1e15 up and below 1e-4; within the range checked here such values
    // are rewritten. Example: 1e20 gives "1e+20", then decimals = max(0, 14 - 20) = 0 and the text
    // becomes "100000000000000000000".
    if (text.contains(u'e') && std::fabs(value) >= 1e-15 && std::fabs(value) < 1e21) {
        // Plain decimal where it fits: 15 significant digits, trailing zeros dropped.
        const int decimals = std::max(0, 14 - static_cast<int>(std::floor(std::log10(std::fabs(value)))));
        text = QString::number(value, 'f', decimals);
        // Zeros are stripped only after a point, so an integral text keeps all of them.
        if (text.contains(u'.')) {
            while (text.endsWith(u'0')) text.chop(1);
            if (text.endsWith(u'.')) text.chop(1);
        }
    }
    return text;
}

QString ValueText(const QVariant& value) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return RealText(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}

QString EscapeJsonText(const QString& text) {
    const bool plain =
        std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20 || c == u'\\' || c == u'"'; });
    // A text with nothing to escape is returned as it is, without building a new string.
    if (plain) return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

// Names go in unescaped. A missing value gives "" and extra values are dropped: names {A,B} with
// values {1} give {"A":"1","B":""}.
QString RowLine(const QStringList& names, const QStringList& values) {
    QString line;
    line.reserve(256);
    line += u'{';
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i) line += u',';
        line += u'"';
        line += names[i];
        line += QLatin1String("\":\"");
        line += EscapeJsonText(values.value(i));
        line += u'"';
    }
    line += u'}';
    return line;
}

QByteArray FileBytes(const QString& text) { return CodePage::Encode(text, SystemAnsiCodePage()); }
QByteArray FileBytes(const QString& text, std::vector<qsizetype>& lost) {
    return CodePage::Encode(text, SystemAnsiCodePage(), lost);
}
QString FileText(const QByteArray& bytes) { return CodePage::Decode(bytes, SystemAnsiCodePage()); }

QString TableFolder(const QString& indexPath) { return QFileInfo(indexPath).absolutePath(); }
