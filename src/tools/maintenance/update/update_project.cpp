/*
 * Reads and writes an update project: a head file plus two companion files, ".CDI" for the block
 * table and ".CDD" for the data, whose paths come from the head's path. Fixed-width text fields
 * are encoded in the system ANSI code page and padded with blanks. When the head marks the project
 * as enciphered, its data is XORed with a 16-byte key made from the configured key piece, the
 * head's radio model and version, and the fill byte. The same XOR turns plain data into enciphered
 * data on save and back again on load, so memory only ever holds the plain data.
 */
#include "tools/maintenance/update/update_project.h"

#include "app/settings_file.h"
#include "app/system_probes.h"
#include "app/text_helpers.h"
#include "files/data_file_io.h"
#include "platform/byte_cursor.h"
#include "platform/code_page.h"
#include "platform/file_head.h"
#include "platform/reporter.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Cuts to n bytes, or pads with blanks up to n.
QByteArray Fixed(const QByteArray& bytes, int n) { return bytes.left(n).leftJustified(n, ' '); }

// Little-endian fields: marker 4 bytes, count 2, data length 4 and base 4, which makes 14 bytes.
// The text fields sit at 14, 22, 26 and 42, and the flag byte at 50.
UpdateHead DecodeHead(const QByteArray& b) {
    UpdateHead h;
    ByteReader r(b, "update file head");
    h.Marker = r.I32Le();
    h.BlockCount = r.I16Le();
    h.DataLength = r.I32Le();
    h.AddressBase = r.I32Le();
    // A head of the shortest accepted size keeps only the numeric fields; the flag byte is read
    // only from a full-size head.
    if (b.size() >= kUpdateHeadNoFlagSize) {
        h.RadioModel = b.mid(14, 8);
        h.RadioVersion = b.mid(22, 4);
        h.Model = b.mid(26, 16);
        h.Version = b.mid(42, 8);
        h.Encipher = b.size() >= kUpdateHeadSize ? uint8_t(b[50]) : 0;
    }
    return h;
}

// One table record: a 256-byte name, then six little-endian numbers of 4, 4, 4, 2, 4 and 4 bytes.
UpdateBlock DecodeBlock(const QByteArray& b, int at) {
    UpdateBlock k;
    k.FileName = b.mid(at, 256);
    ByteReader r(b, "update block table");
    r.At(size_t(at) + 256);
    k.StartAddress = r.I32Le();
    k.Length = r.I32Le();
    k.DataOffset = r.I32Le();
    k.Kind = r.I16Le();
    k.NotEnciphered = r.I32Le();
    k.Reserved = r.I32Le();
    return k;
}

}   // namespace

std::optional<UpdateCipherKey> ReadUpdateCipherKey() {
    const QByteArray piece = ReadSettingText(QStringLiteral("UpdateKeyPiece")).toLatin1();
    const QByteArray fill = ReadSettingText(QStringLiteral("UpdateKeyFill")).toLatin1();
    // Both settings must be present with exactly 4 and 1 characters; anything else gives no key.
    if (piece.size() != 4 || fill.size() != 1) return std::nullopt;
    return UpdateCipherKey{piece, fill[0]};
}

// Example: "AB  " followed by a NUL and "xy" gives "AB". The cut at the NUL comes first, then the
// blanks before it are removed.
QByteArray FieldBytes(const QByteArray& field) {
    QByteArray b = field;
    const qsizetype nul = b.indexOf('\0');
    if (nul >= 0) b.truncate(nul);
    while (!b.isEmpty() && b.back() == ' ') b.chop(1);
    return b;
}

QString FieldText(const QByteArray& field) { return CodePage::Decode(FieldBytes(field), SystemAnsiCodePage()); }

QByteArray TextField(const QString& text, int n) {
    const int cp = SystemAnsiCodePage();
    // The encoded text is cut to at most n bytes and then padded with blanks to exactly n.
    return Fixed(CodePage::CutBytes(CodePage::Encode(text, cp), n, cp), n);
}

QByteArray BlockNameField(const QString& name) {
    const int cp = SystemAnsiCodePage();
    // At most 255 name bytes, then a NUL, then blanks up to 256, so the name always ends before
    // the field does.
    QByteArray b = CodePage::CutBytes(CodePage::Encode(name, cp), 255, cp);
    b.append('\0');
    return Fixed(b, 256);
}

// The flag alone is not enough: a blank radio model counts as not enciphered.
bool HeadEnciphered(const UpdateHead& head) { return head.Encipher != 0 && !FieldBytes(head.RadioModel).isEmpty(); }

