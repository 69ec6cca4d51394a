/*
 * Emulates a radio's memory and serial protocol for tests and serves it on a pseudo-terminal.
 * FakeRadio keeps memory as 16-byte blocks that read 0xFF until written, and collects incoming
 * bytes into frames whose length its first byte fixes. It records every frame and answers from its
 * link and play state, its list data and the fault counters a test sets. PtyFakeRadio runs Feed on
 * a thread that reads the pty's master end under mutex_ and writes the replies back. A byte on the
 * stop pipe ends that thread.
 */
#include "support/fake_radio.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

// The presence bitmaps whose bit 1 marks a used record: an empty radio holds zeros there.
struct Area {
    uint32_t address;
    uint32_t length;
};
constexpr Area kUsedBitmaps[] = {
    {0x02480210, 16}, {0x024C0C80, 16},  {0x024C1280, 16}, {0x024C2600, 16}, {0x024C1300, 32}, {0x024C1320, 32},
    {0x024C1340, 32}, {0x024C1500, 512}, {0x025C0B10, 32}, {0x01042000, 32}, {0x01042080, 8},
};

// Adds the bytes b[first..last], both ends included, keeping the low 8 bits: 0xFF plus 0x02 gives
// 0x01.
uint8_t Sum(const QByteArray& b, int first, int last) {
    unsigned s = 0;
    for (int i = first; i <= last; ++i) s += uint8_t(b[i]);
    return uint8_t(s);
}

// Reads four bytes from i, high byte first: 01 02 03 04 gives 0x01020304.
uint32_t Be32(const QByteArray& b, int i) {
    return uint32_t(uint8_t(b[i])) << 24 | uint32_t(uint8_t(b[i + 1])) << 16 | uint32_t(uint8_t(b[i + 2])) << 8 |
           uint8_t(b[i + 3]);
}

}   // namespace

FakeRadio::FakeRadio() {
    // A new radio reads 0xFF everywhere except the used bitmaps, which are zeroed so that no
    // record counts as used.
    for (const Area& a : kUsedBitmaps) Write(a.address, QByteArray(int(a.length), '\0'));
}

std::array<uint8_t, 16>& FakeRadio::Block(uint32_t address) {
    // Blocks are keyed by address/16. A block created here starts as 0xFF, so writing one byte
    // leaves its 15 neighbours reading as unwritten memory.
    auto [it, added] = blocks_.try_emplace(address / 16);
    if (added) it->second.fill(0xFF);
    return it->second;
}

uint8_t FakeRadio::Get(uint32_t address) const {
    const auto it = blocks_.find(address / 16);
    // Reading never creates a block; an absent block reads 0xFF.
    return it == blocks_.end() ? 0xFF : it->second[address % 16];
}

void FakeRadio::Set(uint32_t address, uint8_t value) { Block(address)[address % 16] = value; }

void FakeRadio::Write(uint32_t address, const QByteArray& bytes) {
    for (int i = 0; i < bytes.size(); ++i) Set(address + uint32_t(i), uint8_t(bytes[i]));
}

QByteArray FakeRadio::Read(uint32_t address, int length) const {
    QByteArray out(length, '\0');
    for (int i = 0; i < length; ++i) out[i] = char(Get(address + uint32_t(i)));
    return out;
}

void FakeRadio::SetPassword(const QByteArray& password) {
    // At most four bytes are kept, and a shorter password is padded with 0xFF: "AB" becomes 41 42
    // FF FF.
    QByteArray field = password.left(4);
    field.append(QByteArray(4 - field.size(), char(0xFF)));
    Write(0x02FA0028, field);
}

int FakeRadio::FramesStartingWith(char first) const {
    return int(std::count_if(frames.begin(), frames.end(),
                             [first](const QByteArray& f) { return !f.isEmpty() && f[0] == first; }));
}

