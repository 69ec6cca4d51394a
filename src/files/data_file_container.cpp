/*
 * Reads and writes the data-file container: a 5-byte version text, a 4-byte little-endian payload
 * length N, N payload bytes, then the version text again. Check_Data_File_Head checks N and the
 * trailer without reading the payload, decodes the 14-byte head at the payload's start and sorts
 * the file by model and version. ReadDataFileContainer reads again from offset 0 and loads the
 * payload into the cursor, in parallel parts when it is large. WriteDataFileContainer writes
 * through QSaveFile and can splice a separately held byte range into the payload at a given
 * offset.
 */
#include "files/data_file_container.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "app/system_probes.h"
#include "app/text_helpers.h"
#include "files/data_file_io.h"
#include "files/file_versions.h"
#include "model/large_pages.h"
#include "platform/byte_cursor.h"
#include "platform/code_page.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"
#include "platform/worker_pool.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int VersionTextBytes = 5;
constexpr int ContainerHeadBytes = 14;   // Model 8, Band 2, Version 4

QString AnsiText(const QByteArray& bytes) { return CodePage::Decode(bytes, SystemAnsiCodePage()); }

int32_t LittleEndian32(const QByteArray& b) { return ByteReader(b, "data length").I32Le(); }

QString FileName(const QString& path) { return QDir::toNativeSeparators(path); }

// Text 99113, the file and what is wrong with it, with the warning icon.
int16_t RefuseDamaged(Reporter& reporter, const QString& path, const QString& why) {
    reporter.Message(FileFailureText(GetLangText(99113), path, why), MsgIcon::Exclamation);
    // Returning HeadRejected tells callers the message has already been shown.
    return HeadRejected;
}

QString TooShort() { return QStringLiteral("The file is too short."); }
QString LengthMismatch(int32_t n) {
    return QStringLiteral("The stored data length %1 does not match the file.").arg(n);
}

// Reads the next n bytes of the file into `to`. A large file is read in a few parts at once, each
// through a handle of its own: one core copying from the file cache is bound by its own bandwidth.
// Up to six parts: an open copies the file image on another worker meanwhile.
bool ReadInParts(QFile& file, char* to, int32_t n, QString& why) {
    // A part is at least 2 MiB, so anything under 4 MiB is read in one call; a 5 MiB payload gives
    // 5/2 = 2 parts, and the count is also capped by the worker count plus one and by six.
    constexpr int64_t PartBytes = int64_t{2} << 20;
    constexpr size_t MaxParts = 6;
    const size_t parts = std::min<size_t>({MaxParts, WorkerCount() + 1, static_cast<size_t>(n / PartBytes)});
    if (parts < 2) {
        if (file.read(to, n) == n) return true;
        why = file.errorString();
        return false;
    }
    // Each part seeks from this position. Part 0 moves the caller's handle, so the final seek puts
    // it just past the payload, as a single read would.
    const qint64 start = file.pos();
    // Each part stores its error in its own slot, so workers share no string; the first failing
    // part in index order supplies the reason.
    std::array<std::optional<QString>, MaxParts> failed;
    // The split is computed in 64 bits because n times part can exceed int32. For n = 10,000,000
    // and 3 parts the bounds are 0, 3,333,333, 6,666,666 and 10,000,000.
    const auto bound = [&](size_t part) {
        return static_cast<qint64>(n) * static_cast<qint64>(part) / static_cast<qint64>(parts);
    };
    RunParts(parts, [&](size_t part) {
        // Parts other than 0 open their own handle on the same file, so their seeks do not move
        // each other's positions.
        QFile own(file.fileName());
        QFile& f = part == 0 ? file : own;
        const qint64 from = bound(part), length = bound(part + 1) - from;
        if (part != 0 && !own.open(QIODevice::ReadOnly)) {
            failed[part] = own.errorString();
            return;
        }
        if (!f.seek(start + from) || f.read(to + from, length) != length) failed[part] = f.errorString();
    });
    for (const std::optional<QString>& f : failed) {
        if (!f) continue;
        why = *f;
        return false;
    }
    return file.seek(start + n);
}