QByteArray Make_Cdd_Key(const UpdateHead& head, const UpdateCipherKey& key) {
    // Trailing blanks go before the cut at the first NUL: blanks standing before a NUL stay in the
    // key, as the tool that enciphered the project kept them. Latin-1 carries the bytes unchanged.
    const auto part = [](const QByteArray& field, int n) {
        return RTrimAtNul(QString::fromLatin1(field.left(n))).toLatin1();
    };
    // 4 key bytes, up to 8 model bytes and up to 4 version bytes make at most 16. Any shortfall is
    // filled with the fill byte. Example: a 7-byte model and a 4-byte version get one fill byte.
    QByteArray k = key.Piece.left(4) + part(head.RadioModel, 8) + part(head.RadioVersion, 4);
    return k.leftJustified(16, key.Fill, true);
}

QByteArray Cdd_Decrypt(const QByteArray& input, const QByteArray& key16) {
    QByteArray out = input;
    if (key16.size() != 16) return out;
    // Only whole 16-byte groups are XORed. Example: of 40 bytes, the first 32 change and the last
    // 8 stay as they are. A key of any other length returns the input unchanged.
    const qsizetype whole = input.size() / 16 * 16;
    char* d = out.data();
    for (qsizetype i = 0; i < whole; ++i) d[i] = char(d[i] ^ key16[i % 16]);
    return out;
}

QString CompanionPath(const QString& spiPath, const char* ext) {
    // The last three characters are replaced, so "X.SPI" becomes "X.CDI". A path shorter than
    // three characters yields only the extension.
    return spiPath.left(std::max<qsizetype>(0, spiPath.size() - 3)) + QLatin1String(ext);
}

QByteArray EncodeHead(const UpdateHead& h) {
    // Always the full layout, flag byte included, whatever size the file was read from.
    QByteArray b;
    ByteWriter(b)
        .U32Le(uint32_t(h.Marker))
        .U16Le(uint16_t(h.BlockCount))
        .U32Le(uint32_t(h.DataLength))
        .U32Le(uint32_t(h.AddressBase))
        .Bytes(Fixed(h.RadioModel, 8) + Fixed(h.RadioVersion, 4) + Fixed(h.Model, 16) + Fixed(h.Version, 8))
        .U8(h.Encipher);
    return b;
}

QByteArray EncodeBlock(const UpdateBlock& k) {
    QByteArray b = Fixed(k.FileName, 256);
    ByteWriter::Appending(b)
        .U32Le(uint32_t(k.StartAddress))
        .U32Le(uint32_t(k.Length))
        .U32Le(uint32_t(k.DataOffset))
        .U16Le(uint16_t(k.Kind))
        .U32Le(uint32_t(k.NotEnciphered))
        .U32Le(uint32_t(k.Reserved));
    return b;
}