QByteArray FakeRadio::Feed(const QByteArray& bytes) {
    // Bytes are buffered across calls, because a frame may arrive split over several reads from
    // the pty.
    input_ += bytes;
    QByteArray out;
    for (;;) {
        if (input_.isEmpty()) break;
        // The first byte fixes the frame's length. 'W' needs 24 bytes: W, four address bytes,
        // 0x10, 16 data bytes, checksum and 0x06. 'P' needs the 7 of "PROGRAM" and 'E' the 3 of
        // "END".
        int need = 0;
        switch (input_[0]) {
        case 'P':
            need = 7;
            break;
        case '\x02':
            need = 1;
            break;
        case 'R':
            need = 6;
            break;
        case 'W':
            need = 24;
            break;
        case 'E':
            need = 3;
            break;
        case 'k':
            // "kaprs" or "kindrecord": the second byte tells.
            if (input_.size() < 2) return out;
            need = input_[1] == 'i' ? 10 : 5;
            break;
        case 'h':
            need = 2;
            break;
        case 'r':
            need = 9;
            break;
        case 'Z':
            need = 8;
            break;
        case 'X':
        case 'V':
            need = 6;
            break;
        case 'M':
            need = 10;
            break;
        case 'U':
            need = 6;
            break;
        case '\x01':
            need = 40;
            break;
        case '\x18':
            need = 1;
            break;
        default:
            input_.remove(0, 1);   // noise: wait for a frame's first byte
            continue;
        }
        // An incomplete frame stays in input_ for the next Feed.
        if (input_.size() < need) break;
        const QByteArray frame = input_.left(need);
        input_.remove(0, need);
        // Each complete frame is recorded and passed to onFrame before it is answered, including
        // frames the faults leave unanswered.
        frames.push_back(frame);
        if (onFrame) onFrame(frame);
        out += Answer(frame);
    }
    return out;
}

QByteArray FakeRadio::Spoil(QByteArray reply) {
    // dropByte chops the last byte off that many replies. The busy (0x0B) and resend (0x0A) codes
    // are returned without passing through Spoil.
    if (faults.dropByte > 0 && !reply.isEmpty()) {
        --faults.dropByte;
        reply.chop(1);
    }
    return reply;
}

QByteArray FakeRadio::Answer(const QByteArray& frame) {
    // silent answers nothing at all, and ignoreFrames swallows that many whole frames before any
    // other rule applies.
    if (faults.silent) return {};
    if (faults.ignoreFrames > 0) {
        --faults.ignoreFrames;
        return {};
    }
    if (updateMode) return Spoil(AnswerUpdate(frame));
    // "PROGRAM" or "kaprs" sets up the link and leaves the recording list. Outside play mode,
    // every other frame goes unanswered until the link is up.
    if (frame == "PROGRAM" || frame == "kaprs") {
        linked_ = true;
        recordList_ = false;
        return Spoil(QByteArrayLiteral("KZ\x06"));
    }
    if (inPlayMode) {
        if (frame == "END") {
            inPlayMode = false;
            linked_ = false;
            return Spoil(QByteArrayLiteral("KZ\x06"));
        }
        if (!faults.busyOn.isEmpty() && frame == faults.busyOn) return QByteArray(1, '\x0B');
        // In play mode, a Z frame is accepted when byte 6 is the sum of bytes 0..5 and byte 7 is
        // 0x06. Its 32-bit number and byte 5 go into plays; any other frame is unanswered.
        if (frame.size() == 8 && frame[0] == 'Z' && frame[7] == '\x06' && uint8_t(frame[6]) == Sum(frame, 0, 5)) {
            plays.emplace_back(Be32(frame, 1), int(frame[5]));
            return Spoil(QByteArray(1, '\x06'));
        }
        return {};
    }
    if (!linked_) return {};
    // "kindrecord" points the list frames at the recordings and answers 'r', recordLayout, 0x06.
    if (frame == "kindrecord") {
        recordList_ = true;
        QByteArray reply("r");
        return Spoil(reply.append(char(recordLayout)).append('\x06'));
    }
    if (recordList_ && frame == QByteArrayLiteral("h\x06"))
        return Spoil('H' + radioId.leftJustified(16, '\0', true) + '\x06');
    if (recordList_ && frame == "recording") {
        inPlayMode = true;
        return Spoil(QByteArrayLiteral("KZ\x06"));
    }
    if (frame == "END") {
        // ignoreEnd leaves END unanswered and the link up.
        if (faults.ignoreEnd) return {};
        linked_ = false;
        return Spoil(QByteArray(1, '\x06'));
    }
    if (!faults.busyOn.isEmpty() && frame == faults.busyOn) return QByteArray(1, '\x0B');
    // resendOn answers 0x0A only once, because the frame text is cleared on its first match;
    // busyOn answers 0x0B every time.
    if (!faults.resendOn.isEmpty() && frame == faults.resendOn) {
        faults.resendOn.clear();
        return QByteArray(1, '\x0A');
    }
    switch (frame[0]) {
    case 'X':
    case 'V':
    case 'M':
        return Spoil(AnswerList(frame));
    case '\x02':
        return Spoil(IdentityReply());
    case 'R': {
        // The address is logged as asked. wrongAddress then answers from 16 bytes lower for that
        // many frames, and the reply's address bytes are rewritten to match.
        uint32_t address = Be32(frame, 1);
        reads.push_back(address);
        if (faults.wrongAddress > 0) {
            --faults.wrongAddress;
            address -= 16;
        }
        QByteArray reply;
        reply.append('W').append(frame.mid(1, 4));
        if (address != Be32(frame, 1)) {
            reply[1] = char(address >> 24);
            reply[2] = char(address >> 16);
            reply[3] = char(address >> 8);
            reply[4] = char(address);
        }
        reply.append('\x10').append(Read(address, 16));
        // The sum covers bytes 1..21 (address, 0x10 and the data), so the reply is 24 bytes with
        // 0x06. badChecksum raises the sum by one for that many replies.
        uint8_t sum = Sum(reply, 1, 21);
        if (faults.badChecksum > 0) {
            --faults.badChecksum;
            ++sum;
        }
        reply.append(char(sum)).append('\x06');
        return Spoil(reply);
    }
    case 'W': {
        // A frame with a bad checksum or ending is not stored and not acknowledged.
        if (uint8_t(frame[22]) != Sum(frame, 1, 21) || frame[23] != '\x06' || frame[5] != '\x10') return {};
        const uint32_t address = Be32(frame, 1);
        writes.push_back(address);
        Write(address, frame.mid(6, 16));
        return Spoil(QByteArray(1, '\x06'));
    }
    default:
        return {};
    }
}

