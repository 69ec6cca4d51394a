/*
 * Checks that a codeplug read back from the radio image (back) holds what was written from another
 * codeplug (sent). Most checkers copy a sent record into a local want and overwrite the fields
 * that the read derives, or that the radio does not hold, with the values from back. They then
 * reconcile texts through SameText, compare whole records with ==, and name the fields that differ
 * through Diff. SameText has to run before ==, because once the Text() values agree it copies the
 * read characters over the expected ones. Contacts are compared field by field through Carried
 * instead, and ContactsNotCarried counts mismatches rather than failing.
 */
#include "carried_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

namespace {

// The names of the fields in which two records differ, for the failure message.
template <class R>
std::string Diff(const R& a, const R& b) {
    // R::Fields visits a's members by reference, with their names. Each member's byte offset
    // within a locates the matching member of b, so R only has to supply Fields and each member an
    // operator==. A pair of records whose members all match gives an empty string.
    std::string names;
    R::Fields(a, [&](const char* name, const auto& field) {
        using T = std::decay_t<decltype(field)>;
        const auto offset = reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&a);
        // Written as !(==) so that the member type needs only operator==.
        if (!(field == *reinterpret_cast<const T*>(reinterpret_cast<const char*>(&b) + offset)))
            names += std::string(name) + " ";
    });
    return names;
}

// Texts compare by what they say: a text read from the image carries its terminator.
template <int N>
void SameText(FixedText<N>& expected, const FixedText<N>& actual) {
    EXPECT_EQ(expected.Text(), actual.Text());
    // Once the texts agree, the expected record takes the read characters, so the later record ==
    // does not fail on what follows the text. If the texts differ, the EXPECT has already failed,
    // and the copy keeps the record comparison from flagging the same field again.
    expected = actual;
}

// The text as its readers see it (trailing blanks off, cut at the first NUL), without a QString:
// the full tables compare a million texts.
template <int N>
std::u16string_view Carried(const FixedText<N>& t) {
    // Trailing blanks are dropped first, then the view is cut at the first NUL: "AB  " gives "AB",
    // and "AB\0x" gives "AB". When there is no NUL, find returns npos and substr keeps the whole
    // view.
    size_t end = t.chars.size();
    while (end > 0 && t.chars[end - 1] == u' ') --end;
    const std::u16string_view v(t.chars.data(), end);
    return v.substr(0, v.find(u'\0'));
}

}   // namespace