bool Read_Spi_File(UpdateProjectState& state, const QString& path, const std::optional<UpdateCipherKey>& key,
                   Reporter& reporter) {
    // The head.
    QFile spi(path);
    const qint64 size = QFileInfo(path).size();
    if (!spi.open(QIODevice::ReadOnly)) {
        reporter.Message(QStringLiteral("Read .SPI File Error"));
        return false;
    }
    // Only the three known head sizes are accepted; the size alone tells the V100 layout from the
    // later one.
    if (size != kUpdateHeadSize && size != kUpdateHeadNoFlagSize && size != kUpdateHeadV100Size) {
        reporter.Message(QStringLiteral("File Format Failed!") + kCrLf + path + kCrLf + QStringLiteral("Is Invalid."));
        return false;
    }
    const QByteArray headBytes = spi.read(size);
    if (headBytes.size() != size) {
        reporter.Message(QStringLiteral("Read .SPI File Error"));
        return false;
    }
    UpdateProject project;
    project.Head = DecodeHead(headBytes);
    const QString version = size == kUpdateHeadV100Size ? QStringLiteral("V100") : QStringLiteral("V200");
    const UpdateHead& h = project.Head;
    // A wrong marker is refused here without a message.
    if (h.Marker != kUpdateMarker) return false;
    if (h.BlockCount < 0 || h.DataLength < 0) {
        reporter.Message(QStringLiteral("Read .SPI File Error"));
        return false;
    }

    // The block table: every block's bytes must lie inside the data.
    if (h.BlockCount > 0) {
        QFile cdi(CompanionPath(path, "CDI"));
        // Exactly BlockCount records must be read; a short table fails.
        const qint64 want = qint64(h.BlockCount) * kUpdateBlockSize;
        const QByteArray table = cdi.open(QIODevice::ReadOnly) ? cdi.read(want) : QByteArray();
        bool ok = table.size() == want;
        for (int i = 0; ok && i < h.BlockCount; ++i) {
            const UpdateBlock k = DecodeBlock(table, i * kUpdateBlockSize);
            // Each block must lie inside the data length declared in the head. The first block
            // that does not stops the loop.
            ok = k.Length >= 0 && k.DataOffset >= 0 && int64_t(k.DataOffset) + k.Length <= h.DataLength;
            project.Blocks.push_back(k);
        }
        if (!ok) {
            reporter.Message(QStringLiteral("Read .CDI File Failed"));
            return false;
        }
    }

    // The block data.
    if (h.DataLength > 0) {
        const QString cddPath = CompanionPath(path, "CDD");
        QFile cdd(cddPath);
        if (!cdd.open(QIODevice::ReadOnly)) {
            reporter.Message(QStringLiteral("Read .CDD File Failed"));
            return false;
        }
        // A data file longer than declared is accepted; only its first DataLength bytes are used.
        if (cdd.size() < h.DataLength) {
            reporter.Message(QStringLiteral("File Format Error!") + kCrLf + cddPath + kCrLf +
                             QStringLiteral("Is Invalid."));
            return false;
        }
        project.Data = cdd.read(h.DataLength);
        if (project.Data.size() != h.DataLength) {
            reporter.Message(QStringLiteral("Read .CDD File Failed"));
            return false;
        }
        if (HeadEnciphered(h)) {
            // Without the site's key the bytes would open as garbage.
            if (!key) {
                reporter.Message(QStringLiteral("The project data is enciphered, but no update key is set up."),
                                 MsgIcon::Exclamation);
                return false;
            }
            project.Data = Cdd_Decrypt(project.Data, Make_Cdd_Key(h, *key));
        }
    }

    // The state changes only once every file has been read, so any failure leaves the open project
    // as it was. File keeps the project as loaded, and Work is the copy that gets edited.
    state.File = project;
    state.Work = std::move(project);
    state.Path = path;
    state.Version = version;
    return true;
}

bool Save_Spi_File(UpdateProjectState& state, const QString& path, const std::optional<UpdateCipherKey>& key,
                   Reporter& reporter) {
    // Work itself is not changed: the refreshed marker, count and length go only into this copy
    // and the files.
    UpdateProject project = state.Work;
    if (project.Blocks.size() > size_t(std::numeric_limits<int16_t>::max()) ||
        project.Data.size() > std::numeric_limits<int32_t>::max()) {
        reporter.Message(
            FileFailureText(QStringLiteral("File Error!"), path,
                            QStringLiteral("The project has more blocks or data than a project file holds.")),
            MsgIcon::Exclamation);
        return false;
    }
    project.Head.Marker = kUpdateMarker;
    project.Head.BlockCount = int16_t(project.Blocks.size());
    project.Head.DataLength = int32_t(project.Data.size());
    QByteArray data = project.Data;
    // The same XOR as on reading, so what is written matches what Read_Spi_File deciphers.
    if (HeadEnciphered(project.Head)) {
        if (!key) {
            reporter.Message(QStringLiteral("The project data is enciphered, but no update key is set up."),
                             MsgIcon::Exclamation);
            return false;
        }
        data = Cdd_Decrypt(data, Make_Cdd_Key(project.Head, *key));
    }
    // File and Path are set before any writing, so they take the new values even when a write
    // below fails.
    state.File = project;
    state.Path = path;
    QString why;
    if (!WriteWholeFile(path, EncodeHead(project.Head), &why)) {
        reporter.Message(FileFailureText(QStringLiteral("File Error!"), path, why), MsgIcon::Exclamation);
        return false;
    }
    bool ok = true;
    // An empty table or empty data writes no companion file. Both companions are attempted even if
    // one fails, and either failure makes the result false.
    if (!project.Blocks.empty()) {
        QByteArray table;
        table.reserve(qsizetype(project.Blocks.size()) * kUpdateBlockSize);
        for (const UpdateBlock& k : project.Blocks) table += EncodeBlock(k);
        if (!WriteWholeFile(CompanionPath(path, "CDI"), table, &why)) {
            reporter.Message(FileFailureText(QStringLiteral("Write .CDI File Failed"), CompanionPath(path, "CDI"), why),
                             MsgIcon::Exclamation);
            ok = false;
        }
    }
    if (!data.isEmpty() && !WriteWholeFile(CompanionPath(path, "CDD"), data, &why)) {
        reporter.Message(FileFailureText(QStringLiteral("Write .CDD File Failed"), CompanionPath(path, "CDD"), why),
                         MsgIcon::Exclamation);
        ok = false;
    }
    return ok;
}