QByteArray FakeRadio::IdentityReply() const {
    // The identity is 16 bytes: 'I', the model cut or 0xFF-padded to 7 bytes, the band byte, the
    // version treated likewise in 4 bytes, zeros at 13 and 14, and 0x06.
    QByteArray id(16, '\0');
    id[0] = 'I';
    const QByteArray m = model.left(7) + QByteArray(7, char(0xFF));
    id.replace(1, 7, m.left(7));
    id[8] = char(band);
    const QByteArray v = version.left(4) + QByteArray(4, char(0xFF));
    id.replace(9, 4, v.left(4));
    id[15] = '\x06';
    return id;
}

QByteArray FakeRadio::AnswerUpdate(const QByteArray& frame) {
    // refuse answers 0x15 to that many frames, before even the link frames are looked at.
    if (faults.refuse > 0) {
        --faults.refuse;
        return QByteArray(1, '\x15');
    }
    const QByteArray ack(1, '\x06');
    if (frame == "PROGRAM" || frame == "UPDATE") {
        linked_ = true;
        return ack;
    }
    if (!linked_) return {};
    switch (frame[0]) {
    case '\x02':
        return IdentityReply();
    case '\x01': {
        unsigned sum = 0;
        // The 16-bit sum of bytes 1..36 has its low byte at 37 and its high byte at 38, with 0x06
        // at 39; any mismatch is answered 0x15.
        for (int i = 1; i <= 36; ++i) sum += uint8_t(frame[i]);
        if (uint8_t(frame[37]) != uint8_t(sum) || uint8_t(frame[38]) != uint8_t(sum >> 8) || frame[39] != '\x06')
            return QByteArray(1, '\x15');
        uint32_t address = 0;
        // The address is little-endian in bytes 1..4, so 00 10 00 00 gives 0x1000. The 32 bytes
        // from byte 5 are stored there.
        for (int i = 3; i >= 0; --i) address = address << 8 | uint8_t(frame[1 + i]);
        writes.push_back(address);
        Write(address, frame.mid(5, 32));
        return ack;
    }
    case '\x18':
        linked_ = false;
        return ack;
    default:
        return {};
    }
}

