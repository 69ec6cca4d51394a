/*
 * Tests IsDataChanged, which compares the working tables (Cur) with the file image (FileImage).
 * Each test starts from a new document, where the two sets are equal. It then edits the working
 * tables, and sometimes both sets, to check which differences count. The cases cover stored
 * fields, saving, and padded texts.
 */
#include "files/change_detection.h"

#include "codeplug_env.h"
#include "files/data_file_io.h"
#include "files/scratch_set.h"
#include "model/table_sets.h"
#include "session/document.h"
#include "support/fake_messages.h"
#include "support/temp_app_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Edit = std::function<void(Codeplug&)>;

// Fills the whole field with pad and then copies the text, so SetRaw(name, "Ch1", u' ') and
// SetRaw(name, "Ch1", u'\0') differ only in the slots after "Ch1".
template <int N>
void SetRaw(FixedText<N>& field, const QString& text, char16_t pad) {
    field.chars.fill(pad);
    // The bound stops at N, so any characters of a text longer than the field are dropped rather
    // than written past it.
    for (int i = 0; i < std::min<int>(N, static_cast<int>(text.size())); ++i) field.chars[i] = text[i].unicode();
}

class ChangeDetectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table sets and program state must exist before the document is opened on them.
        UseTableSets();
        // After New both sets start equal, which the first test checks before any edit.
        OpenDocument().New(messages_);
    }
    // Gives the save test a folder to write into; it is made afresh for each test.
    TempAppFolder folder_;
    // Collects what New and Save report, so they need no real message output.
    FakeMessages messages_;
};

}   // namespace

TEST_F(ChangeDetectionTest, NewAndAnEditUndoneAreNoChange) {
    EXPECT_FALSE(IsDataChanged());
    // The channel must be in use, because edits to a channel not in use do not count as a change.
    ChannelData& ch = Cur().ChannelDadas[0];
    ASSERT_GT(ch.Valid, 0);
    const QString name = ch.Name.Text();
    ch.Name = "Renamed";
    EXPECT_TRUE(IsDataChanged());
    // Restoring the old text clears the change, so the check compares contents; it does not keep a
    // flag that stays set once an edit is made.
    ch.Name = name;
    EXPECT_FALSE(IsDataChanged());
}