void ExpectChannelSideCarried(const Codeplug& sent, const Codeplug& back) {
    // ChannelCount runs past Channels into the VFO slots, which are checked by the same rules
    // except for their names.
    for (int i = 0; i < Codeplug::ChannelCount; ++i) {
        SCOPED_TRACE("channel " + std::to_string(i));
        ChannelData want = sent.ChannelDadas[static_cast<size_t>(i)];
        const ChannelData& got = back.ChannelDadas[static_cast<size_t>(i)];
        // An unused sent channel only requires an unused read one; none of its other fields are
        // compared.
        if (want.Valid == 0) {
            EXPECT_EQ(got.Valid, 0);
            continue;
        }
        // A read sets Call_ID_Index to the Call_ID itself, and GroupID_Index is the read's own, so
        // neither is compared against what was sent.
        want.Call_ID_Index = want.Call_ID;
        want.GroupID_Index = got.GroupID_Index;
        // The read derives set_tdma_item_en from TDMA, which indexes these four entries. TDMA 0
        // gives 0 for a simplex channel and 1 otherwise, 1 gives 2 and 2 gives 3. TDMA 3 takes the
        // read value, so that case is not compared. Example: a channel with TDMA 2 expects 3.
        const uint8_t derived[] = {static_cast<uint8_t>(want.simplex == 1 ? 0 : 1), 2, 3, got.set_tdma_item_en};
        want.set_tdma_item_en = derived[want.TDMA];
        if (i >= Codeplug::Channels) want.Name = got.Name;   // the VFO names are the program's
        SameText(want.Name, got.Name);
        EXPECT_TRUE(want == got) << Diff(want, got);
    }
    // Presence and hide flags are compared even for unused zones; only used zones go on to the
    // full comparison.
    for (int z = 0; z < 250; ++z) {
        SCOPED_TRACE("zone " + std::to_string(z));
        Zone want = sent.Zones[static_cast<size_t>(z)];
        const Zone& got = back.Zones[static_cast<size_t>(z)];
        EXPECT_EQ(got.Valid, want.Valid);
        EXPECT_EQ(got.hide, want.hide);
        if (want.Valid == 0) continue;
        SameText(want.ZoneName, got.ZoneName);
        EXPECT_TRUE(want == got) << Diff(want, got);
    }
    for (int i = 0; i < 250; ++i) {
        Person want = sent.Persons[static_cast<size_t>(i)];
        const Person& got = back.Persons[static_cast<size_t>(i)];
        // The read numbers radio IDs itself, and an unused slot compares as whatever the read
        // holds, so only used slots are checked beyond their ID.
        want.ID = got.ID;
        if (want.Valid == 0) want = got;
        SameText(want.Name, got.Name);
        EXPECT_TRUE(want == got) << "radio ID " << i << " " << Diff(want, got);
    }
    // Zone bars must come back byte for byte; used call-book entries, scan lists and RX group
    // lists below must match once their texts are reconciled.
    for (size_t i = 0; i < sent.ZONE_BARS.size(); ++i)
        EXPECT_TRUE(sent.ZONE_BARS[i] == back.ZONE_BARS[i]) << "zone bar " << i;
    for (size_t i = 0; i < sent.CBs.size(); ++i) {
        CB want = sent.CBs[i];
        const CB& got = back.CBs[i];
        EXPECT_EQ(got.Valid, want.Valid) << "call book " << i;
        if (want.Valid == 0) continue;
        SameText(want.CallID, got.CallID);
        SameText(want.CBName, got.CBName);
        EXPECT_TRUE(want == got) << "call book " << i << " " << Diff(want, got);
    }
    // The read packs used prefab messages to the front, so the m-th used sent message must sit in
    // the read's slot m. Example: if sent slots 0 and 3 are used, the read holds them in slots 0
    // and 1.
    size_t m = 0;
    for (const SMSData& want : sent.PreSMSs) {
        if (want.Valid == 0) continue;
        const SMSData& got = back.PreSMSs[m++];
        EXPECT_EQ(got.Valid, 1);
        EXPECT_EQ(got.Attr, want.Attr);
        EXPECT_EQ(got.Code, want.Code);
        EXPECT_EQ(got.Context.Text(), want.Context.Text());
    }
    // The slot after the last carried message must read unused; with the example above, that is
    // slot 2.
    EXPECT_EQ(back.PreSMSs[m].Valid, 0);
    // For FM channels only presence, the scan flag and the receive frequency are compared.
    for (size_t i = 0; i < sent.FMDadas.size(); ++i) {
        const Fmdata& want = sent.FMDadas[i];
        const Fmdata& got = back.FMDadas[i];
        EXPECT_EQ(got.Valid, want.Valid) << "FM " << i;
        if (want.Valid == 0) continue;
        EXPECT_EQ(got.Scan, want.Scan) << "FM " << i;
        EXPECT_EQ(got.RxFre, want.RxFre) << "FM " << i;
    }
    for (size_t s = 0; s < sent.Scans.size(); ++s) {
        ScanList want = sent.Scans[s];
        const ScanList& got = back.Scans[s];
        EXPECT_EQ(got.Valid, want.Valid) << "scan list " << s;
        if (want.Valid == 0) continue;
        SameText(want.Name, got.Name);
        EXPECT_TRUE(want == got) << "scan list " << s << " " << Diff(want, got);
    }
    for (size_t g = 0; g < sent.GCall_List.size(); ++g) {
        GCall want = sent.GCall_List[g];
        const GCall& got = back.GCall_List[g];
        EXPECT_EQ(got.Valid, want.Valid) << "group list " << g;
        if (want.Valid == 0) continue;
        SameText(want.G_Name, got.G_Name);
        EXPECT_TRUE(want == got) << "group list " << g << " " << Diff(want, got);
    }

    // In the 5-Tone set, unused entries take the read values, so only used entries and the code
    // texts are compared against what was sent.
    Tone5Data want5 = sent.SettingsData.Tone5Data;
    const Tone5Data& got5 = back.SettingsData.Tone5Data;
    SameText(want5.UncodeTones2, got5.UncodeTones2);
    for (size_t i = 0; i < want5.Info.size(); ++i) {
        Tone5Info& w = want5.Info[i];
        if (w.Valid == 0) w = got5.Info[i];
        SameText(w.Tones, got5.Info[i].Tones);
        SameText(w.ToneShow, got5.Info[i].ToneShow);
    }
    // The start and end entries must read back unused, with ToneShow taken from the read, whatever
    // was sent.
    for (Tone5Info* w : {&want5.InfoStart, &want5.InfoEnd}) w->Valid = 0;
    SameText(want5.InfoStart.Tones, got5.InfoStart.Tones);
    SameText(want5.InfoEnd.Tones, got5.InfoEnd.Tones);
    want5.InfoStart.ToneShow = got5.InfoStart.ToneShow;
    want5.InfoEnd.ToneShow = got5.InfoEnd.ToneShow;
    for (size_t n = 0; n < want5.InfoCode.size(); ++n) {
        SameText(want5.InfoCode[n].Tones, got5.InfoCode[n].Tones);
        SameText(want5.InfoCode[n].ToneShow, got5.InfoCode[n].ToneShow);
    }
    EXPECT_TRUE(want5 == got5) << Diff(want5, got5);

    Tone2Data want2 = sent.SettingsData.Tone2Data;
    const Tone2Data& got2 = back.SettingsData.Tone2Data;
    want2.Decode_ACK = 0;   // the radio does not hold these
    // Unused 2-Tone entries compare as read; only used entries must match what was sent.
    for (size_t k = 0; k < want2.Inf.size(); ++k) {
        if (want2.Inf[k].Valid == 0) want2.Inf[k] = got2.Inf[k];
        SameText(want2.Inf[k].ToneShow, got2.Inf[k].ToneShow);
    }
    EXPECT_TRUE(want2 == got2) << Diff(want2, got2);
    for (size_t k = 0; k < sent.Tone2_Decodes.size(); ++k) {
        Tone2_Decode want = sent.Tone2_Decodes[k];
        const Tone2_Decode& got = back.Tone2_Decodes[k];
        // An unused 2-Tone decode only requires an unused read one.
        if (want.Valid == 0) {
            EXPECT_EQ(got.Valid, 0);
            continue;
        }
        SameText(want.ToneShow, got.ToneShow);
        EXPECT_TRUE(want == got) << "2-Tone decode " << k << " " << Diff(want, got);
    }

    DTMFData wantD = sent.SettingsData.DTMFData;
    const DTMFData& gotD = back.SettingsData.DTMFData;
    // DTMFSpeed is taken from the read here; ExpectSettingsCarried checks it against the sent
    // value.
    wantD.DTMFSpeed = gotD.DTMFSpeed;
    SameText(wantD.DTMFID, gotD.DTMFID);
    // Each code is reassigned from its own Text(), so == compares the expected codes by their text
    // rather than by characters past it.
    for (DTMFEncInfo* code : {&wantD.EncStart, &wantD.EncEnd, &wantD.Kill, &wantD.Stun}) code->Code = code->Code.Text();
    for (DTMFEncInfo& code : wantD.EncInfo) code.Code = code.Code.Text();
    // The kill code is also compared as text on its own, so a mismatch there is reported by value.
    EXPECT_EQ(wantD.Kill.Code.Text(), gotD.Kill.Code.Text());
    EXPECT_TRUE(wantD == gotD) << Diff(wantD, gotD);
}

