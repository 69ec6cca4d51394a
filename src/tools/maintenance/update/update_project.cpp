#include "tools/maintenance/update/update_project.h"

#include "app/settings_file.h"
#include "app/system_probes.h"
#include "app/text_helpers.h"
#include "files/data_file_io.h"
#include "platform/code_page.h"
#include "platform/file_head.h"
#include "platform/reporter.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

void PutLe(QByteArray& out, int64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.append(char(uint8_t(uint64_t(value) >> (8 * i))));
}

int32_t GetLe32(const QByteArray& b, int at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(b[at + i]);
    return int32_t(v);
}

int16_t GetLe16(const QByteArray& b, int at) { return int16_t(uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8)); }

QByteArray Fixed(const QByteArray& bytes, int n) { return bytes.left(n).leftJustified(n, ' '); }

UpdateHead DecodeHead(const QByteArray& b) {
    UpdateHead h;
    h.Marker = GetLe32(b, 0);
    h.BlockCount = GetLe16(b, 4);
    h.DataLength = GetLe32(b, 6);
    h.AddressBase = GetLe32(b, 10);
    if (b.size() >= kUpdateHeadNoFlagSize) {
        h.RadioModel = b.mid(14, 8);
        h.RadioVersion = b.mid(22, 4);
        h.Model = b.mid(26, 16);
        h.Version = b.mid(42, 8);
        h.Encipher = b.size() >= kUpdateHeadSize ? uint8_t(b[50]) : 0;
    }
    return h;
}

UpdateBlock DecodeBlock(const QByteArray& b, int at) {
    UpdateBlock k;
    k.FileName = b.mid(at, 256);
    k.StartAddress = GetLe32(b, at + 256);
    k.Length = GetLe32(b, at + 260);
    k.DataOffset = GetLe32(b, at + 264);
    k.Kind = GetLe16(b, at + 268);
    k.NotEnciphered = GetLe32(b, at + 270);
    k.Reserved = GetLe32(b, at + 274);
    return k;
}

// Writes bytes as the whole file, or leaves the old file as it was.
bool WriteWhole(const QString& path, const QByteArray& bytes, QString* why) { return WriteWholeFile(path, bytes, why); }

}  // namespace

std::optional<UpdateCipherKey> ReadUpdateCipherKey() {
    const QByteArray piece = ReadSettingText(QStringLiteral("UpdateKeyPiece")).toLatin1();
    const QByteArray fill = ReadSettingText(QStringLiteral("UpdateKeyFill")).toLatin1();
    if (piece.size() != 4 || fill.size() != 1) return std::nullopt;
    return UpdateCipherKey{piece, fill[0]};
}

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
    return Fixed(CodePage::CutBytes(CodePage::Encode(text, cp), n, cp), n);
}

QByteArray BlockNameField(const QString& name) {
    const int cp = SystemAnsiCodePage();
    QByteArray b = CodePage::CutBytes(CodePage::Encode(name, cp), 255, cp);
    b.append('\0');
    return Fixed(b, 256);
}

bool HeadEnciphered(const UpdateHead& head) { return head.Encipher != 0 && !FieldBytes(head.RadioModel).isEmpty(); }

QByteArray Make_Cdd_Key(const UpdateHead& head, const UpdateCipherKey& key) {
    // Trailing blanks go before the cut at the first NUL: blanks standing before a NUL stay in the
    // key, as the tool that enciphered the project kept them. Latin-1 carries the bytes unchanged.
    const auto part = [](const QByteArray& field, int n) {
        return RTrimAtNul(QString::fromLatin1(field.left(n))).toLatin1();
    };
    QByteArray k = key.Piece.left(4) + part(head.RadioModel, 8) + part(head.RadioVersion, 4);
    return k.leftJustified(16, key.Fill, true);
}

QByteArray Cdd_Decrypt(const QByteArray& input, const QByteArray& key16) {
    QByteArray out = input;
    if (key16.size() != 16) return out;
    const qsizetype whole = input.size() / 16 * 16;
    char* d = out.data();
    for (qsizetype i = 0; i < whole; ++i) d[i] = char(d[i] ^ key16[i % 16]);
    return out;
}

QString CompanionPath(const QString& spiPath, const char* ext) {
    return spiPath.left(std::max<qsizetype>(0, spiPath.size() - 3)) + QLatin1String(ext);
}