// Each case: a setup applied to both sets, then an edit of the working tables only.
TEST_F(ChangeDetectionTest, EveryStoredFieldCountsAndOnlyThose) {
    // setup runs on both sets and edit runs on the working tables only; changed is the result
    // IsDataChanged must then give.
    struct Case {
        const char* what;
        Edit setup;
        Edit edit;
        bool changed;
    };
    // Used for fields that are compared whatever else is in use.
    const Edit none = [](Codeplug&) {};
    // Puts the database entry in use in both sets before its friend mark is edited.
    auto rxInUse = [](Codeplug& cp) { cp.RX_Contacts[250000].Valid = 1; };
    auto contactInUse = [](Codeplug& cp) { cp.Contacts[9].Valid = 1; };
    // The count of 2 puts member slot 0 of roaming zone 2 within the zone.
    auto roamingInUse = [](Codeplug& cp) {
        cp.Wander_CHs[4].Valid = 1;
        cp.RomaZones[2].Valid = 1;
        cp.RomaZones[2].RomaCH_Count = 2;
    };
    // A count of 2 places CH_Index[1] inside zone 7 and CH_Index[2] past it, and the cases expect
    // true and false for them. The scan's count of 1 covers Zone_Index[0].
    auto zoneInUse = [](Codeplug& cp) {
        cp.Zones[7].Valid = 1;
        cp.Zones[7].CH_Count = 2;
        cp.Scans[5].Valid = 1;
        cp.Scans[5].ChannelList2.CH_Count = 1;
    };
    const Case cases[] = {
        // Compared as the comparison always did.
        {"channel in use", none, [](Codeplug& cp) { cp.ChannelDadas[0].Power ^= 1; }, true},
        {"channel not in use", none, [](Codeplug& cp) { cp.ChannelDadas[3999].Power = 7; }, false},
        {"channel taken into use", none, [](Codeplug& cp) { cp.ChannelDadas[3999].Valid = 1; }, true},
        {"channel name NULs or blanks", [](Codeplug& cp) { SetRaw(cp.ChannelDadas[0].Name, "Ch1", u' '); },
         [](Codeplug& cp) { SetRaw(cp.ChannelDadas[0].Name, "Ch1", u'\0'); }, false},
        {"RX group list not in use", none, [](Codeplug& cp) { cp.GCall_List[200].G_Name = "x"; }, true},
        {"contact database friend", rxInUse, [](Codeplug& cp) { cp.RX_Contacts[250000].MyFriend = 1; }, true},
        {"contact list friend", contactInUse, [](Codeplug& cp) { cp.Contacts[9].MyFriend = 1; }, false},
        {"message read mark, received", [](Codeplug& cp) { cp.SMSTable9[1].Valid = 1; },
         [](Codeplug& cp) { cp.SMSTable9[1].Readed = 1; }, true},
        {"message read mark, prefab", [](Codeplug& cp) { cp.PreSMSs[1].Valid = 1; },
         [](Codeplug& cp) { cp.PreSMSs[1].Readed = 1; }, false},
        {"message read mark, table 11", [](Codeplug& cp) { cp.SMSTable11[1].Valid = 1; },
         [](Codeplug& cp) { cp.SMSTable11[1].Readed = 1; }, false},
        {"file optimisation", none, [](Codeplug& cp) { cp.SettingsData.Option.File_Optimization = 1; }, false},
        {"master code name NULs or blanks", [](Codeplug& cp) { SetRaw(cp.MasterCodeData.Name, "M", u' '); },
         [](Codeplug& cp) { SetRaw(cp.MasterCodeData.Name, "M", u'\0'); }, true},
        {"AES key NULs or blanks", [](Codeplug& cp) { SetRaw(cp.AesKeys[3].EMG_Key, "AB", u' '); },
         [](Codeplug& cp) { SetRaw(cp.AesKeys[3].EMG_Key, "AB", u'\0'); }, true},
        {"APRS symbol table NUL or blank", [](Codeplug& cp) { SetRaw(cp.APRS_Information.GpsTable, "", u' '); },
         [](Codeplug& cp) { SetRaw(cp.APRS_Information.GpsTable, "", u'\0'); }, true},
        {"alarm text", none, [](Codeplug& cp) { cp.SettingsData.Alert.D_Kill_Str = "kill"; }, true},
        {"older layouts' list", [](Codeplug& cp) { cp.LegacyList7[1].Valid = 1; },
         [](Codeplug& cp) { cp.LegacyList7[1].Words[2] = 5; }, true},
        {"zone member", zoneInUse, [](Codeplug& cp) { cp.Zones[7].CH_Index[1] = 44; }, true},
        {"zone slot past the count", zoneInUse, [](Codeplug& cp) { cp.Zones[7].CH_Index[2] = 44; }, false},
        {"roaming zone member", roamingInUse, [](Codeplug& cp) { cp.RomaZones[2].RomaCH_Index[0] = 3; }, true},
        // Stored in the file though the comparison used to pass over them.
        {"channel auto scan", none, [](Codeplug& cp) { cp.ChannelDadas[0].auto_scan ^= 1; }, true},
        {"channel SMS receive", none, [](Codeplug& cp) { cp.ChannelDadas[0].sms_rec ^= 1; }, true},
        {"channel TDMA item", none, [](Codeplug& cp) { cp.ChannelDadas[0].set_tdma_item_en ^= 1; }, true},
        {"zone hidden", zoneInUse, [](Codeplug& cp) { cp.Zones[7].hide = 1; }, true},
        {"scan member's zone", zoneInUse, [](Codeplug& cp) { cp.Scans[5].ChannelList2.Zone_Index[0] = 9; }, true},
        {"5-Tone decoder units", none, [](Codeplug& cp) { cp.SettingsData.Tone5Data.R5toneDecUnits ^= 1; }, true},
        {"5-Tone any ID", none, [](Codeplug& cp) { cp.SettingsData.Tone5Data.R5toneDecAnyId ^= 1; }, true},
        {"2-Tone encode ID in use", none, [](Codeplug& cp) { cp.SettingsData.Tone2Data.Inf[5].Valid ^= 1; }, true},
        {"tone-tip melody A", none, [](Codeplug& cp) { cp.Opt_ToneTip.A[1].Freq += 100; }, true},
        {"own ID of the call book", none, [](Codeplug& cp) { cp.Optional_Ex.BookOwnId ^= 1; }, true},
        {"call-sign colour", none, [](Codeplug& cp) { cp.Optional_Ex.CallSignColour ^= 1; }, true},
        {"boot picture", none, [](Codeplug& cp) { cp.Optional_Ex.bkpic ^= 1; }, true},
        {"external PTT lock", none, [](Codeplug& cp) { cp.Optional_Ex.ExtPttLock ^= 1; }, true},
        {"digital APRS slot", none, [](Codeplug& cp) { cp.APRS_Information.DigiAprsSlot[3] ^= 1; }, true},
        {"APRS receive filter", none, [](Codeplug& cp) { cp.APRS_Information.ANA_APRS[30].SSID ^= 1; }, true},
        {"APRS display time", none, [](Codeplug& cp) { cp.APRS_Information.AprsDisTime ^= 1; }, true},
        {"roaming channel of in-use mark 2", [](Codeplug& cp) { cp.Wander_CHs[4].Valid = 2; },
         [](Codeplug& cp) { cp.Wander_CHs[4].CC = 5; }, true},
        // Neither stored nor ever compared.
        {"pending contact reference", none, [](Codeplug& cp) { cp.ChannelDadas[0].Call_ID_Index = 77; }, false},
        {"one-touch key reference", none, [](Codeplug& cp) { cp.SettingsData.OneKey.OneKeys[0].Content_Index = 5; },
         false},
        {"AES key shown", none, [](Codeplug& cp) { cp.AesKeys[0].isshowdata ^= 1; }, false},
        {"head", none, [](Codeplug& cp) { cp.SettingsData.Model = "OTHER"; }, false},
    };
    // The cases touch different fields; after each, the image takes the same edit, so both sets are
    // equal again for the next.
    for (const Case& c : cases) {
        c.setup(Cur());
        c.setup(FileImage());
        // ASSERT stops the loop if a setup already leaves the sets unequal, since the edit's
        // result would then mean nothing.
        ASSERT_FALSE(IsDataChanged()) << c.what;
        c.edit(Cur());
        // Only the working tables take the edit, so any difference comes from that one field.
        EXPECT_EQ(IsDataChanged(), c.changed) << c.what;
        c.edit(FileImage());
    }
}

