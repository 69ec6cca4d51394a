// Channels and VFOs between the working table and the radio image (layout in channel_layout.h).
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/default_names.h"
#include "radio/image/channel_layout.h"
#include "radio/image/image_codecs.h"
#include "radio/image/slot_table.h"

namespace {

constexpr int kChannelItem = 0;   // factory export item of the channels
constexpr SlotTable kChannelSlots{channel_layout::Bitmap, ChannelTable};

// Decodes both records into c; false (c unchanged) when a frequency is no digit text.
bool GetFreFromCommDataDetail(const CodecContext& ctx, ChannelData& c, uint32_t address) {
    ctx.Log(QStringLiteral("Init tempCHData"));
    // The record is decoded into a copy, so a frequency that is no digit text returns false with c
    // as it was, even though WalkChannel has left temp half-read.
    ChannelData temp = c;
    ImageReader first(ctx.Image, {ChannelTable.Name, address, 64});
    if (!WalkChannel(first, temp)) return false;
    // Read only after the first record succeeded; it sits SecondHalf (0x2000) above the first.
    ImageReader second(ctx.Image, {ChannelSecondTable.Name, address + channel_layout::SecondHalf, 64});
    WalkChannelSecond(second, temp);
    // These step names are logged in one run after both reads, and only with the comm log on; a
    // failed first record logs none of them.
    if (ctx.CommLog) {
        for (const char* step : {"tempCHData.RX_Fre OK",        "tempCHData.Offset_Fre OK",
                                 "tempCHData Byte8 OK",         "tempCHData Byte9 OK",
                                 "tempCHData.Enc_CTCSS OK",     "tempCHData.Dec_CTCSS OK",
                                 "tempCHData.Enc_DCS OK",       "tempCHData.Dec_DCS OK",
                                 "tempCHData.Define_CTCSS OK",  "tempCHData.R2ToneDecGroup OK",
                                 "tempCHData.Call_ID_Index OK", "tempCHData.Own_ID OK",
                                 "tempCHData.Ptt_ID,SQLCON OK", "tempCHData.RepLock,RPGA OK",
                                 "tempCHData.ScanList OK",      "tempCHData.GroupID OK",
                                 "tempCHData.RPGRCODE_2T OK",   "tempCHData.RPGRCODE_5T OK",
                                 "tempCHData.DTMFCode OK",      "tempCHData.CC OK",
                                 "tempCHData Byte33 OK",        "tempCHData.EMG_Key OK",
                                 "tempCHData.Name OK"})
            ctx.Log(QLatin1String(step));
    }
    // Derives set_tdma_item_en from the TDMA bits: 0 gives 0 for a simplex channel and 1
    // otherwise, 1 gives 2, 2 gives 3, and any other value keeps what the copy already had.
    switch (temp.TDMA) {
    case 0:
        temp.set_tdma_item_en = temp.simplex == 1 ? 0 : 1;
        break;
    case 1:
        temp.set_tdma_item_en = 2;
        break;
    case 2:
        temp.set_tdma_item_en = 3;
        break;
    default:
        break;
    }
    c = temp;
    ctx.Log(QStringLiteral("Return tempCHData"));
    return true;
}

}   // namespace

void SetCommDataByChannel(CodecContext& ctx) {
    RunEncoder(ctx, "SetCommDataByChannel", [&] {
        ctx.OpenWriteGate(kChannelItem);
        // The table index places the record: IDs are index + 1 in the working table.
        WriteSlots(
            ctx, kChannelSlots, [&](int32_t n) { return ctx.Tables.ChannelDadas[static_cast<size_t>(n)]; },
            [&](ImageWriter& first, ChannelData& c, int32_t n) {
                // The first record goes to the writer WriteSlots hands in for slot n; the second
                // is written on its own at the same index of ChannelSecondTable, 0x2000 higher.
                WalkChannel(first, c);
                auto second = ctx.Writer(ChannelSecondTable.Block(n));
                WalkChannelSecond(second, c);
            });
    });
}

void GetFreFromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "GetFreFromCommData", [&](DecodeSpot& spot) {
        Codeplug& cp = ctx.Tables;
        // The whole channel table is reset first, so a channel whose bit is 0, or whose frequency
        // fails, keeps what InitChannelData left.
        InitChannelData(cp);
        ctx.Log(QStringLiteral("ClearCH OK"));
        ImageReader bitmap(ctx.Image, channel_layout::Bitmap);
        for (int i = 0; i < Codeplug::ChannelCount; ++i) {
            // Example: i = 130 is bank 1, place 2, so 0x00800000 + 2 x 64 + 1 x 0x40000 =
            // 0x00840080.
            const uint32_t address = channel_layout::Address(i);
            spot.Set(QString::number(i), {{address, 64}});
            if (ctx.CommLog)
                ctx.Log(QStringLiteral("Get ChannelDadas%1,%2,%2,%3,%4").arg(i).arg(i / 8).arg(i / 128).arg(i % 128));
            // Starts from the reset entry, so fields the walks leave alone keep their reset
            // values.
            ChannelData c = cp.ChannelDadas[static_cast<size_t>(i)];
            c.ID = static_cast<int16_t>(i + 1);
            ctx.Log(QStringLiteral("tempCHData.ID %1").arg(c.ID));
            // Bit i of the presence bitmap decides whether channel i is read at all.
            bitmap.Bit(c.Valid, static_cast<uint32_t>(i));
            if (i >= Codeplug::Channels) c.Valid = 1;   // the VFOs are always read
            ctx.Log(QStringLiteral("tempCHData.Valid%1").arg(c.Valid));
            if (c.Valid != 1) continue;
            ctx.Log(QStringLiteral("Start GetFreFromCommData Detail"));
            const bool ok = GetFreFromCommDataDetail(ctx, c, address);
            ctx.Log(QStringLiteral("GetFreFromCommData Detail OK"));
            if (!ok) continue;   // no frequency: the channel stays empty
            if (i < Codeplug::Channels) {
                ctx.Log(QStringLiteral("Valid tempCHData.Name,") + c.Name.Text());
                // A channel in use with an empty name gets the default name for its index.
                if (c.Name.Text().isEmpty()) c.Name = GetDefaultName_Channel(cp, static_cast<int16_t>(i));
                ctx.Log(QStringLiteral("Valid tempCHData.Name OK,") + c.Name.Text());
            } else {
                // The radio's VFO names are not the program's: keep ours.
                c.Name = cp.ChannelDadas[static_cast<size_t>(i)].Name;
                ctx.Log(QStringLiteral("VFO Name"));
            }
            // Only a channel in use whose records decoded is stored; every other entry keeps its
            // reset state.
            cp.ChannelDadas[static_cast<size_t>(i)] = c;
            ctx.Log(QStringLiteral("ChannelDadas:%1 OK").arg(i));
        }
    });
}
