#include "tools/maintenance/picture/pic_files.h"

#include <QFile>
#include <QImageReader>
#include <QSaveFile>

#include <cstring>

QImage ReadPictureFile(const QString& path) {
    QImageReader reader(path);
    // The file's content decides the decoder, not its extension; its size is capped before decoding.
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(kPicReadLimitMB);
    QImage image;
    if (!reader.read(&image)) return {};
    return image;
}

PicFileResult LoadPicFile(const QString& path, PicState& pic) {
    const QImage image = ReadPictureFile(path);
    if (image.isNull()) return PicFileResult::Failed;
    return Pic_To_Bin(image, pic) ? PicFileResult::Ok : PicFileResult::Failed;
}

PicFileResult LoadBinFile(const QString& path, PicState& pic) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return PicFileResult::Failed;
    const QByteArray bytes = file.read(kPicBytes);
    if (bytes.size() != kPicBytes) return PicFileResult::Failed;
    std::memcpy(pic.Bin.data(), bytes.constData(), size_t(kPicBytes));
    Bin_To_Pic(pic);
    return PicFileResult::Ok;
}

PicFileResult SaveBinFile(const QString& path, const PicState& pic) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return PicFileResult::Failed;
    if (file.write(reinterpret_cast<const char*>(pic.Bin.data()), kPicBytes) != kPicBytes) {
        file.cancelWriting();
        return PicFileResult::Failed;
    }
    return file.commit() ? PicFileResult::Ok : PicFileResult::Failed;
}
