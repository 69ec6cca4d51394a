// The optional-settings encoder and decoder: ten regions in a fixed order (settings_layout.h), one
// trap around all of them. The encoder's writers mark the blocks they write while the factory item
// of the settings is chosen. A decoder failure goes to the day log as four lines and to the
// user as a dump of the main settings block, whichever region failed: the power-on password lies
// outside that block and never reaches either.
#include "app/feature_flags.h"
#include "app/program_state.h"
#include "model/codeplug.h"
#include "platform/tz_error.h"
#include "radio/image/image_codecs.h"
#include "radio/image/settings_layout.h"

#include <exception>

namespace {

constexpr int OptionFactoryItem = 4;   // the optional settings' item of the factory export

bool AprsFixPositionCarried() { return Program().ExtendedFlags[FlagGps] >= 1; }

// The decoder's step numbers for the day log: region k counts from k x 100000, a field by where
// the reader stood in the region when it failed (the roaming records from 100 on, after their
// bitmap).
constexpr int32_t SettingsStep(int32_t region) { return region * 100000; }

template <class Walk>
void WriteSettingsBlock(CodecContext& ctx, const ImageBlock& block, Walk&& walk) {
    auto w = ctx.Writer(block);
    walk(w);
}

// Reads one block; a failure inside records the step of the field it happened at.
template <class Walk>
void ReadSettingsBlock(CodecContext& ctx, const ImageBlock& block, int32_t firstStep, int32_t& failedStep,
                       Walk&& walk) {
    ImageReader r(ctx.Image, block);
    try {
        walk(r);
    } catch (...) {
        failedStep = firstStep + static_cast<int32_t>(r.Pos() - block.Address);
        throw;
    }
}

void WriteRoamingTables(CodecContext& ctx) {
    Codeplug& cp = ctx.Tables;
    std::array<uint8_t, 250> channels{};
    for (size_t i = 0; i < channels.size(); ++i) channels[i] = cp.Wander_CHs[i].Valid > 0 ? 1 : 0;
    WriteSettingsBlock(ctx, RoamChannelBitmapTable.Block(0), [&](ImageWriter& w) { WalkPresence(w, channels); });
    for (int32_t i = 0; i < RoamChannelTable.Count; ++i) {
        if (!channels[static_cast<size_t>(i)]) continue;
        const ImageBlock block = RoamChannelTable.Block(i);
        WriteSettingsBlock(ctx, block,
                           [&](ImageWriter& w) { WalkRoamChannel(w, cp.Wander_CHs[static_cast<size_t>(i)]); });
    }

    std::array<uint8_t, 64> zones{};
    for (size_t z = 0; z < zones.size(); ++z) zones[z] = cp.RomaZones[z].Valid > 0 ? 1 : 0;
    WriteSettingsBlock(ctx, RoamZoneBitmapTable.Block(0), [&](ImageWriter& w) { WalkPresence(w, zones); });
    for (int32_t z = 0; z < RoamZoneTable.Count; ++z) {
        if (!zones[static_cast<size_t>(z)]) continue;
        const ImageBlock block = RoamZoneTable.Block(z);
        WriteSettingsBlock(ctx, block, [&](ImageWriter& w) { WalkRoamZone(w, cp.RomaZones[static_cast<size_t>(z)]); });
    }
}

void ReadRoamingTables(CodecContext& ctx, int32_t& failedStep) {
    Codeplug& cp = ctx.Tables;
    std::array<uint8_t, 250> channels{};
    ReadSettingsBlock(ctx, RoamChannelBitmapTable.Block(0), SettingsStep(9), failedStep,
                      [&](ImageReader& r) { WalkPresence(r, channels); });
    for (int32_t i = 0; i < RoamChannelTable.Count; ++i) {
        Wander_CH& c = cp.Wander_CHs[static_cast<size_t>(i)];
        c.Valid = 0;
        if (!channels[static_cast<size_t>(i)]) continue;   // a free channel keeps its other fields
        c.Valid = 1;
        ReadSettingsBlock(ctx, RoamChannelTable.Block(i), SettingsStep(9) + 100 + 32 * i, failedStep,
                          [&](ImageReader& r) { WalkRoamChannel(r, c); });
    }

    std::array<uint8_t, 64> zones{};
    ReadSettingsBlock(ctx, RoamZoneBitmapTable.Block(0), SettingsStep(10), failedStep,
                      [&](ImageReader& r) { WalkPresence(r, zones); });
    for (int32_t z = 0; z < RoamZoneTable.Count; ++z) {
        RomaZone& zone = cp.RomaZones[static_cast<size_t>(z)];
        zone.ID = static_cast<int16_t>(z + 1);
        zone.Valid = 0;
        if (!zones[static_cast<size_t>(z)]) continue;
        zone.Valid = 1;
        ReadSettingsBlock(ctx, RoamZoneTable.Block(z), SettingsStep(10) + 100 + 128 * z, failedStep,
                          [&](ImageReader& r) { WalkRoamZone(r, zone); });
    }
}

// Tag and text of the day-log lines, in their order.
void LogOptionDecodeFailure(const CodecContext& ctx, int32_t step, const std::exception& e) {
    if (!ctx.SaveCommLog) return;
    ctx.SaveCommLog(QStringLiteral("错误号:"), QString::number(static_cast<int>(FailureKind(e)) + 1));
    ctx.SaveCommLog(QStringLiteral("错误代码:"), QStringLiteral("GetOptionFromCommData"));
    ctx.SaveCommLog(QStringLiteral("错误描述:"), FailureMessage(e));
    ctx.SaveCommLog(QStringLiteral("出错行号:"), QStringLiteral("出错行号: %1").arg(step));
}

}   // namespace

