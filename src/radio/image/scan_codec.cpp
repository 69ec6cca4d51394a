// Scan lists and RX group lists between the working tables and the radio image (layout in
// scan_layout.h).
#include "files/section_counts.h"
#include "model/codeplug.h"
#include "model/default_names.h"
#include "radio/image/image_codecs.h"
#include "radio/image/scan_layout.h"
#include "radio/image/slot_table.h"

namespace {

constexpr int kScanItem = 3;
constexpr int kGroupItem = 16;
constexpr SlotTable ScanSlots{scan_layout::ScanBitmap, ScanListTable};
// The third argument formats index g as a text, for example 7 gives "7,0".
constexpr SlotTable GroupSlots{scan_layout::GroupBitmap, GroupListTable,
                               [](int32_t g) { return QStringLiteral("%1,0").arg(g); }};

}   // namespace

void SetCommDataByScan(CodecContext& ctx) {
    RunEncoder(ctx, "SetCommDataByScan", [&] {
        ctx.OpenWriteGate(kScanItem);
        WriteSlots(
            ctx, ScanSlots, [&](int32_t s) { return ctx.Tables.Scans[static_cast<size_t>(s)]; },
            [](ImageWriter& w, ScanList& list, int32_t) { WalkScanList(w, list); });
    });
}

void GetScanFromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "GetScanFromCommData", [&](DecodeSpot& spot) {
        ReadSlots(
            ctx, spot, ScanSlots, [&](int32_t s) -> ScanList& { return ctx.Tables.Scans[static_cast<size_t>(s)]; },
            [&](ImageReader& r, ScanList& list, int32_t s) {
                WalkScanList(r, list);
                // An empty stored name takes the default name for slot s.
                if (list.Name.Text().isEmpty()) list.Name = GetDefaultName_ScanList(ctx.Tables, s);
                // The member walk stops at the first entry of 4000 or more, so a list whose first
                // entry is FF FF reads CH_Count 0 and is marked not in use even when its bitmap
                // bit is set.
                if (list.ChannelList2.CH_Count == 0) list.Valid = 0;
            });
    });
}

void SetCommDataByGCall(CodecContext& ctx) {
    RunEncoder(ctx, "SetCommDataByGCall", [&] {
        ctx.OpenWriteGate(kGroupItem);
        WriteSlots(
            ctx, GroupSlots,
            [&](int32_t g) {
                // Trimming acts on the working record. The lambda then returns a copy of it by its
                // deduced return type.
                GCall& working = ctx.Tables.GCall_List[static_cast<size_t>(g)];
                Trim_Member_Count(working);   // the trimmed count stays in the working table
                return working;
            },
            [](ImageWriter& w, GCall& list, int32_t) { WalkGroupList(w, list); });
    });
}

void GetGCallFromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "GetGCallFromCommData", [&](DecodeSpot& spot) {
        ReadSlots(
            ctx, spot, GroupSlots, [&](int32_t g) -> GCall& { return ctx.Tables.GCall_List[static_cast<size_t>(g)]; },
            [](ImageReader& r, GCall& list, int32_t) { WalkGroupList(r, list); });
    });
}
