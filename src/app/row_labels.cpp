/*
 * Builds the row label a grid shows from a list number, a 1-based record index and a page, with
 * VFO names past the last record of the channel and FM channel lists.
 */
#include "app/row_labels.h"

namespace {
constexpr int16_t ChannelList = 0;
constexpr int16_t FmChannelList = 13;
constexpr int32_t LastChannel = 4000;
constexpr int32_t LastFmChannel = 100;
constexpr int64_t RecordsPerPage = 20000;
}   // namespace

QString GetRowNoText(int16_t list, int32_t index, int16_t page) {
    if (list == ChannelList) {
        // Index 4001 gives 65 + 0, the letter A, so "VFO A"; 4002 gives "VFO B".
        if (index > LastChannel) return QStringLiteral("VFO ") + QChar(static_cast<char16_t>(65 + (index - 4001)));
        return QString::number(index);
    }
    if (list == FmChannelList) {
        if (index > LastFmChannel) return QStringLiteral("VFO") + QString::number(index - LastFmChannel);
        return QString::number(index);
    }
    // Page 2, index 7 gives 2 * 20000 + 7 = "40007"; the 64-bit product cannot overflow for any
    // int16 page.
    return QString::number(static_cast<int64_t>(page) * RecordsPerPage + index);
}