// Reads the next n bytes of the file into the buffer. A buffer with the room is read into in place
// (every byte is read over, so a kept buffer of the same size is not cleared first); one that must
// grow is filled a piece at a time, so that its fresh memory is written once and not first cleared.
bool ReadPayload(QFile& file, std::vector<uint8_t>& buffer, int32_t n, QString& why) {
    const auto size = static_cast<size_t>(n);
    // A resize within capacity does not reallocate, and the read overwrites every byte.
    if (buffer.capacity() >= size) {
        buffer.resize(size);
        return ReadInParts(file, reinterpret_cast<char*>(buffer.data()), n, why);
    }
    buffer.clear();
    buffer.reserve(size);
    // Called while the reserved memory is still untouched, before any insert writes to it.
    AdviseLargePages(buffer.data(), size);
    constexpr qint64 PieceBytes = 256 * 1024;
    const auto piece = std::make_unique_for_overwrite<char[]>(PieceBytes);
    for (qint64 left = n; left > 0;) {
        const qint64 got = file.read(piece.get(), std::min(left, PieceBytes));
        // A read of 0 (the file ends before n bytes) or of -1 ends the loop with failure.
        if (got <= 0) {
            why = file.errorString();
            return false;
        }
        buffer.insert(buffer.end(), piece.get(), piece.get() + got);
        left -= got;
    }
    return true;
}

}   // namespace

int16_t Check_Version_Text(const QString& text) {
    // For example, "V1304" gives 0, while "v1304" and "" give 1.
    if (text.isEmpty() || text[0] != u'V') return 1;
    return IsNumericText(text.mid(1)) ? 0 : 1;
}

int16_t IsFileData_Ver(const QString& fileDataVersion, Reporter& reporter) {
    // Accepted versions pass silently. Any other "V"-and-number text gets the message and 3.
    if (IsAcceptedFileVersion(fileDataVersion)) return 0;
    if (fileDataVersion == u"V1220" || fileDataVersion == u"V1230" || Check_Version_Text(fileDataVersion) == 0) {
        reporter.Message(QStringLiteral("IsFileData_Ver_Error!\nSoft FileVersion:%1\nOpen FileVersion:%2")
                             .arg(FileVersion::CurrentText, fileDataVersion),
                         MsgIcon::Exclamation);
        return 3;
    }
    return 1;
}

int16_t CheckFileHead(const QString& model, const QString& version) {
    // The model is cut at its first NUL and mapped through GetModelFileName before it is compared.
    if (GetModelFileName(RTrimAtNul(model)) != u"VE62402") return 1;
    const QString v = RTrimAtNul(version);
    return (v == u"V101" || v == u"V100") ? 0 : 2;
}

int16_t Check_Data_File_Head(const QString& path, DataFileHead& head, Reporter& reporter) {
    QFile file(path);
    return Check_Data_File_Head(file, head, reporter);
}

int16_t Check_Data_File_Head(QFile& file, DataFileHead& head, Reporter& reporter) {
    // Reset first, so that a failed check leaves no fields from an earlier file.
    head = DataFileHead{};
    const QString path = file.fileName();
    // Works on a handle the caller already opened or opens one here. The seek makes any earlier
    // position irrelevant.
    if (!file.isOpen() && !file.open(QIODevice::ReadOnly)) return RefuseDamaged(reporter, path, file.errorString());
    if (!file.seek(0)) return RefuseDamaged(reporter, path, file.errorString());

    const QByteArray version = file.read(VersionTextBytes);
    head.FileDataVersion = AnsiText(version);
    // This comes before the size check on purpose: an empty file, or one not starting with "V" and
    // digits, counts as legacy rather than damaged.
    if (Check_Version_Text(head.FileDataVersion) != 0) return HeadLegacy;

    const QByteArray length = file.read(4);
    if (version.size() != VersionTextBytes || length.size() != 4) return RefuseDamaged(reporter, path, TooShort());
    const int32_t n = LittleEndian32(length);
    head.PayloadLength = n;
    // The head must lie inside the payload and the trailer inside the file.
    if (n < ContainerHeadBytes || n > MaxPayloadLength || int64_t{9} + n + VersionTextBytes > file.size())
        return RefuseDamaged(reporter, path, LengthMismatch(n));

    const QByteArray headBytes = file.read(ContainerHeadBytes);
    // Jumps to the trailer at 9 + N without reading the payload.
    if (headBytes.size() != ContainerHeadBytes || !file.seek(int64_t{9} + n))
        return RefuseDamaged(reporter, path, file.errorString());
    const QByteArray trailer = file.read(VersionTextBytes);
    // The trailer is compared as raw bytes, not as decoded text.
    if (trailer != version)
        return RefuseDamaged(reporter, path,
                             QStringLiteral("The version text at its end differs from the one at its start: the file "
                                            "is cut short or damaged."));

    head.FileHeadModel = AnsiText(headBytes.left(8));
    // Band is little-endian at head offsets 8–9. Going through uint8_t stops a byte of 0x80 or
    // more from sign-extending; bytes 0x34, 0x12 give 0x1234.
    head.FileHeadBand =
        static_cast<int16_t>(static_cast<uint8_t>(headBytes[8]) | static_cast<uint8_t>(headBytes[9]) << 8);
    head.FileHeadVersion = AnsiText(headBytes.mid(10, 4));

    // The model is checked before the version, so another model's container gets no version
    // message.
    if (CheckFileHead(head.FileHeadModel, head.FileHeadVersion) != 0) return HeadOtherModel;
    const int16_t r = IsFileData_Ver(head.FileDataVersion, reporter);
    // The version text has already passed Check_Version_Text, so IsFileData_Ver can only give 0
    // (HeadOwnModel) or 3 (HeadRejected) here.
    return r != 0 ? r : int16_t{HeadOwnModel};
}

