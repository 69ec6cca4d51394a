#pragma once
// An update project: blocks of bytes, each placed at a radio address, kept in three files of one
// base name.
//
//   ".spi"  the head, 51 bytes little-endian: marker (i32, always 32), block count (i16), data
//           length (i32), address base (i32), radio model (8 bytes), radio version (4), model (16),
//           version (8), encipher flag (u8). Older projects have a 14-byte head (the first four
//           numbers only); a 50-byte head lacks the flag. Texts are code-page bytes padded with
//           blanks and read up to the first NUL with trailing blanks removed.
//   ".CDI"  one 278-byte record per block: file name (256), start address (i32), length (i32),
//           data offset (i32), kind (i16), not-enciphered (i32), reserved (i32).
//   ".CDD"  the block data, data-length bytes; bytes after them are ignored. With the encipher flag
//           set and a radio model that is not blank the bytes are XORed with a 16-byte key made of
//           a fixed piece, the radio model, the radio version and a fill character (the last bytes
//           after the final whole 16 stay plain). The fixed piece and fill are site settings: no
//           value is built in, and an enciphered project is refused without them.
//
// Everything read is checked: counts, lengths and every block's bytes must lie inside the data, so
// a bad file is refused with a message and the open project stays as it was.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class Reporter;

inline constexpr int kUpdateHeadSize = 51;
inline constexpr int kUpdateHeadNoFlagSize = 50;
inline constexpr int kUpdateHeadV100Size = 14;
inline constexpr int kUpdateBlockSize = 278;
inline constexpr int32_t kUpdateMarker = 32;
inline constexpr int32_t kNewBlockAddress = 0x08020000;

struct UpdateHead {
    int32_t Marker = kUpdateMarker;
    int16_t BlockCount = 0;
    int32_t DataLength = 0;
    int32_t AddressBase = 0;
    QByteArray RadioModel = QByteArray(8, ' ');
    QByteArray RadioVersion = QByteArray(4, ' ');
    QByteArray Model = QByteArray(16, ' ');
    QByteArray Version = QByteArray(8, ' ');
    uint8_t Encipher = 0;
};

struct UpdateBlock {
    QByteArray FileName = QByteArray(256, ' ');   // the name, one NUL, blanks
    int32_t StartAddress = kNewBlockAddress;
    int32_t Length = 0;
    int32_t DataOffset = 0;
    int16_t Kind = 0;   // 0 data, 1 instruction
    int32_t NotEnciphered = 1;
    int32_t Reserved = 0;
};

struct UpdateProject {
    UpdateHead Head;
    std::vector<UpdateBlock> Blocks;
    QByteArray Data;
};

// The tool's project: the copy last read from or written to the files, and the working copy.
struct UpdateProjectState {
    UpdateProject File;
    UpdateProject Work;
    QString Path = QStringLiteral("New.spi");
    QString Version;   // "V200", "V100" (a 14-byte head was opened) or empty before any open
};

// The site's cipher settings: the 4-byte fixed piece and the fill byte.
struct UpdateCipherKey {
    QByteArray Piece;
    char Fill = 0;
};
// From the settings keys "UpdateKeyPiece" (4 characters) and "UpdateKeyFill" (1 character); none
// when either is missing or malformed.
std::optional<UpdateCipherKey> ReadUpdateCipherKey();

// A fixed text field as text: bytes before the first NUL, trailing blanks removed.
QByteArray FieldBytes(const QByteArray& field);
QString FieldText(const QByteArray& field);
// The bytes a text stores in a field of n bytes: code-page bytes cut at n, then blanks.
QByteArray TextField(const QString& text, int n);
// A block's file name field for a name (cut to 255 bytes, one NUL, blanks).
QByteArray BlockNameField(const QString& name);

// The head's data is stored enciphered (flag set and radio model not blank).
bool HeadEnciphered(const UpdateHead& head);
// The 16 key bytes for a head: the piece, the radio model and version (each with trailing blanks
// removed, then cut at its first NUL), the fill up to 16.
QByteArray Make_Cdd_Key(const UpdateHead& head, const UpdateCipherKey& key);
// XOR of every whole 16-byte block with the key; its own inverse.
QByteArray Cdd_Decrypt(const QByteArray& input, const QByteArray& key16);

// ".spi" path -> the companion with the last three characters replaced ("CDI", "CDD").
QString CompanionPath(const QString& spiPath, const char* ext);

QByteArray EncodeHead(const UpdateHead& head);
QByteArray EncodeBlock(const UpdateBlock& block);

// Opens the project at path into state (file copy, then the working copy; Path and Version set).
// Shows why it failed (nothing for a wrong marker) and leaves state as it was.
bool Read_Spi_File(UpdateProjectState& state, const QString& path, const std::optional<UpdateCipherKey>& key,
                   Reporter& reporter);
// Saves the working copy under path (each file replaced whole or left as it was). Data of an
// enciphered head is enciphered again, so head and data agree.
bool Save_Spi_File(UpdateProjectState& state, const QString& path, const std::optional<UpdateCipherKey>& key,
                   Reporter& reporter);
