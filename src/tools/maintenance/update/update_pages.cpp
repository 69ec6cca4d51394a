/*
 * Turns the project's blocks into the radio's 32-byte pages, and edits the block list and its data
 * together. Adding or deleting a block moves the shared data bytes and corrects every later
 * DataOffset, and keeps the head's count and length in step with them. Update_Build_Pages must run
 * before PageAt, BinImageSize or Write_Bin_File: it checks alignment, bounds and overlap, sorts
 * the ranges by page and gives each block its first index in one continuous page numbering.
 */
#include "tools/maintenance/update/update_pages.h"

#include "files/data_file_io.h"
#include "platform/reporter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <limits>

namespace {

constexpr int kPage = 32;
const QString kNotAligned = QStringLiteral("The data block start address is not page-aligned, please check!");

}   // namespace

// Example: "C:\work\a.bin  " followed by a NUL and more text gives "a.bin". With no separator,
// lastIndexOf gives -1 and the whole name is kept.
QString Get_File_Name(const QString& path) {
    QString p = path;
    const qsizetype nul = p.indexOf(QChar(0));
    if (nul >= 0) p.truncate(nul);
    while (p.endsWith(QLatin1Char(' '))) p.chop(1);
    const qsizetype cut = std::max(p.lastIndexOf(QLatin1Char('\\')), p.lastIndexOf(QLatin1Char('/')));
    return p.mid(cut + 1);
}

bool Update_Add_Block(UpdateProject& project, const QString& path, Reporter& reporter) {
    QFile f(path);
    const qint64 size = QFileInfo(path).size();
    // A missing file also reports size 0, so it is refused here too.
    if (size < 1) {
        reporter.Message(QStringLiteral("File is NULL!"));
        return false;
    }
    const QString name = Get_File_Name(path);
    const QByteArray nameField = BlockNameField(name);
    auto it = std::find_if(project.Blocks.begin(), project.Blocks.end(),
                           [&](const UpdateBlock& k) { return FieldBytes(k.FileName) == FieldBytes(nameField); });
    // The data size after the change: a replaced block gives back its old length. The block-count
    // limit applies only when a new block would be added.
    const int64_t grown = int64_t(project.Data.size()) + size - (it == project.Blocks.end() ? 0 : it->Length);
    if (grown > std::numeric_limits<int32_t>::max() ||
        (it == project.Blocks.end() && project.Blocks.size() >= size_t(std::numeric_limits<int16_t>::max()))) {
        reporter.Message(QStringLiteral("The project cannot hold this file."));
        return false;
    }
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly)) bytes = f.read(size);
    // Nothing in the project has changed yet, so a short or failed read leaves it as it was.
    if (bytes.size() != size) {
        reporter.Message(QStringLiteral("File Open Failed!"));
        return false;
    }
    const int32_t length = int32_t(size);
    if (it == project.Blocks.end()) {
        UpdateBlock k;
        k.FileName = nameField;
        k.Length = length;
        k.DataOffset = int32_t(project.Data.size());
        project.Blocks.push_back(k);
        project.Data += bytes;
    } else {
        // Example: a 100-byte block at offset 40 replaced by 120 bytes gives d = 20. Every block
        // stored after offset 40 moves up 20 bytes.
        const int32_t d = length - it->Length;
        const int32_t offset = it->DataOffset;
        project.Data.replace(offset, it->Length, bytes);
        if (d != 0)
            for (UpdateBlock& k : project.Blocks)
                if (k.DataOffset > offset) k.DataOffset += d;
        it->Length = length;
    }
    project.Head.BlockCount = int16_t(project.Blocks.size());
    project.Head.DataLength = int32_t(project.Data.size());
    // Both new and replaced blocks reset the base, so page addresses are the blocks' own start
    // addresses.
    project.Head.AddressBase = 0;
    return true;
}

void DeleteBlock(UpdateProject& project, int index) {
    if (index < 0 || size_t(index) >= project.Blocks.size()) return;
    const UpdateBlock gone = project.Blocks[size_t(index)];
    // The offset and length are clamped into the data. Example: with 100 bytes of data, offset 90
    // and length 20 remove only bytes 90 to 99, and later offsets drop by 10.
    const int32_t o = std::clamp<int32_t>(gone.DataOffset, 0, int32_t(project.Data.size()));
    const int32_t l = std::clamp<int32_t>(gone.Length, 0, int32_t(project.Data.size()) - o);
    project.Data.remove(o, l);
    project.Blocks.erase(project.Blocks.begin() + index);
    for (UpdateBlock& k : project.Blocks)
        if (k.DataOffset > o) k.DataOffset -= l;
    project.Head.BlockCount = int16_t(project.Blocks.size());
    project.Head.DataLength = int32_t(project.Data.size());
}