// Only the carried fields are compared, by value. Valid counts only as used (1 or more) against
// unused. Ring compares only a's low four bits, so a Ring of 0x13 in a matches 3 in b. MyFriend
// counts only when database is true. Texts go through Carried, so trailing blanks and anything
// after a NUL are ignored.
bool SameCarriedContact(const ContactRecord& a, const ContactRecord& b, bool database) {
    return (a.Valid >= 1) == (b.Valid >= 1) && a.Call_Type == b.Call_Type && a.Code == b.Code &&
           (a.Ring & 15) == b.Ring && (!database || a.MyFriend == b.MyFriend) && Carried(a.Name) == Carried(b.Name) &&
           Carried(a.City) == Carried(b.City) && Carried(a.CallSign) == Carried(b.CallSign) &&
           Carried(a.Prov) == Carried(b.Prov) && Carried(a.Country) == Carried(b.Country) &&
           Carried(a.Remarks) == Carried(b.Remarks);
}

int32_t ContactsNotCarried(const Codeplug& sent, const Codeplug& back) {
    // Adds one for each list slot and each database record whose carried fields differ; back is
    // indexed by sent's positions.
    int32_t differing = 0;
    for (size_t i = 0; i < sent.Contacts.size(); ++i)
        differing += SameCarriedContact(sent.Contacts[i], back.Contacts[i], false) ? 0 : 1;
    for (int32_t i = 0; i < sent.RX_Contacts.size(); ++i)
        differing += SameCarriedContact(sent.RX_Contacts[i], back.RX_Contacts[i], true) ? 0 : 1;
    return differing;
}

