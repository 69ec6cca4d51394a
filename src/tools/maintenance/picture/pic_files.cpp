#include "tools/maintenance/picture/pic_files.h"

#include "platform/file_head.h"

#include <QFile>
#include <QImageReader>

#include <cstring>

QImage ReadPictureFile(const QString& path, QString* why) {
    QImageReader reader(path);
    // The file's content decides the decoder, not its extension; its size is capped before decoding.
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(kPicReadLimitMB);
    // The declared size is checked before any pixel is decoded: a few bytes can claim millions.
    const QSize declared = reader.size();
    if (declared.width() > kPicMaxSide || declared.height() > kPicMaxSide) {
        if (why)
            *why = QStringLiteral("The picture is %1 x %2 pixels; pictures up to %3 pixels wide and high can be used.")
                       .arg(declared.width())
                       .arg(declared.height())
                       .arg(kPicMaxSide);
        return {};
    }
    // A decoder that can reduce while decoding (JPEG) does the first step of the reduction.
    const QSize work = PicWorkingSize(declared);
    if (declared.isValid() && work != declared && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(work);
    QImage image;
    if (!reader.read(&image)) return {};
    return image;
}

PicFileResult LoadPicFile(const QString& path, PicState& pic, QString* why) {
    const QImage image = ReadPictureFile(path, why);
    if (image.isNull()) return PicFileResult::Failed;
    return Pic_To_Bin(image, pic) ? PicFileResult::Ok : PicFileResult::Failed;
}

PicFileResult LoadBinFile(const QString& path, PicState& pic, QString* why) {
    const auto fail = [why](const QString& reason) {
        if (why) *why = reason;
        return PicFileResult::Failed;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(file.errorString());
    const QByteArray bytes = file.read(kPicBytes);
    if (bytes.size() != kPicBytes) {
        if (file.error() != QFileDevice::NoError) return fail(file.errorString());
        return fail(QStringLiteral("The file holds %1 bytes; a picture takes %2.").arg(bytes.size()).arg(kPicBytes));
    }
    std::memcpy(pic.Bin.data(), bytes.constData(), size_t(kPicBytes));
    Bin_To_Pic(pic);
    return PicFileResult::Ok;
}

PicFileResult SaveBinFile(const QString& path, const PicState& pic, QString* why) {
    const QByteArray bytes(reinterpret_cast<const char*>(pic.Bin.data()), kPicBytes);
    return WriteWholeFile(path, bytes, why) ? PicFileResult::Ok : PicFileResult::Failed;
}
