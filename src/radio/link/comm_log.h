#pragma once
// The communication log of radio transfers: step lines and the bytes of every frame sent and
// received, kept in memory while the log is switched on, saved to "Log_Str.txt" when a codeplug read
// or write ends and browsed page by page in the log viewer.
//
// Lines are kept raw (the step text with its time, or the frame's bytes) and formatted only when
// shown or saved, so logging a transfer of thousands of frames costs a copy of their bytes:
//   step line   "<text>:<time of day>"                     (Add_Log)
//   frame line  "PC Tx:" or "PC Rx:", then "XX " per byte  (Add_Comm_Log)
// The radio password never enters the log: in a frame that carries the radio-information block
// 0x02FA0020 ('W', 02 FA 00 20, 10, 16 data bytes; a read reply or the echo of a write), the four
// password bytes (data bytes 8 to 11) are dropped when the frame is added and show as "**".
//
// The table holds at most Capacity lines. A line that finds it full is dropped; the first one
// dropped says "Out Log!" once, the rest are dropped silently until the next Clear_Log.
// The operations do not look at On: callers test it before they add or clear.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdint>
#include <vector>

class Reporter;

enum class LogDirection : int { Sent = 0, Received = 1 };

class CommLog {
public:
    static constexpr int64_t DefaultCapacity = 8388609;
    static constexpr int PageLines = 1000;

    explicit CommLog(int64_t capacity = DefaultCapacity) : capacity_(capacity) {}

    // The switch of the About box: false at start-up.
    bool On = false;

    void Clear_Log();
    // `report` hears "Out Log!" when the table is full (once until the next Clear_Log).
    void Add_Log(const QString& text, Reporter& report, QTime at = QTime::currentTime());
    // direction 0 = sent, 1 = received; any other value gives a line without a prefix.
    void Add_Comm_Log(const QByteArray& bytes, int direction, Reporter& report);

    int64_t LogCount() const { return static_cast<int64_t>(lines_.size()); }
    QString Line(int64_t index) const;

    // Writes every line, each ended by CR LF, replacing the file only once all was written.
    // On failure shows "Save_Log Error!" and keeps the old file and the log as they were.
    bool Save_Log(const QString& path, Reporter& report) const;

private:
    struct Entry {
        uint32_t Offset;    // into steps_ (step) or bytes_ (frame)
        uint32_t Length;    // frame bytes; 0 for a step
        int32_t TimeMs;     // step: time of day in ms; frame: -1
        int32_t MaskAt;     // first masked byte of the frame, -1 when none
        int8_t Direction;   // frame direction: 0 sent, 1 received, -1 neither
    };
    bool Room(Reporter& report);

    int64_t capacity_;
    bool warned_ = false;
    std::vector<Entry> lines_;
    QStringList steps_;
    QByteArray bytes_;
};

// The time of day as the system writes it (its long format without a time-zone name).
QString LogTimeText(QTime time);

// The viewer's pages: "0" .. "LogCount div 1000" (one entry more than full pages), and the lines of
// page p as "<index>--<line>".
QStringList LogPageNames(const CommLog& log);
QStringList LogPageLines(const CommLog& log, int page);

// "Log_Str.txt" in the writable program folder.
QString CommLogFilePath();
