#pragma once
// The ".rdt" data-file container.
//
//   offset  width  content
//   0       5      file version, "V" and four digits in ANSI text ("V1304" when we write)
//   5       4      N, the payload length, signed 32-bit little-endian
//   9       N      payload; it opens with the head: Model (8 bytes), Band (2), Version (4)
//   9 + N   5      the file version again, the same 5 bytes
//
// A file is N + 14 bytes. A file that does not start with "V" and a number is no container but a
// file of the older whole-record layout. The trailing copy of the version is the only integrity
// check the format has: a file whose trailer differs from its first five bytes is damaged. N is
// checked against the file before anything is read (the head must fit in the payload, the trailer
// in the file, and N stays below MaxPayloadLength); bytes after the trailer are ignored, as they
// always were.
//
// Saving goes through a temporary file in the target's folder that is renamed over the target
// only once every byte is written (QSaveFile): a failed save leaves the old file as it was.
#include "files/file_cursor.h"

#include <QString>

#include <cstdint>
#include <span>

class QFile;
class Reporter;

// Head check results.
enum HeadCheck : int16_t {
    HeadOwnModel = 0,     // own model, accepted version
    HeadLegacy = 1,       // no version text: the older whole-record layout
    HeadOtherModel = 2,   // a container of another model (or of this model with another head version)
    HeadRejected = 3,     // damaged or of a refused version; the message has been shown
};

// No payload of ours comes near this (a full contact database is under 50 MB); a length above it is
// a damaged file, not a reason to allocate gigabytes.
constexpr int32_t MaxPayloadLength = 0x10000000;

// What the head check learnt of a file.
struct DataFileHead {
    QString FileDataVersion;   // the 5-character version text
    int32_t PayloadLength = 0;
    QString FileHeadModel;   // the head's Model, 8 characters as stored
    int16_t FileHeadBand = 0;
    QString FileHeadVersion;   // the head's Version, 4 characters as stored
};

// 0 when the text is "V" followed by a number, else 1.
int16_t Check_Version_Text(const QString& text);
// 0 for an accepted version; 3 for "V1220", "V1230" or another "V" and number, after the message
// "IsFileData_Ver_Error!" naming the program's version and the file's; 1 for anything else.
int16_t IsFileData_Ver(const QString& fileDataVersion, Reporter& reporter);
// 0 when the model (trimmed, product name turned into the internal code) is "VE62402" and the head
// version "V101" or "V100"; 2 for this model with another version; 1 for another model.
int16_t CheckFileHead(const QString& model, const QString& version);
// Reads the container head of the file: HeadOwnModel, HeadLegacy, HeadOtherModel or HeadRejected
// (the version message shown, or text 99113 with the file and what is wrong with it).
[[nodiscard]] int16_t Check_Data_File_Head(const QString& path, DataFileHead& head, Reporter& reporter);
// The same on a file (opened here when it is not open yet) that stays open for the read that follows.
[[nodiscard]] int16_t Check_Data_File_Head(QFile& file, DataFileHead& head, Reporter& reporter);

// Reads the container's version and payload into the cursor (position 0). False with a reason when
// the file cannot be read or its length is not that of a container; the cursor is then empty.
[[nodiscard]] bool ReadDataFileContainer(const QString& path, QString& fileDataVersion, FileCursor& payload,
                                         QString* reason);
// The same from its start on a file that the head check opened (opened here when it is not open).
[[nodiscard]] bool ReadDataFileContainer(QFile& file, QString& fileDataVersion, FileCursor& payload, QString* reason);
// Writes version, length, payload and version to the path through a temporary file that replaces
// the target only when complete. False with a reason (naming the file and what failed) otherwise.
// `inserted` is a part of the payload kept apart from the cursor's bytes: it belongs at byte
// insertedAt of them.
[[nodiscard]] bool WriteDataFileContainer(const QString& path, const QString& fileDataVersion,
                                          const FileCursor& payload, QString* reason,
                                          std::span<const uint8_t> inserted = {}, int32_t insertedAt = 0);