void SetCommDataByOption(CodecContext& ctx) {
    RunEncoder(ctx, "SetCommDataByOption", [&] {
        ctx.OpenWriteGate(OptionFactoryItem);
        Codeplug& cp = ctx.Tables;
        Option& o = cp.SettingsData.Option;
        WriteSettingsBlock(ctx, MainSettingsTable.Block(0), [&](ImageWriter& w) {
            WalkMainSettings(w, o, cp.Optional_Ex, cp.Opt_ToneTip, cp.SettingsData.DTMFData.DTMFSpeed);
        });
        WriteSettingsBlock(ctx, ExtSettingsTable.Block(0),
                           [&](ImageWriter& w) { WalkExtSettings(w, cp.Talk_Alias, cp.Optional_Ex, cp.Opt_ToneTip); });
        WriteSettingsBlock(ctx, BootTextTable.Block(0), [&](ImageWriter& w) { WalkBootTexts(w, o); });
        WriteSettingsBlock(ctx, GpsTextTable.Block(0), [&](ImageWriter& w) { WalkGpsText(w, cp.GpsExampleText); });
        WriteSettingsBlock(ctx, MasterCodeTable.Block(0),
                           [&](ImageWriter& w) { WalkMasterCode(w, cp.MasterCodeData); });

        APRS_Information& a = cp.APRS_Information;
        const bool fixPosition = AprsFixPositionCarried();
        WriteSettingsBlock(ctx, AprsMainTable.Block(0), [&](ImageWriter& w) { WalkAprsMain(w, a, fixPosition); });
        for (int32_t i = 0; i < AprsReceiveTable.Count; ++i)
            WriteSettingsBlock(ctx, AprsReceiveTable.Block(i),
                               [&](ImageWriter& w) { WalkAprsReceiveEntry(w, a.ANA_APRS[static_cast<size_t>(i)]); });
        WriteSettingsBlock(ctx, AprsCommentTable.Block(0), [&](ImageWriter& w) { WalkAprsComment(w, a.AprsTxText); });
        WriteRoamingTables(ctx);
    });
}

void GetOptionFromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "GetOptionFromCommData", [&](DecodeSpot& spot) {
        // The message shows the main settings block, whatever failed.
        spot.Set({}, {{MainSettingsTable.AddressOf(0), MainSettingsTable.Size}});
        spot.BreakBeforeFirstAddress = true;
        int32_t step = 0;
        try {
            Codeplug& cp = ctx.Tables;
            Option& o = cp.SettingsData.Option;
            ReadSettingsBlock(ctx, MainSettingsTable.Block(0), SettingsStep(1), step, [&](ImageReader& r) {
                WalkMainSettings(r, o, cp.Optional_Ex, cp.Opt_ToneTip, cp.SettingsData.DTMFData.DTMFSpeed);
            });
            ReadSettingsBlock(ctx, ExtSettingsTable.Block(0), SettingsStep(2), step, [&](ImageReader& r) {
                WalkExtSettings(r, cp.Talk_Alias, cp.Optional_Ex, cp.Opt_ToneTip);
            });
            ReadSettingsBlock(ctx, BootTextTable.Block(0), SettingsStep(3), step,
                              [&](ImageReader& r) { WalkBootTexts(r, o); });
            ReadSettingsBlock(ctx, GpsTextTable.Block(0), SettingsStep(4), step,
                              [&](ImageReader& r) { WalkGpsText(r, cp.GpsExampleText); });
            ReadSettingsBlock(ctx, MasterCodeTable.Block(0), SettingsStep(5), step, [&](ImageReader& r) {
                // Erased memory (FF FF FF FF) holds no master code; any other code that is no digit
                // text is damage, found before a field of the record changes.
                uint8_t code[4];
                ctx.Image.Read(r.Pos(), code, 4);
                const bool erased = code[0] == 0xFF && code[1] == 0xFF && code[2] == 0xFF && code[3] == 0xFF;
                if (!erased && image_detail::LoadDigits(code, 8) < 0)
                    ThrowBadData(QStringLiteral("The master code is no decimal number"));
                MasterCodeData& m = cp.MasterCodeData;
                WalkMasterCode(r, m);
                if (erased) {
                    m.Code = 0;
                    m.Valid = 0;
                }
            });
            APRS_Information& a = cp.APRS_Information;
            const bool fixPosition = AprsFixPositionCarried();
            ReadSettingsBlock(ctx, AprsMainTable.Block(0), SettingsStep(6), step,
                              [&](ImageReader& r) { WalkAprsMain(r, a, fixPosition); });
            for (int32_t i = 0; i < AprsReceiveTable.Count; ++i)
                ReadSettingsBlock(ctx, AprsReceiveTable.Block(i), SettingsStep(7) + 8 * i, step,
                                  [&](ImageReader& r) { WalkAprsReceiveEntry(r, a.ANA_APRS[static_cast<size_t>(i)]); });
            ReadSettingsBlock(ctx, AprsCommentTable.Block(0), SettingsStep(8), step,
                              [&](ImageReader& r) { WalkAprsComment(r, a.AprsTxText); });
            ReadRoamingTables(ctx, step);
        } catch (const std::exception& e) {
            LogOptionDecodeFailure(ctx, step, e);
            throw;
        }
    });
}