QByteArray EncodeHead(const UpdateHead& h) {
    QByteArray b;
    PutLe(b, h.Marker, 4);
    PutLe(b, h.BlockCount, 2);
    PutLe(b, h.DataLength, 4);
    PutLe(b, h.AddressBase, 4);
    b += Fixed(h.RadioModel, 8) + Fixed(h.RadioVersion, 4) + Fixed(h.Model, 16) + Fixed(h.Version, 8);
    b.append(char(h.Encipher));
    return b;
}

QByteArray EncodeBlock(const UpdateBlock& k) {
    QByteArray b = Fixed(k.FileName, 256);
    PutLe(b, k.StartAddress, 4);
    PutLe(b, k.Length, 4);
    PutLe(b, k.DataOffset, 4);
    PutLe(b, k.Kind, 2);
    PutLe(b, k.NotEnciphered, 4);
    PutLe(b, k.Reserved, 4);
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
    if (h.Marker != kUpdateMarker) return false;
    if (h.BlockCount < 0 || h.DataLength < 0) {
        reporter.Message(QStringLiteral("Read .SPI File Error"));
        return false;
    }

    // The block table: every block's bytes must lie inside the data.
    if (h.BlockCount > 0) {
        QFile cdi(CompanionPath(path, "CDI"));
        const qint64 want = qint64(h.BlockCount) * kUpdateBlockSize;
        const QByteArray table = cdi.open(QIODevice::ReadOnly) ? cdi.read(want) : QByteArray();
        bool ok = table.size() == want;
        for (int i = 0; ok && i < h.BlockCount; ++i) {
            const UpdateBlock k = DecodeBlock(table, i * kUpdateBlockSize);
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
        if (cdd.size() < h.DataLength) {
            reporter.Message(QStringLiteral("File Format Error!") + kCrLf + cddPath + kCrLf + QStringLiteral("Is Invalid."));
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

    state.File = project;
    state.Work = std::move(project);
    state.Path = path;
    state.Version = version;
    return true;
}

bool Save_Spi_File(UpdateProjectState& state, const QString& path, const std::optional<UpdateCipherKey>& key,
                   Reporter& reporter) {
    UpdateProject project = state.Work;
    if (project.Blocks.size() > size_t(std::numeric_limits<int16_t>::max()) ||
        project.Data.size() > std::numeric_limits<int32_t>::max()) {
        reporter.Message(FileFailureText(QStringLiteral("File Error!"), path,
                                         QStringLiteral("The project has more blocks or data than a project file holds.")),
                         MsgIcon::Exclamation);
        return false;
    }
    project.Head.Marker = kUpdateMarker;
    project.Head.BlockCount = int16_t(project.Blocks.size());
    project.Head.DataLength = int32_t(project.Data.size());
    QByteArray data = project.Data;
    if (HeadEnciphered(project.Head)) {
        if (!key) {
            reporter.Message(QStringLiteral("The project data is enciphered, but no update key is set up."),
                             MsgIcon::Exclamation);
            return false;
        }
        data = Cdd_Decrypt(data, Make_Cdd_Key(project.Head, *key));
    }
    state.File = project;
    state.Path = path;
    QString why;
    if (!WriteWhole(path, EncodeHead(project.Head), &why)) {
        reporter.Message(FileFailureText(QStringLiteral("File Error!"), path, why), MsgIcon::Exclamation);
        return false;
    }
    bool ok = true;
    if (!project.Blocks.empty()) {
        QByteArray table;
        table.reserve(qsizetype(project.Blocks.size()) * kUpdateBlockSize);
        for (const UpdateBlock& k : project.Blocks) table += EncodeBlock(k);
        if (!WriteWhole(CompanionPath(path, "CDI"), table, &why)) {
            reporter.Message(FileFailureText(QStringLiteral("Write .CDI File Failed"), CompanionPath(path, "CDI"), why),
                             MsgIcon::Exclamation);
            ok = false;
        }
    }
    if (!data.isEmpty() && !WriteWhole(CompanionPath(path, "CDD"), data, &why)) {
        reporter.Message(FileFailureText(QStringLiteral("Write .CDD File Failed"), CompanionPath(path, "CDD"), why),
                         MsgIcon::Exclamation);
        ok = false;
    }
    return ok;
}