TEST_F(ChangeDetectionTest, SavingMakesTheCodeplugUnchanged) {
    Cur().Persons[0].Valid = 1;
    Cur().Persons[0].Name = "Me";
    // The file writes fewer group-list entries than the working tables hold, yet after the save
    // the check must still report no change.
    Cur().GCall_List[2].Valid = 1;   // trimmed in the file, not in the working tables
    ASSERT_TRUE(IsDataChanged());
    // Save must succeed and take the image from what was written, so the following check reports
    // no change.
    ASSERT_TRUE(OpenDocument().Save(folder_.file("saved.rdt"), *FilesScratchSet(), messages_));
    EXPECT_FALSE(IsDataChanged());
}

// A text counts as its readers see it: trailing blanks dropped, then cut before the first NUL. Each
// case stores two raw forms of a database entry's name (0 standing for NUL), one in the working
// tables and one in the image, in an entry far into the table and in the last one.
TEST_F(ChangeDetectionTest, PaddedTextsCompareAsTheirReadersSeeThem) {
    // In a raw form the character '0' stands for NUL. A form shorter than 16 characters is padded
    // with blanks.
    struct Case {
        const char16_t* working;
        const char16_t* image;
        bool changed;
    };
    // Example: "Ab 0" is stored as "Ab \0" plus blanks. Dropping the trailing blanks leaves "Ab
    // \0", and cutting before the NUL gives "Ab ", which differs from "Ab", so changed is true.
    const Case cases[] = {
        {u"Ab", u"Ab0", false},                // blanks against a NUL, then blanks
        {u"Ab00000000000000", u"Ab", false},   // NULs against blanks
        {u"Ab0x", u"Ab0y", false},             // nothing after the NUL counts
        {u"0Ab", u"", false},                  // empty either way
        {u"Ab 0", u"Ab", true},                // a blank before the NUL stays
        {u"Ab 0", u"Ab 0", false},
        {u"Ab", u"Abc", true},
        {u"A b", u"A", true},
        {u"Abcdefghijklmnop", u"Abcdefghijklmno", true},
        {u"Abcdefghijklmnop", u"Abcdefghijklmnop", false},
    };
    // Blanks first, then up to 16 characters copied, with '0' mapped to NUL. The copy stops early
    // at the end of the literal.
    const auto put = [](FixedText<16>& field, const char16_t* raw) {
        field.chars.fill(u' ');
        for (int k = 0; raw[k] != 0 && k < 16; ++k)
            field.chars[static_cast<size_t>(k)] = raw[k] == u'0' ? u'\0' : raw[k];
    };
    // Entry 499999 is the last of the 500000 in each set, so texts are checked at the end of the
    // table as well as far into it.
    for (int32_t index : {250000, 499999}) {
        // Both sets get the same ID and in-use mark, so the names are the only difference.
        for (Codeplug* set : {&Cur(), &FileImage()}) {
            ContactRecord& r = set->RX_Contacts[index];
            r.ID = index + 1;
            r.Valid = 1;
        }
        for (const Case& c : cases) {
            // Labels any failure with both raw forms, which the EXPECT itself does not show.
            SCOPED_TRACE(
                QString::fromUtf16(c.working).append(u" / ").append(QString::fromUtf16(c.image)).toStdString());
            // Each case overwrites all 16 slots in both sets, so nothing from the previous case
            // remains.
            put(Cur().RX_Contacts[index].Name, c.working);
            put(FileImage().RX_Contacts[index].Name, c.image);
            EXPECT_EQ(IsDataChanged(), c.changed) << index;
        }
        // Copying the image's entry back makes the sets equal again before the next index is set
        // up.
        Cur().RX_Contacts[index] = FileImage().RX_Contacts[index];
    }
}
