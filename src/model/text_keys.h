#pragma once
// The language keys (section "OTHER") of the texts the model shows for stored values and of its own
// messages. A text that depends on a value is looked up as first + value; `count` is the number of
// values that have a text of their own (a stored value outside them reads a neighbouring key, as the
// grid rows always have). The language-file test walks every key listed in kAll and every grid
// column caption, so a key added here is checked against the shipped texts.
#include <cstdint>
#include <vector>

struct TextKeyRange {
    int32_t first;
    int32_t count = 1;
    constexpr int32_t Key(int32_t value = 0) const { return first + value; }
};

namespace ModelText {

// Grid rows and value texts.
inline constexpr TextKeyRange NoTone{10050};
inline constexpr TextKeyRange ChannelType{10053, 4};   // analog, digital, A+D, D+A
inline constexpr TextKeyRange Power{10057, 4};         // low .. turbo
inline constexpr TextKeyRange Bandwidth{10061, 2};     // 12.5 kHz, 25 kHz
inline constexpr TextKeyRange Signalling{10063, 4};    // off, DTMF, 2-Tone, 5-Tone
inline constexpr TextKeyRange ScanMode{2430, 2};
inline constexpr TextKeyRange RevertOff{2430};
inline constexpr TextKeyRange RevertSelected{10320};
inline constexpr TextKeyRange ScanPriority{2403};
inline constexpr TextKeyRange ScanRevert{2432, 4};   // selected, talk back, last called, last used
inline constexpr TextKeyRange ZoneBarOnOff{299978, 2};
inline constexpr TextKeyRange LatitudeKind{22040, 2};    // north, south
inline constexpr TextKeyRange LongitudeKind{22042, 2};   // east, west
inline constexpr TextKeyRange FmScan{11350, 2};
inline constexpr TextKeyRange ContactCallType{10550, 3};   // private, group, all call
inline constexpr TextKeyRange RingNone{10553};
inline constexpr TextKeyRange Ring{10554};
inline constexpr TextKeyRange OnlineAlert{20557};
inline constexpr TextKeyRange OnlineAlertFriend{20558};
inline constexpr TextKeyRange Off{39006};   // keys without ID, auto-repeater offset 0
// The four message lists: status (Readed 0 unread, 1 read) and kind (Attr 0 normal, 1 urgent).
inline constexpr TextKeyRange MessageStatus9{10950, 2};
inline constexpr TextKeyRange MessageKind9{10952, 2};
inline constexpr TextKeyRange MessageStatus10{11050, 2};
inline constexpr TextKeyRange MessageKind10{11052, 2};
inline constexpr TextKeyRange MessageKind11{11150, 2};
inline constexpr TextKeyRange MessageKind12{11250, 2};
inline constexpr TextKeyRange Slot{11910, 3};   // slot 1, slot 2, off
inline constexpr TextKeyRange ColourCodeOff{11912};
inline constexpr TextKeyRange UnitFeet{2999734};
inline constexpr TextKeyRange UnitMetres{2999735};

// Lookups and choice lists.
inline constexpr TextKeyRange None{20089};
inline constexpr TextKeyRange CallType{20550, 3};   // private, group, all call
inline constexpr TextKeyRange OneTouch{30069, 6};   // key codes 1..6
inline constexpr TextKeyRange KeyWord{30304};

// The channel editor's lists and captions.
inline constexpr TextKeyRange EdChannelType{20053, 4};
inline constexpr TextKeyRange EdPower{20057, 4};
inline constexpr TextKeyRange EdBandwidth{20061, 2};
inline constexpr TextKeyRange EdSignalling{20063, 3};   // DTMF, 2-Tone, 5-Tone (after "off")
inline constexpr TextKeyRange EdBusyLock{20066, 2};     // after "off"
inline constexpr TextKeyRange EdSquelch{20068, 5};
inline constexpr TextKeyRange EdPttId{20073, 3};   // after "off"
inline constexpr TextKeyRange EdSlot{20077, 2};
inline constexpr TextKeyRange EdToneType{20079, 2};       // CTCSS, DCS (after "off")
inline constexpr TextKeyRange EdTxAdmit{20082, 3};        // then 20088
inline constexpr TextKeyRange EdComboLabel{20020, 20};    // choices 0..19
inline constexpr TextKeyRange EdComboLabel2{20150, 17};   // choices 20..36
inline constexpr TextKeyRange EdCheckLabel{20040, 10};    // check boxes 0..9
inline constexpr TextKeyRange EdCheckLabel2{19900, 6};    // check boxes 10..15

// Record conversion and list operations.
inline constexpr TextKeyRange MemberColumn{11515};
inline constexpr TextKeyRange Channel4000InUse{99140};
inline constexpr TextKeyRange LastGroupCallPushedOut{99141};

inline constexpr TextKeyRange kAll[] = {NoTone,
                                        ChannelType,
                                        Power,
                                        Bandwidth,
                                        Signalling,
                                        ScanMode,
                                        RevertOff,
                                        RevertSelected,
                                        ScanPriority,
                                        ScanRevert,
                                        ZoneBarOnOff,
                                        LatitudeKind,
                                        LongitudeKind,
                                        FmScan,
                                        ContactCallType,
                                        RingNone,
                                        Ring,
                                        OnlineAlert,
                                        OnlineAlertFriend,
                                        Off,
                                        MessageStatus9,
                                        MessageKind9,
                                        MessageStatus10,
                                        MessageKind10,
                                        MessageKind11,
                                        MessageKind12,
                                        Slot,
                                        ColourCodeOff,
                                        UnitFeet,
                                        UnitMetres,
                                        None,
                                        CallType,
                                        OneTouch,
                                        KeyWord,
                                        MemberColumn,
                                        Channel4000InUse,
                                        LastGroupCallPushedOut,
                                        EdChannelType,
                                        EdPower,
                                        EdBandwidth,
                                        EdSignalling,
                                        EdBusyLock,
                                        EdSquelch,
                                        EdPttId,
                                        EdSlot,
                                        EdToneType,
                                        EdTxAdmit,
                                        EdComboLabel,
                                        EdComboLabel2,
                                        EdCheckLabel,
                                        EdCheckLabel2};

}   // namespace ModelText

// Every key of ModelText::kAll and every column caption of every grid (GetGridHeadCaption), once each,
// in ascending order.
std::vector<int32_t> ModelTextKeys();
