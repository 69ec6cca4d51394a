// Auto-repeater offsets in the radio image (layout in autorep_layout.h), and the zone fix-up that runs
// before the zones are written.
#include "radio/image/autorep_layout.h"

#include "model/codeplug.h"
#include "radio/image/image_codecs.h"

#include <cmath>

namespace {
constexpr int kAutoRepItem = 18;
}   // namespace

void SetCommDataByAutoRepFreqs(CodecContext& ctx) {
    RunEncoder(ctx, "SetCommDataByAutoRepFreqs", [&] {
        ctx.OpenWriteGate(kAutoRepItem);
        for (int32_t i = 0; i < AutoRepFreqTable.Count; ++i) {
            AutoRepFreq& offset = ctx.Tables.AutoRepFreqs[static_cast<size_t>(i)];
            WriteRecord(ctx, AutoRepFreqTable.Name, i + 1, offset, [&] {
                auto w = ctx.Writer(AutoRepFreqTable.Block(i));
                WalkAutoRepFreq(w, offset);
            });
        }
    });
}

void GetAutoRepFreqsFromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "GetAutoRepFreqsFromCommData", [&](DecodeSpot& spot) {
        for (int32_t i = 0; i < AutoRepFreqTable.Count; ++i) {
            spot.Set(QString::number(i), {{AutoRepFreqTable.AddressOf(i), AutoRepFreqTable.Size}});
            AutoRepFreq stored = 0;
            ImageReader r(ctx.Image, AutoRepFreqTable.Block(i));
            WalkAutoRepFreq(r, stored);
            const auto units = std::llround(stored * 100000.0) & 0x7FFFFFFF;
            const double mhz = static_cast<double>(units) / 100000.0;
            ctx.Tables.AutoRepFreqs[static_cast<size_t>(i)] = mhz > 260 || mhz < 0.001 ? 0.0 : mhz;
        }
    });
}

namespace autorep_codec {

bool ChannelInUse(const Codeplug& set, int32_t index) {
    return index >= 0 && index < Codeplug::ChannelCount && set.ChannelDadas[static_cast<size_t>(index)].Valid == 1;
}

bool ZoneInUse(const Codeplug& set, int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(set.Zones.size()) &&
           set.Zones[static_cast<size_t>(index)].Valid == 1;
}

// The zone's first member channel that is in use; -1 when it has none.
int32_t FirstUsedMember(const Codeplug& set, const Zone& z) {
    const int n = std::clamp<int>(z.CH_Count, 0, static_cast<int>(z.CH_Index.size()));
    for (int k = 0; k < n; ++k)
        if (ChannelInUse(set, z.CH_Index[static_cast<size_t>(k)])) return z.CH_Index[static_cast<size_t>(k)];
    return -1;
}

}   // namespace autorep_codec

// A zone the user took out of use stays out. A zone in use whose current channel A or B is not in use
// (or names no channel) moves it to its first member in use; only a zone without such a member is
// taken out of use. The radio's current zones then move to a zone in use, the highest one.
void CheckZoneChannelValid(CodecContext& ctx) {
    using namespace autorep_codec;
    Codeplug& set = ctx.Tables;
    for (Zone& z : set.Zones) {
        if (z.Valid < 1) {
            z.Valid = 0;
            continue;
        }
        z.Valid = 1;
        if (ChannelInUse(set, z.CurWorkCH) && ChannelInUse(set, z.CurWorkCH_Sub)) continue;
        const int32_t first = FirstUsedMember(set, z);
        if (first < 0) {
            z.Valid = 0;
            continue;
        }
        if (!ChannelInUse(set, z.CurWorkCH)) z.CurWorkCH = static_cast<int16_t>(first);
        if (!ChannelInUse(set, z.CurWorkCH_Sub)) z.CurWorkCH_Sub = static_cast<int16_t>(first);
    }
    int32_t highest = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(set.Zones.size()); ++i)
        if (set.Zones[static_cast<size_t>(i)].Valid == 1) highest = i;
    Option& option = set.SettingsData.Option;
    if (highest >= 0) {
        if (!ZoneInUse(set, option.Work_Zone1)) option.Work_Zone1 = static_cast<int16_t>(highest);
        if (!ZoneInUse(set, option.Work_Zone2)) option.Work_Zone2 = static_cast<int16_t>(highest);
    }
}
