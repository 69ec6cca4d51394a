#pragma once
// The blocks of the working project and the radio's 32-byte pages.
//
// Page p is radio addresses 32p to 32p + 31. A block must start on a page boundary and no two
// blocks may share a page. The page table sorts the blocks by address and numbers their pages
// one after another; the write walks that numbering, and the last page of a block carries its
// remaining bytes followed by zeros. The flat image spans the lowest block's first byte to the
// highest block's last, gaps 0xFF; it is written in pieces, so blocks far apart cost no memory.
#include "tools/maintenance/update/update_project.h"

#include <QString>

#include <cstdint>
#include <vector>

class Reporter;

struct UpdatePageRange {
    uint32_t StartAddress = 0;
    int32_t DataOffset = 0;
    int32_t Length = 0;
    int64_t FirstPage = 0;
    int64_t LastPage = 0;
    int16_t Remainder = 0;   // bytes on the last page when it is not full
    int32_t PageIndex = 0;   // the block's first page in the numbering of all pages
};

struct UpdatePages {
    std::vector<UpdatePageRange> Ranges;   // by first page
    int32_t PageCount = 0;
};

// The file's name: the path up to its first NUL, trailing blanks removed, after the last "\" or "/".
QString Get_File_Name(const QString& path);

// Adds the file as a block, or replaces the block of the same name (case counts). The address base
// becomes 0. False, after a message, for an empty or unreadable file or a project that would
// outgrow its limits; the project is then unchanged.
bool Update_Add_Block(UpdateProject& project, const QString& path, Reporter& reporter);
// Removes block index with its bytes; later blocks' offsets move down.
void DeleteBlock(UpdateProject& project, int index);

// Checks the blocks against the pages and numbers the pages. False after the reason.
bool Update_Build_Pages(const UpdateProject& project, UpdatePages& pages, Reporter& reporter);

// One page of the numbering: the radio address (address base added) and its 32 bytes.
struct UpdatePage {
    uint32_t Address = 0;
    QByteArray Bytes;
};
bool PageAt(const UpdateProject& project, const UpdatePages& pages, int32_t page, UpdatePage& out);

// The flat image of a project whose pages were built: its size, and the file written in pieces
// ("Write .bin File, Success" or "Write .bin File, Failed"; an existing file is replaced only whole).
int64_t BinImageSize(const UpdatePages& pages);
bool Write_Bin_File(const UpdateProject& project, const UpdatePages& pages, const QString& path, Reporter& reporter);
