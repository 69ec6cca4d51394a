/*
 * Keeps the transfer log as a table of small entries that point into two shared stores: the step
 * texts and one byte buffer holding every frame. The text of a line is built only when Line is
 * called. Add_Log and Add_Comm_Log both pass through Room, which enforces the capacity and the
 * single warning that Clear_Log re-arms. Save_Log and the page helpers read lines back only
 * through Line, so masking and formatting live in one place.
 */
#include "radio/link/comm_log.h"

#include "platform/app_paths.h"
#include "platform/reporter.h"
#include "radio/link/protocol_frames.h"

#include <QLocale>
#include <QSaveFile>

// Resetting warned_ here lets the next full table report "Out Log!" again.
void CommLog::Clear_Log() {
    lines_.clear();
    steps_.clear();
    bytes_.clear();
    warned_ = false;
}

// Step and frame lines count together against one capacity. With capacity 3 and three lines held,
// the fourth and fifth adds both return false, but only the fourth shows the message.
bool CommLog::Room(Reporter& report) {
    if (LogCount() < capacity_) return true;
    if (!warned_) {
        warned_ = true;
        report.Message(QStringLiteral("Out Log!"));
    }
    return false;
}

void CommLog::Add_Log(const QString& text, Reporter& report, QTime at) {
    if (!Room(report)) return;
    // A step's Offset is its index in steps_, taken before the append. An invalid time is stored
    // as 0 ms, so TimeMs stays non-negative and Line still treats the entry as a step.
    lines_.push_back({static_cast<uint32_t>(steps_.size()), 0, at.isValid() ? at.msecsSinceStartOfDay() : 0, -1, 0});
    steps_.append(text);
}

void CommLog::Add_Comm_Log(const QByteArray& bytes, int direction, Reporter& report) {
    if (!Room(report)) return;
    const int maskAt = PasswordBytesAt(bytes);
    // Offset is where this frame will begin in bytes_, read before the append. Directions other
    // than 0 or 1 are stored as -1, so Line writes no prefix for them.
    Entry e{static_cast<uint32_t>(bytes_.size()), static_cast<uint32_t>(bytes.size()), -1, maskAt,
            static_cast<int8_t>(direction == 0 || direction == 1 ? direction : -1)};
    bytes_.append(bytes);
    // The password bytes are zeroed in the stored copy itself, so neither Line nor the saved file
    // can ever show them. The bytes.size() bound covers a frame that ends inside the masked range.
    if (maskAt >= 0) {
        for (int i = maskAt; i < maskAt + kPasswordBytes && i < bytes.size(); ++i) bytes_[e.Offset + i] = '\0';
    }
    lines_.push_back(e);
}

QString CommLog::Line(int64_t index) const {
    if (index < 0 || index >= LogCount()) return {};
    const Entry& e = lines_[static_cast<size_t>(index)];
    // Steps and frames are told apart by TimeMs: a step's is never negative, and a frame's is -1.
    if (e.TimeMs >= 0)
        return steps_[e.Offset] + QStringLiteral(":") + LogTimeText(QTime::fromMSecsSinceStartOfDay(e.TimeMs));
    static const char digits[] = "0123456789ABCDEF";
    QString text = e.Direction == 0   ? QStringLiteral("PC Tx:")
                   : e.Direction == 1 ? QStringLiteral("PC Rx:")
                                      : QString();
    text.reserve(text.size() + static_cast<qsizetype>(e.Length) * 3);
    for (uint32_t i = 0; i < e.Length; ++i) {
        const int at = static_cast<int>(i);
        // A masked position prints "** " in place of its zeroed byte, keeping the three characters
        // per byte that the reserve assumed.
        if (e.MaskAt >= 0 && at >= e.MaskAt && at < e.MaskAt + kPasswordBytes) {
            text += QStringLiteral("** ");
            continue;
        }
        // Each byte becomes two upper-case hex digits and a blank: 0x2F gives "2F ".
        const auto b = static_cast<uint8_t>(bytes_[e.Offset + i]);
        text += QChar(digits[b >> 4]);
        text += QChar(digits[b & 15]);
        text += QChar(u' ');
    }
    return text;
}

bool CommLog::Save_Log(const QString& path, Reporter& report) const {
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    // Writing stops at the first failed line. The file is then never committed, so the target
    // keeps its old content.
    for (int64_t i = 0; ok && i < LogCount(); ++i) ok = file.write((Line(i) + QStringLiteral("\r\n")).toUtf8()) >= 0;
    ok = ok && file.commit();
    if (!ok) {
        // cancelWriting drops the temporary file that QSaveFile wrote into.
        file.cancelWriting();
        report.Message(QStringLiteral("Save_Log Error!"), MsgIcon::Exclamation);
    }
    return ok;
}

QString LogTimeText(QTime time) {
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // Removing every 't' drops the time-zone field from the locale's format, and trimmed removes
    // the blank left behind.
    format.remove(QChar(u't'));
    return time.toString(format.trimmed());
}

QStringList LogPageNames(const CommLog& log) {
    QStringList names;
    // This uses integer division. With 2500 lines, last is 2 and the pages are 0, 1 and 2; with
    // exactly 1000 lines, page 1 exists but is empty.
    const int64_t last = log.LogCount() / CommLog::PageLines;
    for (int64_t p = 0; p <= last; ++p) names.append(QString::number(p));
    return names;
}

QStringList LogPageLines(const CommLog& log, int page) {
    QStringList lines;
    if (page < 0) return lines;
    // The page is widened to 64 bits before multiplying, so a large page number cannot overflow
    // int.
    const int64_t first = int64_t{page} * CommLog::PageLines;
    for (int64_t i = first; i < first + CommLog::PageLines && i < log.LogCount(); ++i)
        lines.append(QString::number(i) + QStringLiteral("--") + log.Line(i));
    return lines;
}

QString CommLogFilePath() { return AppPaths::WritableFile(QStringLiteral("\\Log_Str.txt")); }
