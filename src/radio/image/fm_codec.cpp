// FM broadcast channels and the FM VFO between the working table and the radio image (layout in
// fm_layout.h).
#include "model/codeplug.h"
#include "radio/image/fm_layout.h"
#include "radio/image/image_codecs.h"

namespace {

constexpr int kFmItem = 13;

ImageBlock EntryBlock(int i) { return i < Codeplug::FmChannels ? FmChannelTable.Block(i) : FmVfoTable.Block(0); }

}   // namespace

void SetCommDataByFM(CodecContext& ctx) {
    RunEncoder(ctx, "SetCommDataByFM", [&] {
        ctx.OpenWriteGate(kFmItem);
        auto presence = ctx.Writer(fm_layout::Presence);
        auto scan = ctx.Writer(fm_layout::Scan);
        for (int i = 0; i < Codeplug::FmCount; ++i) {
            Fmdata f = ctx.Tables.FMDadas[static_cast<size_t>(i)];
            if (i < Codeplug::FmChannels) {
                presence.Bit(f.Valid, static_cast<uint32_t>(i));
                // A free channel is in no scan, whatever it holds.
                if (f.Valid > 0) scan.Bit(f.Scan, static_cast<uint32_t>(i));
            }
            if (f.Valid <= 0) continue;
            WriteRecord(ctx, "FM channel", i + 1, f, [&] {
                auto w = ctx.Writer(EntryBlock(i));
                WalkFmChannel(w, f);
            });
        }
    });
}

void GetFMFromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "GetFMFromCommData", [&](DecodeSpot& spot) {
        ImageReader presence(ctx.Image, fm_layout::Presence);
        ImageReader scan(ctx.Image, fm_layout::Scan);
        for (int i = 0; i < Codeplug::FmCount; ++i) {
            Fmdata& f = ctx.Tables.FMDadas[static_cast<size_t>(i)];
            const ImageBlock block = EntryBlock(i);
            spot.Set(QString::number(i), {{block.Address, block.Size}});
            if (i < Codeplug::FmChannels) {
                presence.Bit(f.Valid, static_cast<uint32_t>(i));
                if (f.Valid == 1) scan.Bit(f.Scan, static_cast<uint32_t>(i));
            } else {
                f.Valid = 1;   // the FM VFO is always read
                f.Scan = 0;
            }
            if (f.Valid != 1) continue;
            Fmdata read = f;
            ImageReader r(ctx.Image, block);
            // A frequency that is no digit text leaves the entry free.
            if (WalkFmChannel(r, read))
                f = read;
            else
                f.Valid = 0;
        }
    });
}
