// Zones, the radio's own IDs and the GPS zone bars between the working tables and the radio image
// (layouts in zone_layout.h and radio_id_layout.h).
#include "model/codeplug.h"
#include "model/default_names.h"
#include "radio/image/image_codecs.h"
#include "radio/image/radio_id_layout.h"
#include "radio/image/slot_table.h"
#include "radio/image/zone_layout.h"

namespace {

// Item numbers passed to ctx.OpenWriteGate by the radio ID and zone encoders.
constexpr int kPersonItem = 1;
constexpr int kZoneItem = 2;
constexpr SlotTable RadioIdSlots{radio_id_layout::Bitmap, RadioIdTable};

// The position of a current channel in the member list: its last occurrence, else the first member.
int32_t PositionOf(const Zone& z, int16_t channel) {
    // Starting at 0 makes a channel that is not a member give the first member; overwriting on
    // every match keeps the last one. For example, members {5, 9, 5} and channel 5 give position
    // 2.
    int32_t position = 0;
    for (int32_t k = 0; k < z.CH_Count; ++k)
        if (z.CH_Index.at(static_cast<size_t>(k)) == channel) position = k;
    return position;
}

// The channel a stored position names. A position the member list does not reach (erased memory,
// a list that shrank) names the first member.
int16_t ChannelAt(const Zone& z, int32_t position) {
    // Clamping to the array size keeps a CH_Count larger than CH_Index from indexing past it. A
    // zone with no members gives channel 0, and a channel outside 0..ChannelLimit-1 also gives 0.
    const int32_t count = std::min<int32_t>(z.CH_Count, static_cast<int32_t>(z.CH_Index.size()));
    if (count <= 0) return 0;
    const int16_t channel = z.CH_Index[static_cast<size_t>(position < count ? position : 0)];
    return channel >= 0 && channel < zone_layout::ChannelLimit ? channel : 0;
}

}   // namespace

void SetCommDataByZone(CodecContext& ctx) {
    RunEncoder(ctx, "SetCommDataByZone", [&] {
        ctx.OpenWriteGate(kZoneItem);
        auto bitmap = ctx.Writer(zone_layout::Bitmap);
        auto hidden = ctx.Writer(zone_layout::HideBitmap);
        for (int32_t zi = 0; zi < ZoneMemberTable.Count; ++zi) {
            Zone& z = ctx.Tables.Zones[static_cast<size_t>(zi)];
            if (z.CH_Count == 0) z.Valid = 0;   // an empty zone is not sent, and stays unused
            const uint32_t index = static_cast<uint32_t>(zi);
            // Every zone's bits are written, so a zone that is not in use clears its bit in both
            // bitmaps.
            bitmap.Bit(z.Valid, index);
            hidden.Bit(z.hide, index);
            // A zone that is not sent still gets both position words, as 0.
            int32_t positionA = 0;
            int32_t positionB = 0;
            if (z.Valid > 0) {
                // The copy is written so that corrections made by the walks never reach the
                // working zone. The positions are then taken from the copy, which holds the
                // members as written.
                Zone copy = z;
                WriteRecord(ctx, "Zone", zi + 1, copy, [&] {
                    auto name = ctx.Writer(ZoneNameTable.Block(zi));
                    WalkZoneName(name, copy);
                    auto members = ctx.Writer(ZoneMemberTable.Block(zi));
                    WalkZoneMembers(members, copy);
                });
                positionA = PositionOf(copy, copy.CurWorkCH);
                positionB = PositionOf(copy, copy.CurWorkCH_Sub);
            }
            auto a = ctx.Writer(ZonePositionATable.Block(zi));
            WalkZonePosition(a, positionA);
            auto b = ctx.Writer(ZonePositionBTable.Block(zi));
            WalkZonePosition(b, positionB);
        }
    });
}

void GetZoneFromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "GetZoneFromCommData", [&](DecodeSpot& spot) {
        ImageReader bitmap(ctx.Image, zone_layout::Bitmap);
        ImageReader hidden(ctx.Image, zone_layout::HideBitmap);
        for (int32_t zi = 0; zi < ZoneMemberTable.Count; ++zi) {
            Zone& z = ctx.Tables.Zones[static_cast<size_t>(zi)];
            // A decoder failure is reported as "zi,0" and covers the zone's whole 512-byte member
            // block.
            spot.Set(QStringLiteral("%1,0").arg(zi), {{ZoneMemberTable.AddressOf(zi), 512}});
            const uint32_t index = static_cast<uint32_t>(zi);
            bitmap.Bit(z.Valid, index);
            hidden.Bit(z.hide, index);
            // Only a zone whose bit reads 1 has its name and members read. If the members read
            // back empty, the zone turns unused; otherwise an empty name gets the default zone
            // name.
            if (z.Valid == 1) {
                ImageReader name(ctx.Image, ZoneNameTable.Block(zi));
                WalkZoneName(name, z);
                ImageReader members(ctx.Image, ZoneMemberTable.Block(zi));
                WalkZoneMembers(members, z);
                if (z.CH_Count == 0)
                    z.Valid = 0;
                else if (z.ZoneName.Text().isEmpty())
                    z.ZoneName = GetDefaultName_Zone(ctx.Tables, zi);
            }
            // Positions are read for every zone, including unused ones. For those, ChannelAt works
            // on whatever members the working zone already held, because the member list was not
            // read.
            int32_t positionA = 0;
            int32_t positionB = 0;
            ImageReader a(ctx.Image, ZonePositionATable.Block(zi));
            WalkZonePosition(a, positionA);
            ImageReader b(ctx.Image, ZonePositionBTable.Block(zi));
            WalkZonePosition(b, positionB);
            z.CurWorkCH = ChannelAt(z, positionA);
            z.CurWorkCH_Sub = ChannelAt(z, positionB);
        }
    });
}

void SetCommDataByPerson(CodecContext& ctx) {
    RunEncoder(ctx, "SetCommDataByPerson", [&] {
        ctx.OpenWriteGate(kPersonItem);
        // recordAt returns the Person by value, so WriteSlots writes a copy. Only persons with
        // Valid above 0 reach WalkRadioId.
        WriteSlots(
            ctx, RadioIdSlots, [&](int32_t i) { return ctx.Tables.Persons[static_cast<size_t>(i)]; },
            [](ImageWriter& w, Person& p, int32_t) { WalkRadioId(w, p); });
    });
}

void GetPersonFromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "GetPersonFromCommData", [&](DecodeSpot& spot) {
        // An ID that is no digit text (erased memory) is no ID: the entry reads as unused.
        ReadSlots(
            ctx, spot, RadioIdSlots, [&](int32_t i) -> Person& { return ctx.Tables.Persons[static_cast<size_t>(i)]; },
            [](ImageReader& r, Person& p, int32_t) { return WalkRadioId(r, p); });
    });
}

void SetCommDataByZoneBars(CodecContext& ctx) {
    RunEncoder(ctx, "SetCommDataByZoneBars", [&] {
        // The zone bars are always sent, whatever the factory export chose.
        ctx.OpenWriteGate(CodecContext::AlwaysSent);
        // All 32 bars are written whatever their OnOff says, each from a copy. There is no bitmap
        // for them.
        for (int32_t i = 0; i < ZoneBarTable.Count; ++i) {
            STR_ZONE_BARS bar = ctx.Tables.ZONE_BARS[static_cast<size_t>(i)];
            WriteRecord(ctx, "GPS zone bar", i + 1, bar, [&] {
                auto w = ctx.Writer(ZoneBarTable.Block(i));
                WalkZoneBar(w, bar);
            });
        }
    });
}

void GetZoneBarsFromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "GetZoneBarsFromCommData", [&](DecodeSpot& spot) {
        // Every bar is read straight into the working table, with no presence check. A failure is
        // reported by the bar's zero-based index and its 32-byte block.
        for (int32_t i = 0; i < ZoneBarTable.Count; ++i) {
            spot.Set(QString::number(i), {{ZoneBarTable.AddressOf(i), ZoneBarTable.Size}});
            ImageReader r(ctx.Image, ZoneBarTable.Block(i));
            WalkZoneBar(r, ctx.Tables.ZONE_BARS[static_cast<size_t>(i)]);
        }
    });
}