bool Update_Build_Pages(const UpdateProject& project, UpdatePages& pages, Reporter& reporter) {
    // The page table is cleared first, so every failure leaves it empty.
    pages = {};
    if (project.Data.isEmpty() || project.Blocks.empty()) {
        reporter.Message(QStringLiteral("no data!"));
        return false;
    }
    std::vector<UpdatePageRange> ranges;
    for (const UpdateBlock& k : project.Blocks) {
        UpdatePageRange r;
        r.StartAddress = uint32_t(k.StartAddress);
        r.DataOffset = k.DataOffset;
        r.Length = k.Length;
        if (r.StartAddress % kPage != 0) {
            reporter.Message(kNotAligned);
            return false;
        }
        // The file was checked when opened; a block whose bytes leave the data is never sent.
        if (k.Length < 0 || k.DataOffset < 0 || int64_t(k.DataOffset) + k.Length > project.Data.size()) {
            reporter.Message(QStringLiteral("no data!"));
            return false;
        }
        // Example: start 64 and length 70 give end 134, FirstPage 2, Remainder 6 and LastPage 4,
        // which is three pages. Length 64 gives end 128, Remainder 0 and LastPage 3. Length 0
        // gives LastPage = FirstPage - 1, so the block has no pages.
        r.FirstPage = r.StartAddress / kPage;
        const int64_t end = int64_t(r.StartAddress) + k.Length;
        r.Remainder = int16_t(end % kPage);
        r.LastPage = r.Remainder == 0 ? end / kPage - 1 : end / kPage;
        ranges.push_back(r);
    }
    // Ranges with the same first page keep their block order. They then fail the overlap check
    // below unless the first one is empty.
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const UpdatePageRange& a, const UpdatePageRange& b) { return a.FirstPage < b.FirstPage; });
    for (size_t i = 0; i + 1 < ranges.size(); ++i) {
        // A shared page is reported with the alignment message.
        if (ranges[i].LastPage >= ranges[i + 1].FirstPage) {
            reporter.Message(kNotAligned);
            return false;
        }
    }
    // Pages are numbered one block after another. Example: blocks of 3 and 2 pages get PageIndex 0
    // and 3, and PageCount is 5.
    int64_t index = 0;
    for (UpdatePageRange& r : ranges) {
        r.PageIndex = int32_t(index);
        index += r.LastPage - r.FirstPage + 1;
    }
    pages.Ranges = std::move(ranges);
    pages.PageCount = int32_t(index);
    return true;
}

bool PageAt(const UpdateProject& project, const UpdatePages& pages, int32_t page, UpdatePage& out) {
    // The block with the greatest first index not above the page.
    auto it = std::upper_bound(pages.Ranges.begin(), pages.Ranges.end(), page,
                               [](int32_t p, const UpdatePageRange& r) { return p < r.PageIndex; });
    // The ranges are in ascending PageIndex order, which upper_bound needs. A page before the
    // first index, or a negative page, has no range.
    if (page < 0 || it == pages.Ranges.begin()) return false;
    const UpdatePageRange& r = *--it;
    const int64_t n = page - r.PageIndex;
    // Beyond the range's last page, meaning past the final page count, there is nothing to return.
    if (n > r.LastPage - r.FirstPage) return false;
    out.Address = uint32_t(r.StartAddress + uint32_t(project.Head.AddressBase) + uint32_t(n * kPage));
    // Only the last page of a block can be short. Example: the 70-byte block above has n = 2 on
    // its last page and takes 6 bytes, which the padding extends with 26 zero bytes.
    const int count = n == r.LastPage - r.FirstPage && r.Remainder != 0 ? r.Remainder : kPage;
    out.Bytes = project.Data.mid(r.DataOffset + n * kPage, count).leftJustified(kPage, '\0', true);
    return true;
}

int64_t BinImageSize(const UpdatePages& pages) {
    if (pages.Ranges.empty()) return 0;
    const UpdatePageRange& last = pages.Ranges.back();
    // The ranges are sorted by first page, so the front range has the lowest start and the back
    // range the highest.
    return int64_t(last.StartAddress) + last.Length - pages.Ranges.front().StartAddress;
}

bool Write_Bin_File(const UpdateProject& project, const UpdatePages& pages, const QString& path, Reporter& reporter) {
    QSaveFile f(path);
    bool ok = f.open(QIODevice::WriteOnly);
    // Gaps are written from this 64 KiB buffer of 0xFF in pieces, so a large gap never needs a
    // buffer of its own size.
    const QByteArray gap(64 * 1024, char(0xFF));
    const int64_t base = pages.Ranges.empty() ? 0 : int64_t(pages.Ranges.front().StartAddress);
    int64_t at = 0;
    for (const UpdatePageRange& r : pages.Ranges) {
        if (!ok) break;
        // fill is the distance from what has been written so far to this block's place in the
        // image, measured from the lowest start.
        for (int64_t fill = int64_t(r.StartAddress) - base - at; ok && fill > 0; fill -= gap.size())
            ok = f.write(gap.constData(), std::min<int64_t>(fill, gap.size())) >= 0;
        at = std::max(at, int64_t(r.StartAddress) - base);
        ok = ok && f.write(project.Data.constData() + r.DataOffset, r.Length) == r.Length;
        at += r.Length;
    }
    // QSaveFile replaces the target only on commit, so any failure leaves an existing file whole.
    ok = ok && f.commit();
    if (ok) {
        reporter.Message(QStringLiteral("Write .bin File, Success"));
        return true;
    }
    // The error text is taken before cancelWriting discards the temporary file.
    const QString why = f.errorString();
    f.cancelWriting();
    reporter.Message(FileFailureText(QStringLiteral("Write .bin File, Failed"), path, why), MsgIcon::Exclamation);
    return false;
}
