// The call book and the prefab messages between the working tables and the radio image (layout in
// message_layout.h).
#include "app/code_texts.h"
#include "model/codeplug.h"
#include "radio/image/image_codecs.h"
#include "radio/image/message_layout.h"

#include <memory>

namespace {

constexpr int kCallBookItem = 10;
constexpr int kMessageItem = 12;
constexpr int kMessages = 100;

bool IsDecimalText(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The stored digits of the first Num characters of CallID (a 0 digit after an odd count); false
// when they are no digit text that fits the seven bytes.
bool CallIdDigits(const CB& c, message_layout::CallDigits& out) {
    if (c.Num < 0) return false;
    QString digits = c.CallID.Text().left(c.Num);
    if (c.Num % 2 == 1) digits += u'0';
    if (!IsDecimalText(digits) || digits.size() != c.Num + c.Num % 2 || digits.size() > 2 * 7) return false;
    for (qsizetype k = 0; k < digits.size(); k += 2)
        out.Bytes[static_cast<size_t>(k / 2)] =
            static_cast<uint8_t>((digits[k].unicode() - u'0') << 4 | (digits[k + 1].unicode() - u'0'));
    return true;
}

// The smallest message in use after index i (-1: the first in use); FF when there is none.
uint8_t GetNextPreSMSIndex(const Codeplug& cp, int i) {
    for (int j = i + 1; j < kMessages; ++j)
        if (cp.PreSMSs[static_cast<size_t>(j)].Valid > 0) return static_cast<uint8_t>(j);
    return 0xFF;
}

// Takes message r of the radio's slotBytes into PreSMSs(d) and moves both on; false when r names no
// message in use or the chain ends.
bool CopyPreSMSChainEntry(Codeplug& cp, const std::array<SMSData, kMessages>& read, int& d, int& r) {
    if (r < 0 || r >= kMessages || read[static_cast<size_t>(r)].Valid <= 0) return false;
    SMSData& m = cp.PreSMSs[static_cast<size_t>(d)];
    const SMSData& from = read[static_cast<size_t>(r)];
    m.Valid = 1;
    m.Attr = from.Attr;
    m.Code = from.Code;
    m.Context = from.Context;
    ++d;
    r = from.NextIndex;
    return r < kMessages;
}

}   // namespace

void SetCommDataByCB(CodecContext& ctx) {
    RunEncoder(ctx, "SetCommDataByCB", [&] {
        auto& book = ctx.Tables.CBs;
        // The entries in use move to the front, in their order: the radio's slotBytes are the indexes.
        for (size_t i = 0; i + 1 < book.size(); ++i) {
            if (book[i].Valid > 0) continue;
            size_t next = i + 1;
            while (next < book.size() && book[next].Valid <= 0) ++next;
            if (next == book.size()) break;
            std::swap(book[i], book[next]);
        }
        ctx.OpenWriteGate(kCallBookItem);
        auto slotBytes = ctx.Writer(message_layout::CallBookSlots);
        auto flags = ctx.Writer(message_layout::CallBookFlags);
        for (int32_t i = 0; i < CallBookTable.Count; ++i) {
            CB c = book[static_cast<size_t>(i)];
            uint8_t slot = message_layout::Free;
            uint8_t flag = message_layout::Free;
            if (c.Valid > 0) {
                slot = static_cast<uint8_t>(i);
                flag = message_layout::InUse;
                message_layout::CallDigits digits;
                // A number the radio cannot hold is said and left out; the entry still goes.
                if (!CallIdDigits(c, digits))
                    ctx.Report.Message(QStringLiteral("SetCommDataByCBError_CallID"), MsgIcon::Exclamation);
                WriteRecord(ctx, "Call book entry", i + 1, c, [&] {
                    auto w = ctx.Writer(CallBookTable.Block(i));
                    WalkCallBook(w, c, digits);
                });
            }
            slotBytes.B(slot);
            flags.B(flag);
        }
    });
}

void GetCBFromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "GetCBFromCommData", [&](DecodeSpot& spot) {
        ImageReader slotBytes(ctx.Image, message_layout::CallBookSlots);
        ImageReader flags(ctx.Image, message_layout::CallBookFlags);
        for (int32_t i = 0; i < CallBookTable.Count; ++i) {
            uint8_t slot = 0;
            uint8_t flag = 0;
            slotBytes.B(slot);
            flags.B(flag);
            CB& c = ctx.Tables.CBs[static_cast<size_t>(i)];
            c.Valid = flag == message_layout::InUse ? 1 : 0;
            if (c.Valid == 0) continue;
            // A slot past the table, or digits that are none, are erased memory: the entry is free.
            if (slot >= CallBookTable.Count) {
                c.Valid = 0;
                continue;
            }
            spot.Set(QString::number(i), {{CallBookTable.AddressOf(slot), CallBookTable.Size}});
            CB read = c;
            message_layout::CallDigits digits;
            ImageReader r(ctx.Image, CallBookTable.Block(slot));
            WalkCallBook(r, read, digits);
            QString hex;
            for (uint8_t b : digits.Bytes) hex += ByteToHex2(b);
            const QString callId = hex.left(read.Num);
            if (read.Num > hex.size() || (read.Num > 0 && !IsDecimalText(callId))) {
                c.Valid = 0;
                continue;
            }
            read.CallID = callId;
            c = read;
        }
    });
}

