#pragma once
// The factory memory dump (".EPM"): the codeplug as a radio write would send it, for the factory's
// programming station. The encoders fill a cleared radio memory image exactly as before a write
// (contact database excluded); while they run, only the tables the user ticked mark their 16-byte
// blocks, in a block map of their own (the encoders without a choice, zone bars, ARC4 keys and the
// second encryption-code table, always mark), and every channel in use gets ten test texts.
//
// The file is text, one item a line, CR LF:
//   head           "<channels with texts>,10"
//   channel texts  10 lines a channel, each "<head>|<value>" in double quotes
//   block map      one line per block of the address space (0xA1C000 lines): 0 or 1
//   memory image   one line per byte of 0 to 0x0A1BFFFF (0x0A1C0000 lines): 0 to 255
// so a dump is over 500 MB. The channel heads are Chinese: the texts are written in the system's
// ANSI code page when it holds them all, else in code page 936, which holds the heads.
#include "radio/image/codec_context.h"
#include "radio/image/comm_data.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

class QIODevice;
struct ChannelData;
struct Codeplug;

inline constexpr int kFactoryItems = 19;   // 0 to 17 have a check box; 18 (auto-repeater offsets) none
inline constexpr int kTestLinesPerChannel = 10;
inline constexpr uint32_t kEpmMapLines = CommImage::Size / 16;   // 10600448
inline constexpr uint32_t kEpmImageLines = CommImage::Size;      // 169607168

using FactoryItemFlags = std::array<int16_t, kFactoryItems>;

// Items 0 to 17 ticked, 18 not: the state at start-up.
FactoryItemFlags InitAutoTestItems();
// The program's choices, kept for the run (the window starts from them).
FactoryItemFlags& AutoTestItems();
// The check-box captions of items 0 to 17.
const std::array<QString, 18>& FactoryItemCaptions();

struct FactoryDump {
    FactoryItemFlags Items = InitAutoTestItems();
    BlockSet Map2;               // the blocks of the exported tables
    QStringList TestLines;       // ten a channel
    int32_t TestLineCount = 0;   // channels with texts

    // Clears the map and the channel texts.
    void ClearBlockMap2();
};

// The ten texts of one channel (display offset d, index offset c), appended to the dump.
void GetChannelTestLine(FactoryDump& dump, const ChannelData& r, int16_t d, int16_t c);

// Clears the image and the dump's map, then encodes the tables as before a radio write (the contact
// list is compacted in the tables, as a write does). The encoders show their own failures; false
// when one failed.
bool BuildFactoryDump(Codeplug& tables, CommImage& image, FactoryDump& dump, Reporter& reporter);

// Bytes the file takes at least (every image byte a single digit).
qint64 EpmMinimumSize(const FactoryDump& dump);

// Writes the dump to the device. progress(percent) is called as the image part advances; cancel
// stops the write. False when the device refused bytes or the write was cancelled.
bool WriteEpm(QIODevice& out, const FactoryDump& dump, const CommImage& image,
              const std::function<void(int percent)>& progress = {}, const std::atomic_bool* cancel = nullptr);

// Writes the file: the free space is checked first, the dump goes to a temporary file beside the
// target that replaces it only when complete. Safe to run on a worker thread (no messages); false
// on any failure, and then no file of that name is changed.
bool WriteEpmFile(const QString& path, const FactoryDump& dump, const CommImage& image,
                  const std::function<void(int percent)>& progress = {}, const std::atomic_bool* cancel = nullptr);

// The message of a failed export.
QString EpmFailureText();
