// One-key calls and the alarm settings in the radio image (layout in onekey_layout.h).
#include "radio/image/onekey_layout.h"

#include "model/codeplug.h"
#include "radio/image/image_codecs.h"

#include <algorithm>
#include <iterator>

namespace onekey_codec {

// Item number that SetCommDataByOneKey passes to ctx.OpenWriteGate before it writes any one-key
// block.
constexpr int kOneKeyItem = 15;
// Item number that SetCommDataByAlarm passes to ctx.OpenWriteGate before it writes the alarm
// blocks.
constexpr int kAlarmItem = 9;
// This is where the four Code bytes start, in the same field order as WalkAlarmContact: 1 + 18 +
// 16 = 35, so the code lies at 0x024C1440 + 35 = 0x024C1463.
constexpr uint32_t kAlarmCodeOffset = 1 + 18 + 16;   // after Call_Type, Name and City

// A one-touch key's content number as the radio may use it: a prefab message or state text that is
// not in use is none. Other kinds keep their number.
int16_t UsableContent(const Codeplug& set, const OneKeys& k) {
    // Content_ID is 1-based, so c is the list index. A Content_ID of 0 or less is returned
    // unchanged.
    const int32_t c = k.Content_ID - 1;
    if (c < 0) return k.Content_ID;
    const auto& texts = set.SettingsData.OneKey.StatusInformation;
    // For a prefab message (CallKind 4), Content_ID 3 names PreSMSs[2]. An index past the list, or
    // an entry whose Valid is below 1, gives 0.
    if (k.CallKind == 4 &&
        (c >= static_cast<int32_t>(set.PreSMSs.size()) || set.PreSMSs[static_cast<size_t>(c)].Valid < 1))
        return 0;
    // For a state text (CallKind 6), the same check runs against the StatusInformation list of the
    // Codeplug passed in.
    if (k.CallKind == 6 && (c >= static_cast<int32_t>(texts.size()) || texts[static_cast<size_t>(c)].Valid < 1))
        return 0;
    return k.Content_ID;
}

void CheckCode(int32_t code) {
    // Eight BCD digits hold at most 99999999, so a negative code or a larger one throws.
    if (code < 0 || code > 99999999) ThrowBadData(QStringLiteral("Radio ID %1 has more than eight digits").arg(code));
}

}   // namespace onekey_codec

void SetCommDataByOneKey(CodecContext& ctx) {
    RunEncoder(ctx, "SetCommDataByOneKey", [&] {
        ctx.OpenWriteGate(onekey_codec::kOneKeyItem);
        // The encoder works on a copy, so the Content_ID rewritten below reaches only the image
        // and the working keys keep their numbers.
        OneKey copy = ctx.Tables.SettingsData.OneKey;
        for (int32_t i = 0; i < QuickCallTable.Count; ++i) {
            WriteRecord(ctx, "Quick call", i + 1, copy.QiuckCall[static_cast<size_t>(i)], [&] {
                auto w = ctx.Writer(QuickCallTable.Block(i));
                WalkQuickCall(w, copy.QiuckCall[static_cast<size_t>(i)]);
            });
        }
        // One writer over the bitmap block takes bit i from each state text's Valid as the loop
        // runs.
        auto bitmap = ctx.Writer(StateTextBitmapTable.Block(0));
        for (int32_t i = 0; i < StateTextTable.Count; ++i) {
            StatusInformation& s = copy.StatusInformation[static_cast<size_t>(i)];
            bitmap.Bit(s.Valid, static_cast<uint32_t>(i));
            FixedText<32> text;
            // Only a text in use carries its content into the image. A text not in use is written
            // from an empty FixedText.
            if (s.Valid > 0) text = s.Content;
            auto w = ctx.Writer(StateTextTable.Block(i));
            WalkStateText(w, text);
        }
        for (int32_t k = 0; k < OneTouchTable.Count; ++k) {
            OneKeys& key = copy.OneKeys[static_cast<size_t>(k)];
            // A key whose prefab message or state text is not in use is written with 0. For
            // example, CallKind 6 with Content_ID 5 while state text 4 has Valid 0 gives 0.
            key.Content_ID = onekey_codec::UsableContent(ctx.Tables, key);
            WriteRecord(ctx, "One-touch key", k + 1, key, [&] {
                auto w = ctx.Writer(OneTouchTable.Block(k));
                WalkOneTouch(w, key);
            });
        }
    });
}

void GetOneKeyFromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "GetOneKeyFromCommData", [&](DecodeSpot& spot) {
        // The decoder reads into a copy and assigns it back at the end, so a throw on any record
        // leaves the working one-key settings unchanged.
        OneKey copy = ctx.Tables.SettingsData.OneKey;
        for (int32_t i = 0; i < QuickCallTable.Count; ++i) {
            spot.Set(QString::number(i), {{QuickCallTable.AddressOf(i), QuickCallTable.Size}});
            ImageReader r(ctx.Image, QuickCallTable.Block(i));
            WalkQuickCall(r, copy.QiuckCall[static_cast<size_t>(i)]);
        }
        ImageReader bitmap(ctx.Image, StateTextBitmapTable.Block(0));
        for (int32_t i = 0; i < StateTextTable.Count; ++i) {
            spot.Set(QString::number(i), {{StateTextTable.AddressOf(i), StateTextTable.Size}});
            StatusInformation& s = copy.StatusInformation[static_cast<size_t>(i)];
            bitmap.Bit(s.Valid, static_cast<uint32_t>(i));
            // Any bit value other than 1 clears the content and skips that text's block.
            if (s.Valid != 1) {
                s.Content = QString();
                continue;
            }
            FixedText<32> text;
            ImageReader r(ctx.Image, StateTextTable.Block(i));
            WalkStateText(r, text);
            if (text.Text().isEmpty())
                s.Valid = 0;   // marked but empty: not in use, the working text stays
            else
                s.Content = text;
        }
        for (int32_t k = 0; k < OneTouchTable.Count; ++k) {
            spot.Set(QString::number(k), {{OneTouchTable.AddressOf(k), OneTouchTable.Size}});
            ImageReader r(ctx.Image, OneTouchTable.Block(k));
            // ContentNumber is built after CallKind has been read into the same key, so Content_ID
            // loads against the kind just decoded.
            WalkOneTouch(r, copy.OneKeys[static_cast<size_t>(k)]);
        }
        ctx.Tables.SettingsData.OneKey = copy;
    });
}

void SetCommDataByAlarm(CodecContext& ctx) {
    RunEncoder(ctx, "SetCommDataByAlarm", [&] {
        ctx.OpenWriteGate(onekey_codec::kAlarmItem);
        // WalkAlarm is given a copy because the walk takes a non-const Alert.
        Alert copy = ctx.Tables.SettingsData.Alert;
        auto w = ctx.Writer(AlarmTable.Block(0));
        WalkAlarm(w, copy);
        // Runs after the alarm settings block but before the contact block, so a code outside
        // 0..99999999 throws before the contact is written.
        onekey_codec::CheckCode(copy.AlarmContact.Code);
        auto c = ctx.Writer(AlarmContactTable.Block(0));
        WalkAlarmContact(c, copy.AlarmContact);
    });
}

void GetAlarmFromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "GetAlarmFromCommData", [&](DecodeSpot& spot) {
        auto fresh = std::make_unique<Alert>();   // every field the radio does not hold ends 0 or empty
        spot.Set(QString(), {{AlarmTable.AddressOf(0), AlarmTable.Size}});
        ImageReader r(ctx.Image, AlarmTable.Block(0));
        WalkAlarm(r, *fresh);
        spot.Set(QString(), {{AlarmContactTable.AddressOf(0), AlarmContactTable.Size}});
        // An erased code (FF FF FF FF) is no alarm contact: it keeps its defaults.
        uint8_t code[4];
        // The raw code bytes are read first, so an erased code is known before WalkAlarmContact
        // reports that the code is not digits.
        ctx.Image.Read(AlarmContactTable.AddressOf(0) + onekey_codec::kAlarmCodeOffset, code, 4);
        const bool erased = std::all_of(std::begin(code), std::end(code), [](uint8_t b) { return b == 0xFF; });
        ImageReader c(ctx.Image, AlarmContactTable.Block(0));
        // The contact is walked into a copy of the defaults and kept only when the code is not
        // erased. An erased record therefore leaves Name, City and Ring at their defaults as well.
        ContactRecord contact = fresh->AlarmContact;
        if (!WalkAlarmContact(c, contact) && !erased)
            ThrowBadData(QStringLiteral("Alarm contact code is no digit text"));
        if (!erased) fresh->AlarmContact = contact;
        // The whole Alert is replaced, so working values that the walks do not cover are lost.
        ctx.Tables.SettingsData.Alert = *fresh;
    });
}