QByteArray FakeRadio::AnswerList(const QByteArray& frame) {
    // For list 1, entry 5 goes out as 80 00 00 05, and a number read back keeps only its low 24
    // bits.
    const int list = uint8_t(frame[1]) == 0x80 ? 1 : 0;
    // The number in a frame: 32 bits, or 24 behind the list-2 marker.
    const auto number = [list](const QByteArray& b, int at) {
        return list == 1 ? Be32(b, at) & 0x00FFFFFF : Be32(b, at);
    };
    const auto put = [list](QByteArray& b, int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = char(uint8_t(v >> (24 - 8 * i)));
        if (list == 1) b[at] = char(0x80);
    };
    std::vector<Report> recordingReports;
    if (recordList_) {
        // The recording index as a list of headers without content.
        for (const QByteArray& entry : recordings) recordingReports.push_back({entry, {}});
    }
    // While the recording list is on, the recordings stand in for the reports of either list.
    const std::vector<Report>& reports = recordList_ ? recordingReports : aprs[list];
    QByteArray reply;
    switch (frame[0]) {
    case 'X': {
        if (frame[5] != '\x06') return {};
        reply = QByteArray(6, '\0');
        reply[0] = 'X';
        // The count is countOverride when that is not negative, otherwise the number of reports.
        const int count = faults.countOverride[list] >= 0 ? faults.countOverride[list] : int(reports.size());
        put(reply, 1, uint32_t(count));
        reply[5] = '\x06';
        return reply;
    }
    case 'V': {
        uint32_t entry = number(frame, 1);
        // A V frame for an entry past the end goes unanswered. wrongEntry answers with the next
        // number, whose header is empty when that entry is past the end.
        if (frame[5] != '\x06' || entry >= reports.size()) return {};
        if (faults.wrongEntry > 0) {
            --faults.wrongEntry;
            ++entry;
        }
        reply = QByteArray(38, '\0');
        reply[0] = 'V';
        put(reply, 1, entry);
        const QByteArray header = entry < reports.size() ? reports[entry].header : QByteArray();
        reply.replace(5, std::min<qsizetype>(32, header.size()), header.left(32));
        reply[37] = '\x06';
        return reply;
    }
    case 'M': {
        uint32_t record = number(frame, 1);
        const uint32_t offset = Be32(frame, 5);
        // An M frame needs 0x20 in byte 9 and an offset of at most 224. It gets the 32 content
        // bytes from that offset, zero-padded when short, and byte 42 is the sum of bytes 1..41.
        if (uint8_t(frame[9]) != 0x20 || record >= reports.size() || offset > 224) return {};
        if (faults.wrongRecord > 0) {
            --faults.wrongRecord;
            ++record;
        }
        reply = QByteArray(44, '\0');
        reply[0] = 'M';
        put(reply, 1, record);
        reply.replace(5, 4, frame.mid(5, 4));
        reply[9] = 0x20;
        const QByteArray content = record < reports.size() ? reports[record].content : QByteArray();
        reply.replace(10, 32, content.mid(int(offset), 32).leftJustified(32, '\0'));
        reply[42] = char(Sum(reply, 1, 41));
        reply[43] = '\x06';
        return reply;
    }
    default:
        return {};
    }
}

PtyFakeRadio::PtyFakeRadio() {
    char name[256] = {};
    // If openpty fails, both descriptors stay -1 and no thread starts.
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        master_ = slave_ = -1;
        return;
    }
    // Raw on both ends: no echo, no line editing, every byte as it is.
    termios t{};
    if (tcgetattr(slave_, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(slave_, TCSANOW, &t);
    }
    if (tcgetattr(master_, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(master_, TCSANOW, &t);
    }
    path_ = QString::fromLocal8Bit(name);
    // The stop pipe lets the destructor wake the thread out of its poll. The thread starts last,
    // once the pty and pipe exist.
    if (pipe(stopPipe_) != 0) {
        close(master_);
        close(slave_);
        master_ = slave_ = -1;
        return;
    }
    thread_ = std::thread([this] { Serve(); });
}

PtyFakeRadio::~PtyFakeRadio() {
    if (thread_.joinable()) {
        const char stop = 1;
        // One byte on the stop pipe makes Serve return. The join waits for that, so the
        // descriptors are closed only after the thread has stopped using them.
        [[maybe_unused]] const auto n = write(stopPipe_[1], &stop, 1);
        thread_.join();
    }
    for (int fd : {master_, slave_, stopPipe_[0], stopPipe_[1]})
        if (fd >= 0) close(fd);
}

void PtyFakeRadio::Serve() {
    char buf[4096];
    for (;;) {
        pollfd fds[2] = {{master_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        // The poll has no timeout; an error such as an interrupted call just polls again.
        if (poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) {
            // The program closed its end (POLLHUP): wait for it to open again or for the stop.
            pollfd stop = {stopPipe_[0], POLLIN, 0};
            if (poll(&stop, 1, 5) > 0) return;
            continue;
        }
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) continue;
        QByteArray reply;
        int delayMs = 0;
        bool unplug = false;
        {
            // Feed and the fault settings are read under the mutex that tests also take; the delay
            // and the write come after releasing it.
            std::lock_guard<std::mutex> hold(mutex_);
            reply = radio_.Feed(QByteArray(buf, int(n)));
            delayMs = radio_.faults.replyDelayMs;
            unplug = radio_.faults.unplug;
        }
        if (!reply.isEmpty() && delayMs > 0) {
            // The radio is slow: answer later unless the test ends first.
            pollfd stop = {stopPipe_[0], POLLIN, 0};
            if (poll(&stop, 1, delayMs) > 0) return;
        }
        for (qsizetype off = 0; off < reply.size();) {
            const ssize_t w = write(master_, reply.constData() + off, size_t(reply.size() - off));
            if (w <= 0) break;
            off += w;
        }
        if (unplug) {
            // The cable is gone: the program's end sees its device vanish.
            close(master_);
            master_ = -1;
            pollfd stop = {stopPipe_[0], POLLIN, 0};
            // After an unplug the thread only waits for the stop byte, and the radio answers
            // nothing more.
            while (poll(&stop, 1, -1) <= 0) {}
            return;
        }
    }
}
