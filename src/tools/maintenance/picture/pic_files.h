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

// The picture in the file, or a null image when it cannot be read as one.
QImage ReadPictureFile(const QString& path);

enum class PicFileResult { Ok, Failed };

// Reads the picture file and converts it into the buffer and preview.
PicFileResult LoadPicFile(const QString& path, PicState& pic);
// Takes the first 40960 bytes into the buffer and redraws the preview; a shorter or unreadable file
// changes nothing.
PicFileResult LoadBinFile(const QString& path, PicState& pic);
// Writes the 40960 bytes of the buffer.
PicFileResult SaveBinFile(const QString& path, const PicState& pic);
