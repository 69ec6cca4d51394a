#pragma once
// A radio that speaks the programming protocol, for tests and benchmarks: it holds a block memory
// over the whole address space, starts as a sensible empty radio (identity "VE62402" "V101" band 0,
// no password, every list empty, no contact database) and answers "PROGRAM", identify, 'R', 'W' and
// "END" as the radio does. It can be told to misbehave.
//
// FakeRadio is the radio itself, bytes in and bytes out. PtyFakeRadio puts it behind a
// pseudo-terminal pair, answering from a thread of its own, so that the program's real port code
// talks to it through the slave device.
#include <QByteArray>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

class FakeRadio {
public:
    // Misbehaviours; counts say how many of the next replies of that kind are spoiled.
    struct Faults {
        bool silent = false;      // answers nothing at all
        int ignoreFrames = 0;     // the next n frames get no answer
        int badChecksum = 0;      // the next n read replies carry a checksum off by one
        int wrongAddress = 0;     // the next n read replies name the previous block
        int dropByte = 0;         // the next n replies lose their last byte
        bool ignoreEnd = false;   // "END" is never answered
        int replyDelayMs = 0;     // each reply goes out this long after its frame
        // Report lists: the next n index replies name the entry after the one asked, the next n
        // data replies the next record; a frame equal to busyOn is answered 0x0B (playing), one
        // equal to resendOn 0x0A once.
        int wrongEntry = 0;
        int wrongRecord = 0;
        QByteArray busyOn;
        QByteArray resendOn;
        int countOverride[2] = {-1, -1};   // the count a list claims (-1: its real size)
        int refuse = 0;                    // update mode: the next n frames are refused (0x15)
        // The cable is pulled once the answers to the frames fed so far are out: behind a
        // pseudo-terminal the radio's end closes and nothing more goes either way.
        bool unplug = false;
    };

    FakeRadio();

    // Feeds bytes the program sent; returns what the radio answers to the frames they complete.
    QByteArray Feed(const QByteArray& bytes);

    Faults faults;
    // Called with each complete frame before it is answered (behind a pseudo-terminal on the radio's
    // thread, the radio locked): a test may change the radio there or pull the cable.
    std::function<void(const QByteArray& frame)> onFrame;
    // The identity; band may be any byte.
    QByteArray model = QByteArrayLiteral("VE62402");
    QByteArray version = QByteArrayLiteral("V101");
    uint8_t band = 0;
    // Update mode: "PROGRAM" and "UPDATE" are acknowledged with 0x06 alone, 40-byte page writes
    // (0x01, address least significant byte first, 32 bytes, 16-bit sum, 0x06) are stored, 0x18 ends.
    bool updateMode = false;

    // Memory access; blocks never written read as 0xFF, as erased flash does.
    uint8_t Get(uint32_t address) const;
    void Set(uint32_t address, uint8_t value);
    void Write(uint32_t address, const QByteArray& bytes);
    QByteArray Read(uint32_t address, int length) const;
    // Up to four characters at 0x02FA0028; empty: no password.
    void SetPassword(const QByteArray& password);

    // The received APRS reports: list 0 analog, list 1 digital; each report a 32-byte header and
    // 256 bytes of content.
    struct Report {
        QByteArray header;
        QByteArray content;
    };
    std::vector<Report> aprs[2];

    // The recording index: its entries (32 bytes each), the layout the radio answers to
    // "kindrecord" and the 16-character ID of its 'H' reply. After "kindrecord" the list frames
    // read this index; after "recording" the radio is in playback mode, where it takes play
    // commands ('Z') and leaves the mode on "END".
    std::vector<QByteArray> recordings;
    uint8_t recordLayout = 0;
    QByteArray radioId = QByteArrayLiteral("0123456789ABCDEF");
    bool inPlayMode = false;
    // The play commands taken in playback mode: the entry and the action (1 play, 0 stop).
    std::vector<std::pair<uint32_t, int>> plays;

    // What the radio saw: every complete frame in order, and the addresses read and written.
    std::vector<QByteArray> frames;
    std::vector<uint32_t> reads;
    std::vector<uint32_t> writes;
    int FramesStartingWith(char first) const;

private:
    QByteArray Answer(const QByteArray& frame);
    QByteArray AnswerList(const QByteArray& frame);
    QByteArray AnswerUpdate(const QByteArray& frame);
    QByteArray IdentityReply() const;
    QByteArray Spoil(QByteArray reply);
    std::array<uint8_t, 16>& Block(uint32_t address);

    std::unordered_map<uint32_t, std::array<uint8_t, 16>> blocks_;
    QByteArray input_;
    bool linked_ = false;
    bool recordList_ = false;   // the list frames read the recording index
};

class PtyFakeRadio {
public:
    PtyFakeRadio();
    ~PtyFakeRadio();
    PtyFakeRadio(const PtyFakeRadio&) = delete;
    PtyFakeRadio& operator=(const PtyFakeRadio&) = delete;

    bool ok() const { return master_ >= 0; }
    // The device the program opens.
    QString devicePath() const { return path_; }
    // The radio; lock() while touching it as its thread runs.
    FakeRadio& radio() { return radio_; }
    std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(mutex_); }
    // The frames the radio has received so far.
    size_t FrameCount() {
        auto hold = lock();
        return radio_.frames.size();
    }

private:
    void Serve();

    FakeRadio radio_;
    std::mutex mutex_;
    int master_ = -1;
    int slave_ = -1;
    int stopPipe_[2] = {-1, -1};
    QString path_;
    std::thread thread_;
};