void ExpectSettingsCarried(const Codeplug& sent, const Codeplug& back) {
    // What the image does not carry stays as the read found it; take it over to compare the rest.
    Option o = back.SettingsData.Option;
    const Option& src = sent.SettingsData.Option;
    // FM_En must read back as 0. After it and the two APRS values are taken over from sent, every
    // other Option field must equal the written one.
    EXPECT_EQ(o.FM_En, 0);
    o.FM_En = src.FM_En;
    o.AprsUpDate = src.AprsUpDate;
    o.AprsTxFreq = src.AprsTxFreq;
    EXPECT_EQ(o, src);
    EXPECT_EQ(back.SettingsData.DTMFData.DTMFSpeed, sent.SettingsData.DTMFData.DTMFSpeed);
    EXPECT_EQ(back.Optional_Ex, sent.Optional_Ex);
    EXPECT_EQ(back.Opt_ToneTip, sent.Opt_ToneTip);
    EXPECT_EQ(back.Talk_Alias, sent.Talk_Alias);
    EXPECT_EQ(back.GpsExampleText, sent.GpsExampleText);
    EXPECT_EQ(back.MasterCodeData, sent.MasterCodeData);
    EXPECT_EQ(back.APRS_Information, sent.APRS_Information);
    // These two loops follow back's sizes, and the others follow sent's.
    for (size_t i = 0; i < back.Wander_CHs.size(); ++i) EXPECT_EQ(back.Wander_CHs[i], sent.Wander_CHs[i]) << i;
    for (size_t z = 0; z < back.RomaZones.size(); ++z) EXPECT_EQ(back.RomaZones[z], sent.RomaZones[z]) << z;
}

void ExpectKeysAndCallsCarried(const Codeplug& sent, const Codeplug& back) {
    // Encryption codes must come back unchanged. For AES and ARC4 keys, only the display flag is
    // taken from the read, and the key text is reconciled first.
    for (size_t i = 0; i < sent.EMG_Codes.size(); ++i) EXPECT_EQ(back.EMG_Codes[i], sent.EMG_Codes[i]) << "code " << i;
    for (size_t i = 0; i < sent.AesKeys.size(); ++i) {
        AesKey want = sent.AesKeys[i];
        want.isshowdata = back.AesKeys[i].isshowdata;   // the editor's choice, not the radio's
        SameText(want.EMG_Key, back.AesKeys[i].EMG_Key);
        EXPECT_TRUE(want == back.AesKeys[i]) << "AES key " << i << " " << Diff(want, back.AesKeys[i]);
    }
    for (size_t i = 0; i < sent.Arc4Keys.size(); ++i) {
        Arc4Key want = sent.Arc4Keys[i];
        want.isshowdata = back.Arc4Keys[i].isshowdata;
        SameText(want.emg_key, back.Arc4Keys[i].emg_key);
        EXPECT_TRUE(want == back.Arc4Keys[i]) << "ARC4 key " << i << " " << Diff(want, back.Arc4Keys[i]);
    }
    // Auto-repeater offsets are doubles, so EXPECT_DOUBLE_EQ allows a few units in the last place
    // rather than demanding exact equality.
    for (size_t i = 0; i < sent.AutoRepFreqs.size(); ++i)
        EXPECT_DOUBLE_EQ(back.AutoRepFreqs[i], sent.AutoRepFreqs[i]) << "offset " << i;

    OneKey wantKeys = sent.SettingsData.OneKey;
    const OneKey& gotKeys = back.SettingsData.OneKey;
    // The quick-call setting is compared on its own. Each state text keeps the read's own ID
    // before its record is compared.
    EXPECT_EQ(wantKeys.QiuckCall, gotKeys.QiuckCall);
    for (size_t i = 0; i < wantKeys.StatusInformation.size(); ++i) {
        StatusInformation& w = wantKeys.StatusInformation[i];
        w.ID = gotKeys.StatusInformation[i].ID;   // the slot's own number
        SameText(w.Content, gotKeys.StatusInformation[i].Content);
        EXPECT_TRUE(w == gotKeys.StatusInformation[i])
            << "state text " << i << " " << Diff(w, gotKeys.StatusInformation[i]);
    }
    for (size_t i = 0; i < wantKeys.OneKeys.size(); ++i) {
        OneKeys& w = wantKeys.OneKeys[i];
        // The working indexes are the editor's, worked out from the numbers.
        w.Call_ID_Index = gotKeys.OneKeys[i].Call_ID_Index;
        w.Content_Index = gotKeys.OneKeys[i].Content_Index;
        EXPECT_TRUE(w == gotKeys.OneKeys[i]) << "one-touch key " << i << " " << Diff(w, gotKeys.OneKeys[i]);
    }

    Alert want = sent.SettingsData.Alert;
    const Alert& got = back.SettingsData.Alert;
    SameText(want.AlarmContact.Name, got.AlarmContact.Name);
    SameText(want.AlarmContact.City, got.AlarmContact.City);
    // Diff is shown for both the whole Alert and its contact, because Diff on Alert names
    // AlarmContact only as one field.
    EXPECT_TRUE(want == got) << Diff(want, got) << Diff(want.AlarmContact, got.AlarmContact);
}
