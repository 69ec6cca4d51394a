#pragma once
// The picture's files: any picture Qt can read (".bmp" and ".jpg" offered; every depth and format
// the reader knows works) and the raw ".bin" file, which is exactly the 40960 bytes of the buffer
// with no header. A ".bin" of 40960 bytes or more is accepted and its first 40960 bytes taken;
// a shorter one is refused and changes nothing. A save writes a temporary file in the target's
// folder and renames it over the target, so a failure leaves the old file as it was.
#include "tools/maintenance/picture/pic_buffer.h"

#include <QString>

// Pictures bigger than this (decoded) are refused rather than exhausting memory.
inline constexpr int kPicReadLimitMB = 256;
// A picture declaring a longer side is refused before decoding: no real picture for a 160 x 128
// screen is that big, and decoding what a few bytes may claim would take minutes.
inline constexpr int kPicMaxSide = 8192;

// The picture in the file, or a null image when it cannot be read as one; `why` is set when the
// picture's size is refused (and left alone for a file that is no picture).
QImage ReadPictureFile(const QString& path, QString* why = nullptr);

enum class PicFileResult { Ok, Failed };

// Reads the picture file and converts it into the buffer and preview; `why` as for ReadPictureFile.
PicFileResult LoadPicFile(const QString& path, PicState& pic, QString* why = nullptr);
// Takes the first 40960 bytes into the buffer and redraws the preview; a shorter or unreadable file
// changes nothing and `why` says what was wrong.
PicFileResult LoadBinFile(const QString& path, PicState& pic, QString* why = nullptr);
// Writes the 40960 bytes of the buffer; on failure `why` holds the system's reason.
PicFileResult SaveBinFile(const QString& path, const PicState& pic, QString* why = nullptr);
