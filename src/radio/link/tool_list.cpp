/*
 * Builds the list frames and checks their replies, all big-endian with list 2's 0x80 marker.
 * AprsListCommands binds these functions to one list number as a ListCommands. ListReader steps
 * through one list with them: TakeCount sizes the caller's index. Each NextIndex/TakeIndex pair
 * fills one entry. NextChunk/TakeChunk then walk every record in chunks. Each Take checks against
 * the reader's current entry, record and offset, so it must follow the Next that set them.
 */
#include "radio/link/tool_list.h"

#include "app/lang_text.h"
#include "app/program_state.h"
#include "platform/byte_cursor.h"

#include <algorithm>

namespace {

// A number as it travels: four bytes, or for list 2 0x80 and the low three.
QByteArray ListNumber(int list, int32_t value) {
    QByteArray out;
    ByteWriter(out).U32Be(uint32_t(value));
    // ListNumber(1, 5) is 00 00 00 05 and ListNumber(2, 5) is 80 00 00 05; list 2 loses the top
    // byte.
    if (list == 2) out[0] = char(0x80);
    return out;
}

// The reply behind the echo when it has exactly the length wanted, else empty.
QByteArray Body(const QByteArray& reply, int echoLen, int length) {
    // With echoLen 6 and length 6 the reply must be exactly 12 bytes; a negative echo or any other
    // size gives an empty body.
    if (echoLen < 0 || reply.size() != echoLen + length) return {};
    return reply.mid(echoLen);
}

bool ListMarkerOK(const QByteArray& body, int list) {
    // Callers reach this only with a non-empty body, which is at least 6 bytes long.
    const uint8_t marker = uint8_t(body[1]);
    // List 1 needs a top byte below 0x80, which keeps its four-byte count non-negative.
    return list == 2 ? marker == 0x80 : marker < 0x80;
}

}   // namespace

// Language index 2 selects Chinese.
QString ToolMessageText(ToolMessage row) { return ToolMessageText(row, Program().LanguageIndex == 2); }

QString ToolMessageText(ToolMessage row, bool chinese) {
    switch (row) {
    case ToolMessage::PortOpenFailed:
        return chinese ? QStringLiteral("不能打开通信端口！") : QStringLiteral("Cannot Open Communication Port.");
    case ToolMessage::IdError:
        return chinese ? QStringLiteral("ID错误！") : QStringLiteral("ID Error!");
    case ToolMessage::ReadCompleted:
        return chinese ? QStringLiteral("读取完成。") : QStringLiteral("Read Completed.");
    case ToolMessage::ReadFailed:
        return chinese ? QStringLiteral("读取失败。") : QStringLiteral("Read Failed.");
    case ToolMessage::CommFailed:
        return chinese ? QStringLiteral("通信失败！") : QStringLiteral("Communication failed!");
    case ToolMessage::TooManyReports:
        return chinese ? QStringLiteral("电台的报告数量超出范围（每个列表最多513条）。")
                       : QStringLiteral("The radio lists more reports than can be read (at most 513 per list).");
    case ToolMessage::GetFileList:
        return chinese ? QStringLiteral("获取录音列表") : QStringLiteral("Get File List");
    case ToolMessage::QuitPlayMode:
        return chinese ? QStringLiteral("退出播放模式") : QStringLiteral("Quit Play Mode");
    }
    // Reached only for a value outside the enumeration.
    return {};
}

QByteArray KAprsFrame() { return QByteArrayLiteral("kaprs"); }

QByteArray ListCountFrame(int list) { return 'X' + ListNumber(list, 0) + '\x06'; }

QByteArray ListIndexFrame(int list, int32_t entry) { return 'V' + ListNumber(list, entry) + '\x06'; }

QByteArray ListDataFrame(int list, int32_t record, int32_t offset) {
    QByteArray out = 'M' + ListNumber(list, record);
    // Appends the offset as four big-endian bytes and then the chunk size, giving a 10-byte frame.
    ByteWriter::Appending(out).U32Be(uint32_t(offset)).U8(kListChunk);
    return out;
}

bool CheckSingleByteReply(const QByteArray& reply, int echoLen, uint8_t value) {
    const QByteArray b = Body(reply, echoLen, 1);
    return b.size() == 1 && uint8_t(b[0]) == value;
}

bool CheckKAprsReply(const QByteArray& reply, const QByteArray& sent, int echoLen) {
    const QByteArray b = Body(reply, echoLen, 3);
    // With echoLen 0 both sides of the echo comparison are empty, so only the body decides.
    return b == QByteArrayLiteral("KZ\x06") && reply.left(echoLen) == sent.left(echoLen);
}

