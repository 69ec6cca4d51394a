// Scan lists and RX group lists between the working tables and the radio image (layout in
// scan_layout.h).
#include "files/section_counts.h"
#include "model/codeplug.h"
#include "model/default_names.h"
#include "radio/image/image_codecs.h"
#include "radio/image/scan_layout.h"

namespace {

constexpr int kScanItem = 3;
constexpr int kGroupItem = 16;

}  // namespace

void SetCommDataByScan(CodecContext& ctx) {
    RunEncoder(ctx, "SetCommDataByScan", [&] {
        ctx.OpenWriteGate(kScanItem);
        auto bitmap = ctx.Writer(scan_layout::ScanBitmap);
        for (int32_t s = 0; s < ScanListTable.Count; ++s) {
            ScanList list = ctx.Tables.Scans[static_cast<size_t>(s)];
            bitmap.Bit(list.Valid, static_cast<uint32_t>(s));
            if (list.Valid <= 0) continue;
            auto w = ctx.Writer(ScanListTable.Block(s));
            WalkScanList(w, list);
        }
    });
}

void GetScanFromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "GetScanFromCommData", [&](DecodeSpot& spot) {
        ImageReader bitmap(ctx.Image, scan_layout::ScanBitmap);
        for (int32_t s = 0; s < ScanListTable.Count; ++s) {
            spot.Set(QString::number(s), {{ScanListTable.AddressOf(s), ScanListTable.Size}});
            ScanList& list = ctx.Tables.Scans[static_cast<size_t>(s)];
            bitmap.Bit(list.Valid, static_cast<uint32_t>(s));
            if (list.Valid != 1) continue;
            ImageReader r(ctx.Image, ScanListTable.Block(s));
            WalkScanList(r, list);
            if (list.Name.Text().isEmpty()) list.Name = GetDefaultName_ScanList(ctx.Tables, s);
            if (list.ChannelList2.CH_Count == 0) list.Valid = 0;
        }
    });
}

void SetCommDataByGCall(CodecContext& ctx) {
    RunEncoder(ctx, "SetCommDataByGCall", [&] {
        ctx.OpenWriteGate(kGroupItem);
        auto bitmap = ctx.Writer(scan_layout::GroupBitmap);
        for (int32_t g = 0; g < GroupListTable.Count; ++g) {
            GCall& working = ctx.Tables.GCall_List[static_cast<size_t>(g)];
            Trim_Member_Count(working);   // the trimmed count stays in the working table
            GCall list = working;
            bitmap.Bit(list.Valid, static_cast<uint32_t>(g));
            if (list.Valid <= 0) continue;
            auto w = ctx.Writer(GroupListTable.Block(g));
            WalkGroupList(w, list);
        }
    });
}

void GetGCallFromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "GetGCallFromCommData", [&](DecodeSpot& spot) {
        ImageReader bitmap(ctx.Image, scan_layout::GroupBitmap);
        for (int32_t g = 0; g < GroupListTable.Count; ++g) {
            spot.Set(QStringLiteral("%1,0").arg(g), {{GroupListTable.AddressOf(g), GroupListTable.Size}});
            GCall& list = ctx.Tables.GCall_List[static_cast<size_t>(g)];
            bitmap.Bit(list.Valid, static_cast<uint32_t>(g));
            if (list.Valid != 1) continue;
            ImageReader r(ctx.Image, GroupListTable.Block(g));
            WalkGroupList(r, list);
        }
    });
}
