#include "model/uniqueness.h"

#include "model/codeplug.h"
#include "model_env.h"
#include "small_set.h"

#include <gtest/gtest.h>

namespace {

class Uniqueness : public ::testing::Test {
protected:
    Codeplug& set() { return set_; }

    ChannelData& UseChannel(int i, const QString& name, double rx, int16_t cc, int32_t callId, int16_t slot) {
        ChannelData& ch = set().ChannelDadas[i];
        ch.Valid = 1;
        ch.Name = name;
        ch.RX_Fre = rx;
        ch.CC = cc;
        ch.Call_ID = callId;
        ch.Slot = slot;
        return ch;
    }

    Codeplug& set_ = ClearedSmallSet();
};

TEST_F(Uniqueness, NamesPerList) {
    // One record in use named "Taken" at index 3 of every named list; index 4 holds it but is free.
    set().ChannelDadas[3].Valid = 1;
    set().ChannelDadas[3].Name = "Taken";
    set().ChannelDadas[4].Name = "Free";
    set().Persons[3].Valid = 1;
    set().Persons[3].Name = "Taken";
    set().Zones[3].Valid = 1;
    set().Zones[3].ZoneName = "Taken";
    set().Scans[3].Valid = 1;
    set().Scans[3].Name = "Taken";
    set().CBs[3].Valid = 1;
    set().CBs[3].CBName = "Taken";
    set().Contacts[3].Valid = 1;
    set().Contacts[3].Name = "Taken";
    set().RomaZones[3].Valid = 1;
    set().RomaZones[3].Name = "Taken";
    set().GCall_List[3].Valid = 1;
    set().GCall_List[3].G_Name = "Taken";
    set().RX_Contacts[3].Valid = 1;
    set().RX_Contacts[3].Name = "Taken";
    set().Wander_CHs[3].Valid = 1;
    set().Wander_CHs[3].WCName = "Taken";

    for (int16_t list : {0, 1, 2, 3, 4, 5, 6, 15, 17, 19}) {
        SCOPED_TRACE(list);
        EXPECT_FALSE(Check_Name_Unique(set(), 0, list, "Taken"));
        EXPECT_FALSE(Check_Name_Unique(set(), 0, list, "Taken   "));   // trailing blanks do not count
        EXPECT_TRUE(Check_Name_Unique(set(), 3, list, "Taken"));       // renaming to its own name
        EXPECT_TRUE(Check_Name_Unique(set(), 0, list, "taken"));       // case counts
        EXPECT_TRUE(Check_Name_Unique(set(), 0, list, " Taken"));      // leading blanks count
        EXPECT_TRUE(Check_Name_Unique(set(), 0, list, "Free"));        // a record not in use
    }
    for (int16_t list : {7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 21, -1})
        EXPECT_TRUE(Check_Name_Unique(set(), 0, list, "Taken")) << list;
}

TEST_F(Uniqueness, Ids) {
    set().Persons[1].Valid = 1;
    set().Persons[1].Code = 1234;
    set().Persons[2].Code = 555;   // not in use
    set().CBs[0].Valid = 1;
    set().CBs[0].CallID = "12a45";
    set().CBs[0].Num = 3;   // its number is "12a"
    set().Contacts[0].Valid = 1;
    set().Contacts[0].Code = 9;
    set().Contacts[0].Call_Type = 1;
    set().RX_Contacts[999].Valid = 1;
    set().RX_Contacts[999].Code = 3100;
    set().RX_Contacts[999].Call_Type = 0;

    struct Case {
        int32_t index;
        int16_t list;
        QString text;
        int16_t callType;
        bool expected;
    };
    const Case cases[] = {
        {0, 1, "1234", 0, false},
        {0, 1, " 1234 ", 0, false},
        {1, 1, "1234", 0, true},           // its own ID
        {0, 1, "555", 0, true},            // held by a radio ID not in use
        {0, 1, "12a", 0, false},           // not a number
        {0, 1, "99999999999", 0, false},   // beyond 32 bits
        {1, 4, "12a", 0, false},           // the call book compares number texts
        {1, 4, "12a45", 0, true},          // the stored number is cut to Num characters
        {0, 4, "12a", 0, true},
        {1, 4, "any text", 0, true},
        {1, 5, "9", 1, false},
        {1, 5, "9", 0, true},   // a group call and a private call may share an ID
        {0, 5, "9", 1, true},
        {1, 5, "x9", 1, false},
        {0, 17, "3100", 0, false},
        {0, 17, "3100", 1, true},
        {999, 17, "3100", 0, true},
        {0, 2, "1", 0, true},   // other lists: any number
        {0, 2, "abc", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check_ID_Unique(set(), c.index, c.list, c.text, c.callType), c.expected)
            << "list " << c.list << " index " << c.index << " text " << c.text.toStdString();
}

TEST_F(Uniqueness, ChannelIdentityAndDuplicateNameModes) {
    // The channel editor checks names when duplicate names are not allowed, and the whole identity
    // (transmit frequency, name, CC, contact, slot) when they are.
    ChannelData& home = UseChannel(0, "Home", 438.5, 1, 4, 0);
    home.Dup = 2;
    home.Offset_Fre = 7.6;   // transmits on 430.9
    ChannelData record{};
    record.RX_Fre = 430.9;   // simplex on the same transmit frequency
    record.CC = 1;
    record.Call_ID = 4;
    record.Slot = 0;

    struct Case {
        const char* what;
        void (*change)(ChannelData&);
        QString name;
        bool nameUnique, channelUnique;
    };
    const Case cases[] = {
        {"same identity", [](ChannelData&) {}, "Home", false, false},
        {"trailing blanks", [](ChannelData&) {}, "Home  ", false, false},
        {"other slot", [](ChannelData& r) { r.Slot = 1; }, "Home", false, true},
        {"other colour code", [](ChannelData& r) { r.CC = 2; }, "Home", false, true},
        {"other contact", [](ChannelData& r) { r.Call_ID = 5; }, "Home", false, true},
        {"other frequency", [](ChannelData& r) { r.RX_Fre = 430.90001; }, "Home", false, true},
        {"below the shown digits", [](ChannelData& r) { r.RX_Fre = 430.900001; }, "Home", false, false},
        {"other name", [](ChannelData&) {}, "Away", true, true},
    };
    for (const Case& c : cases) {
        ChannelData r = record;
        c.change(r);
        EXPECT_EQ(Check_Name_Unique(set(), 5, 0, c.name), c.nameUnique) << c.what;
        EXPECT_EQ(Check_CH_Unique(set(), 5, c.name, r), c.channelUnique) << c.what;
    }
    EXPECT_TRUE(Check_CH_Unique(set(), 0, "Home", home));   // the channel itself
    home.Valid = 0;
    EXPECT_TRUE(Check_CH_Unique(set(), 5, "Home", record));
}

}   // namespace