bool CheckListCountReply(const QByteArray& reply, int echoLen, int list, int32_t& count) {
    const QByteArray b = Body(reply, echoLen, kCountReplyLen);
    if (b.isEmpty() || b[0] != 'X' || !ListMarkerOK(b, list) || b[5] != '\x06') return false;
    // List 2 keeps its marker in byte 1 and counts in three bytes.
    const int from = list == 2 ? 2 : 1;
    count = int32_t(ByteReader(b, "list count reply").At(size_t(from)).Be(5 - from));
    return true;
}

bool CheckListIndexReply(const QByteArray& reply, int echoLen, int list, int32_t entry) {
    const QByteArray b = Body(reply, echoLen, kIndexReplyLen);
    if (b.isEmpty() || b[0] != 'V' || !ListMarkerOK(b, list) || b[37] != '\x06') return false;
    // The entry number in bytes 1..4 must equal the one the frame for that entry carries.
    return b.mid(1, 4) == ListNumber(list, entry);
}

bool CheckListDataReply(const QByteArray& reply, int echoLen, int list, int32_t record, int32_t offset) {
    const QByteArray b = Body(reply, echoLen, kDataReplyLen);
    if (b.isEmpty() || b[0] != 'M' || !ListMarkerOK(b, list) || b[43] != '\x06') return false;
    // The record and offset asked for come back in front of the data.
    return b.mid(1, 8) == ListDataFrame(list, record, offset).mid(1, 8);
}

ListCommands AprsListCommands(int list) {
    ListCommands c;
    c.CountFrame = [list] { return ListCountFrame(list); };
    c.IndexFrame = [list](int32_t entry) { return ListIndexFrame(list, entry); };
    c.DataFrame = [list](int32_t record, int32_t offset) { return ListDataFrame(list, record, offset); };
    c.CountOK = [list](const QByteArray& reply, int echoLen, int32_t& count) {
        return CheckListCountReply(reply, echoLen, list, count);
    };
    c.IndexOK = [list](const QByteArray& reply, int echoLen, int32_t entry) {
        return CheckListIndexReply(reply, echoLen, list, entry);
    };
    c.DataOK = [list](const QByteArray& reply, int echoLen, int32_t record, int32_t offset) {
        return CheckListDataReply(reply, echoLen, list, record, offset);
    };
    return c;
}

ListReader::Taken ListReader::TakeCount(const QByteArray& reply, int echoLen, int32_t& claimed) {
    // A rejected reply leaves claimed at 0.
    claimed = 0;
    if (!cmd_.CountOK(reply, echoLen, claimed)) return Taken::No;
    // On TooMany neither count_ nor index_ changes.
    if (claimed > cmd_.MaxCount) return Taken::TooMany;
    count_ = claimed;
    // A count of 0 is stored but leaves index_ as it was.
    if (claimed >= 1) {
        index_.assign(size_t(claimed), ListIndexEntry{});
        for (int32_t k = 0; k < claimed; ++k) index_[size_t(k)].Index = k;
    }
    return Taken::Yes;
}

bool ListReader::NextIndex(bool first, ListRequest& out) {
    entry_ = first ? 0 : entry_ + 1;
    if (entry_ >= count_) return false;
    out = {cmd_.IndexFrame(entry_), cmd_.IndexReplyLen};
    return true;
}

bool ListReader::TakeIndex(const QByteArray& reply, int echoLen) {
    // An entry outside index_ is rejected before the reply is checked.
    if (entry_ < 0 || entry_ >= int32_t(index_.size()) || !cmd_.IndexOK(reply, echoLen, entry_)) return false;
    auto& data = index_[size_t(entry_)].Data;
    const qsizetype at = echoLen + cmd_.IndexDataAt;
    // IndexOK demands the exact length, so 33 bytes follow `at` and all 32 are copied.
    std::copy_n(reply.constData() + at, std::min<qsizetype>(qsizetype(data.size()), reply.size() - at),
                reinterpret_cast<char*>(data.data()));
    return true;
}

bool ListReader::NextChunk(bool first, ListRequest& out) {
    if (first) {
        record_ = 0;
        offset_ = 0;
    } else if ((offset_ += cmd_.Chunk) > cmd_.RecordBytes - cmd_.Chunk) {
        ++record_;
        offset_ = 0;
    }
    // A count of 0 ends the walk on the first call.
    if (record_ >= count_) return false;
    out = {cmd_.DataFrame(record_, offset_), cmd_.DataReplyLen};
    return true;
}

bool ListReader::TakeChunk(const QByteArray& reply, int echoLen, QByteArray& chunk) const {
    // The check uses record_ and offset_ from the last NextChunk.
    if (!cmd_.DataOK(reply, echoLen, record_, offset_)) return false;
    chunk = reply.mid(echoLen + cmd_.ChunkAt, cmd_.Chunk);
    return true;
}