void SetCommDataByPreSMS(CodecContext& ctx) {
    RunEncoder(ctx, "SetCommDataByPreSMS", [&] {
        const Codeplug& cp = ctx.Tables;
        ctx.OpenWriteGate(kMessageItem);
        uint8_t first = GetNextPreSMSIndex(cp, -1);
        auto head = ctx.Writer(message_layout::FirstMessage);
        head.B(first);
        auto flags = ctx.Writer(message_layout::MessageFlags);
        for (int32_t i = 0; i < kMessages; ++i) {
            SMSData m = cp.PreSMSs[static_cast<size_t>(i)];
            uint8_t flag = m.Valid > 0 ? message_layout::InUse : message_layout::Free;
            flags.B(flag);
            if (m.Valid <= 0) continue;
            m.NextIndex = GetNextPreSMSIndex(cp, i);
            m.NoteAdd = static_cast<int16_t>(i);   // each message keeps the text slot of its index
            WriteRecord(ctx, "Message", i + 1, m, [&] {
                auto index = ctx.Writer(MessageIndexTable.Block(i));
                WalkMessageIndex(index, m);
                auto text = ctx.Writer(MessageTextTable.Block(i));
                WalkMessageText(text, m);
            });
        }
    });
}

void GetPreSMSFromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "GetPreSMSFromCommData", [&](DecodeSpot& spot) {
        Codeplug& cp = ctx.Tables;
        uint8_t first = 0;
        ImageReader head(ctx.Image, message_layout::FirstMessage);
        head.B(first);
        // The messages in the order of their radio slotBytes, until the chain is followed.
        auto read = std::make_unique<std::array<SMSData, kMessages>>();
        ImageReader flags(ctx.Image, message_layout::MessageFlags);
        for (int32_t i = 0; i < kMessages; ++i) {
            SMSData& m = (*read)[static_cast<size_t>(i)];
            uint8_t flag = 0;
            flags.B(flag);
            m.Valid = flag == message_layout::InUse ? 1 : 0;
            if (m.Valid == 0) continue;
            spot.Set(QString::number(i), {{MessageIndexTable.AddressOf(i), MessageIndexTable.Size}});
            ImageReader index(ctx.Image, MessageIndexTable.Block(i));
            // A code that is no digit text reads as none.
            if (!WalkMessageIndex(index, m)) m.Code = 0;
            // A text slot past the table is erased memory: the message has no text.
            if (m.NoteAdd >= 0 && m.NoteAdd < kMessages) {
                ImageReader text(ctx.Image, MessageTextTable.Block(m.NoteAdd));
                WalkMessageText(text, m);
            }
        }
        for (SMSData& m : cp.PreSMSs) m.Valid = 0;
        int d = 0;
        int r = first;
        for (int step = 0; step < kMessages; ++step)
            if (!CopyPreSMSChainEntry(cp, *read, d, r)) break;
    });
}