bool ReadDataFileContainer(const QString& path, QString& fileDataVersion, FileCursor& payload, QString* reason) {
    QFile file(path);
    return ReadDataFileContainer(file, fileDataVersion, payload, reason);
}

bool ReadDataFileContainer(QFile& file, QString& fileDataVersion, FileCursor& payload, QString* reason) {
    // On failure the lambda clears the buffer, so the cursor is left empty at position 0.
    payload.FileDataPos = 0;
    auto fail = [&](const QString& why) {
        payload.FileDataBuffer.clear();
        if (reason) *reason = QStringLiteral("%1\n%2").arg(FileName(file.fileName()), why);
        return false;
    };
    if (!file.isOpen() && !file.open(QIODevice::ReadOnly)) return fail(file.errorString());
    if (!file.seek(0)) return fail(file.errorString());
    const QByteArray version = file.read(VersionTextBytes);
    const QByteArray length = file.read(4);
    if (version.size() != VersionTextBytes || length.size() != 4) return fail(TooShort());
    const int32_t n = LittleEndian32(length);
    // Only needs N ≥ 1 and the payload to fit in the file; the trailer is neither read nor
    // compared here.
    if (n < 1 || n > MaxPayloadLength || int64_t{9} + n > file.size()) return fail(LengthMismatch(n));
    QString why;
    if (!ReadPayload(file, payload.FileDataBuffer, n, why)) return fail(why);
    // Set only after the payload is read, so a failure leaves the caller's version text unchanged.
    fileDataVersion = AnsiText(version);
    return true;
}

bool WriteDataFileContainer(const QString& path, const QString& fileDataVersion, const FileCursor& payload,
                            QString* reason, std::span<const uint8_t> inserted, int32_t insertedAt) {
    // A version text that is not exactly 5 Latin-1 bytes is thrown as a bug, not reported as a
    // failed save.
    const QByteArray version = fileDataVersion.toLatin1();
    if (version.size() != VersionTextBytes)
        throw TzError(ErrorKind::Bug, QStringLiteral("File version text \"%1\"").arg(fileDataVersion));
    const int32_t kept = payload.Length();
    // The total must fit in int32: with 2,000,000,000 kept bytes, at most 147,483,647 can be
    // inserted.
    if (insertedAt < 0 || insertedAt > kept ||
        inserted.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() - kept))
        throw TzError(
            ErrorKind::Bug,
            QStringLiteral("%1 payload bytes to insert at %2 of %3").arg(inserted.size()).arg(insertedAt).arg(kept));
    const int32_t n = kept + static_cast<int32_t>(inserted.size());
    QByteArray length;
    // Written unsigned, but N is non-negative, so the load reads back the same value as signed.
    ByteWriter(length).U32Le(uint32_t(n));

    QSaveFile file(path);
    auto fail = [&](const QString& why) {
        // Discards the temporary file, leaving the target as it was.
        file.cancelWriting();
        if (reason) *reason = QStringLiteral("%1\n%2").arg(FileName(path), why);
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    // Empty pieces count as written without a call to write.
    const auto put = [&file](const uint8_t* bytes, int64_t count) {
        return count == 0 || file.write(reinterpret_cast<const char*>(bytes), count) == count;
    };
    const uint8_t* bytes = payload.FileDataBuffer.data();
    // The write order is version, length, the payload before insertedAt, the inserted span, the
    // rest, then version; && stops at the first short write. With 10 kept bytes and 3 inserted at
    // 4, this gives bytes 0–3, the three inserted bytes, bytes 4–9, and N = 13.
    const bool written = file.write(version) == VersionTextBytes && file.write(length) == 4 && put(bytes, insertedAt) &&
                         put(inserted.data(), static_cast<int64_t>(inserted.size())) &&
                         put(bytes + insertedAt, kept - insertedAt) && file.write(version) == VersionTextBytes;
    if (!written) return fail(file.errorString());
    // Only commit replaces the target, so its failure is reported like a failed write.
    if (!file.commit()) return fail(file.errorString());
    return true;
}
