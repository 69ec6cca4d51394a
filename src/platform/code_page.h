#pragma once
// Conversions between texts and the bytes of a Windows code page (936, 950, 1251, 1252, and 28591
// for Latin-1), on iconv. A character the code page cannot hold becomes "?" as the system's own
// conversion does; a byte that a single-byte code page leaves undefined (0x81 in 1252) stands for
// the character of the same code, both ways, as it does there too. In the double-byte code pages every byte from 0x81 up leads a two-byte
// character, so byte lengths and cuts can respect character boundaries.
#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

class QIODevice;

namespace CodePage {

constexpr int Latin1 = 28591;

QByteArray Encode(const QString& text, int codePage);
// As Encode; each character that the code page cannot hold (written as "?") adds its position in
// `text` to `lost`. Nothing is added, and nothing costs more, when every character fits.
QByteArray Encode(const QString& text, int codePage, std::vector<qsizetype>& lost);
// Decodes bytes; an invalid or incomplete sequence becomes U+FFFD, never an error.
QString Decode(const QByteArray& bytes, int codePage);
bool IsDoubleByte(int codePage);
int ByteLength(const QString& text, int codePage);
// The first n bytes of an encoded text, shortened so that no double-byte character is split.
QByteArray CutBytes(const QByteArray& encoded, int n, int codePage);

// The character of each byte as Decode gives it, for reading without a converter call. `complete`
// for a single-byte code page; in a double-byte one only the bytes below 0x80 stand alone.
struct ByteTable {
    int codePage = 0;
    std::array<char16_t, 256> chars{};
    bool complete = false;
};
const ByteTable& TableOf(int codePage);
// Decodes `n` bytes of the table's code page into `out`, reusing its memory: through the table
// when it is complete or the bytes are ASCII, else as Decode.
void DecodeInto(const char* bytes, qsizetype n, const ByteTable& table, QString& out);

// A file that starts with the UTF-8 byte-order mark was saved as UTF-8 (by a spreadsheet, say),
// whatever the code page of the program's own files. True when the device, at its start, holds the
// mark; the mark is then read past.
bool SkipUtf8Mark(QIODevice& device);

}   // namespace CodePage
