/*
 * Tests the name generator GetNextFreeName, the check IsNameFree and the GetDefaultName_ helpers
 * built on them. Given a list number, the index of the record being named and a wanted name, the
 * generator returns the wanted name if no other used record of that list holds it. Otherwise it
 * replaces the end of the name with a growing counter and drops leading characters past a byte
 * limit. The byte count depends on the code page chosen from the program's system settings. A
 * step-by-step reference generator at the end rebuilds the candidate sequence and checks crowded
 * lists against it.
 */
#include "model/default_names.h"

#include "app/code_page_texts.h"
#include "app/program_state.h"
#include "app/system_probes.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "model/edit_state.h"
#include "model_env.h"
#include "small_set.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A set of its own per test; a small contact database keeps the list-17 walks short.
class DefaultNames : public ::testing::Test {
protected:
    // Every test writes into the one set bound to set_.
    Codeplug& set() { return set_; }

    // Marks channel i as used and names it, leaving every other field as the cleared set had it.
    void UseChannel(int i, const QString& name) {
        set().ChannelDadas[i].Valid = 1;
        set().ChannelDadas[i].Name = name;
    }
    // Channels 0, 1, ... in use with the given names.
    void UseChannels(const QStringList& names) {
        for (int i = 0; i < names.size(); ++i) UseChannel(i, names[i]);
    }

    Codeplug& set_ = ClearedSmallSet();
};

// The range is inclusive: Numbered("Channel ", 1, 3) gives "Channel 1", "Channel 2" and "Channel
// 3".
QStringList Numbered(const QString& base, int from, int to) {
    QStringList names;
    for (int k = from; k <= to; ++k) names << base + QString::number(k);
    return names;
}

TEST_F(DefaultNames, CounterReplacesTheEndOfTheName) {
    struct Case {
        QStringList taken;   // names of channels in use
        QString wanted;
        int16_t limit;
        QString expected;
    };
    // Traced for "Channel 1" with channels 1 to 9 taken: the counter runs 1 to 9 on the last
    // character, then 10 has two digits and replaces the last two, " 1", giving "Channel10".
    const Case cases[] = {
        {{}, "Home", 16, "Home"},
        {{"Home"}, "Home", 16, "Home1"},
        {{"Home", "Home1"}, "Home", 16, "Home2"},
        {{"CH 15"}, "CH 15", 16, "CH 11"},   // the counter starts at 1, whatever the name ends in
        {{"CH 15", "CH 11"}, "CH 15", 16, "CH 12"},
        {Numbered("Channel ", 1, 9), "Channel 1", 16, "Channel10"},   // one more digit eats the blank
        {Numbered("Channel ", 1, 9) + Numbered("Channel", 10, 99), "Channel 1", 16, "Channe100"},
        {{"ABCDEFGHIJKLMNOP"}, "ABCDEFGHIJKLMNOP", 16, "BCDEFGHIJKLMNOP1"},   // over the byte limit
        {{"home"}, "Home", 16, "Home"},                                       // case counts
        {{"Home"}, "Home  ", 16, "Home1"},                                    // trailing blanks do not
        {{"Home"}, " Home", 16, " Home"},                                     // leading blanks do
        // Empty and one-character names end too: the counter takes the whole name.
        {{""}, "", 16, "1"},
        {QStringList{""} + Numbered("", 1, 9), "", 16, "10"},
        {QStringList{"A"} + Numbered("A", 1, 9), "A", 16, "10"},
        {QStringList{"A"} + Numbered("A", 1, 9) + Numbered("", 10, 99), "A", 16, "100"},
        {{"7"}, "7", 0, "1"},   // a limit below every candidate
    };
    // All channels are cleared first, so names from the previous case block nothing.
    for (const Case& c : cases) {
        set().ChannelDadas.fill(ChannelData{});
        UseChannels(c.taken);
        // List 0 holds the channels; record -1 names no record, so every used channel blocks its
        // name.
        EXPECT_EQ(GetNextFreeName(set(), 0, -1, c.wanted, c.limit), c.expected)
            << c.wanted.toStdString() << " with " << c.taken.size() << " taken";
    }
}

TEST_F(DefaultNames, TheRecordToNameAndFreeRecordsNeverBlock) {
    UseChannel(6, "Home");
    // Record 6 is the one being named, so its own name does not block it.
    EXPECT_EQ(GetNextFreeName(set(), 0, 6, "Home", 16), "Home");   // its own name
    EXPECT_EQ(GetNextFreeName(set(), 0, 7, "Home", 16), "Home1");
    set().ChannelDadas[6].Valid = 0;
    EXPECT_EQ(GetNextFreeName(set(), 0, 7, "Home", 16), "Home");
    // A free record never blocks, whatever name it still holds.
    EXPECT_TRUE(IsNameFree(set(), 0, "Home", 7));

    UseChannel(Codeplug::VfoB, "VFO name");   // the VFO records count as channels
    EXPECT_FALSE(IsNameFree(set(), 0, "VFO name", 0));
    // Naming VFO B itself leaves its own name free.
    EXPECT_TRUE(IsNameFree(set(), 0, "VFO name", Codeplug::VfoB));
}

TEST_F(DefaultNames, CrowdedListsFindTheFirstGap) {
    // More taken candidates than one pass tests: the used names are hashed and the count goes on.
    for (int i = 0; i <= 300; ++i) {
        set().Contacts[i].Valid = 1;
        set().Contacts[i].Name = i == 0 ? QString() : QString::number(i);
    }
    // Contacts are list 5; the wanted name "" runs through "1" to "300" before "301" is free.
    EXPECT_EQ(GetNextFreeName(set(), 5, -1, "", 16), "301");
    set().Contacts[120].Valid = 0;
    // Freeing contact 120 makes "120" the first gap in the sequence.
    EXPECT_EQ(GetNextFreeName(set(), 5, -1, "", 16), "120");
    EXPECT_EQ(GetNextFreeName(set(), 5, 120, "", 16), "120");
    set().Contacts[120].Valid = 1;
    // Contact 120 is used again, but it is the record being named, so its name still counts as
    // free.
    EXPECT_EQ(GetNextFreeName(set(), 5, 120, "", 16), "120");   // its own name again
}

TEST_F(DefaultNames, ByteLimitCountsTheBytesOfTheRadioNameField) {
    // The system settings are saved and restored around the cases; only EXPECT is used below, so
    // the restore always runs.
    const QString savedLcid = Program().SysLcidText;
    const int16_t savedMajor = Program().SysMajorVersion;
    const QString wanted = QStringLiteral("中文名字中文名字");   // 16 bytes in code page 936
    UseChannel(0, wanted);
    struct Case {
        const char* lcid;
        int16_t major;
        QString expected;
    };
    const Case cases[] = {
        {"804", 5, QStringLiteral("文名字中文名字1")},    // two bytes a character: the first one goes
        {"409", 10, QStringLiteral("文名字中文名字1")},   // an English host still sends code page 936
        {"409", 5, wanted + "1"},                         // code page 1252: one "?" a character
    };
    for (const Case& c : cases) {
        Program().SysLcidText = QString::fromLatin1(c.lcid);
        Program().SysMajorVersion = c.major;
        EXPECT_EQ(GetNextFreeName(set(), 0, -1, wanted, 16), c.expected) << c.lcid << " " << c.major;
    }
    Program().SysLcidText = savedLcid;
    Program().SysMajorVersion = savedMajor;
}

// Lists 0, 1, 2, 3, 5, 6, 15, 17 and 19 check names; each case fills one record of one list with
// "Taken".
TEST_F(DefaultNames, EveryNamedListAndNoOther) {
    struct Case {
        int16_t list;
        void (*use)(Codeplug&, const QString&);
    };
    const Case cases[] = {
        {0,
         [](Codeplug& s, const QString& n) {
             s.ChannelDadas[3].Valid = 1;
             s.ChannelDadas[3].Name = n;
         }},
        {1,
         [](Codeplug& s, const QString& n) {
             s.Persons[3].Valid = 1;
             s.Persons[3].Name = n;
         }},
        {2,
         [](Codeplug& s, const QString& n) {
             s.Zones[3].Valid = 1;
             s.Zones[3].ZoneName = n;
         }},
        {3,
         [](Codeplug& s, const QString& n) {
             s.Scans[3].Valid = 1;
             s.Scans[3].Name = n;
         }},
        {5,
         [](Codeplug& s, const QString& n) {
             s.Contacts[3].Valid = 1;
             s.Contacts[3].Name = n;
         }},
        {6,
         [](Codeplug& s, const QString& n) {
             s.RomaZones[3].Valid = 1;
             s.RomaZones[3].Name = n;
         }},
        {15,
         [](Codeplug& s, const QString& n) {
             s.GCall_List[3].Valid = 1;
             s.GCall_List[3].G_Name = n;
         }},
        {17,
         [](Codeplug& s, const QString& n) {
             // Record 1999 lies in the small database, so a walk of list 17 reaches it.
             s.RX_Contacts[1999].Valid = 1;
             s.RX_Contacts[1999].Name = n;
         }},
        {19,
         [](Codeplug& s, const QString& n) {
             s.Wander_CHs[3].Valid = 1;
             s.Wander_CHs[3].WCName = n;
         }},
    };
    for (const Case& c : cases) {
        // Each case starts from a cleared set, so only its own list holds "Taken".
        Codeplug* fresh = &ClearedSmallSet();
        c.use(*fresh, "Taken");
        EXPECT_FALSE(IsNameFree(*fresh, c.list, "Taken", 0)) << "list " << c.list;
        EXPECT_EQ(GetNextFreeName(*fresh, c.list, 0, "Taken", 16), "Taken1") << "list " << c.list;
        // The call book and the lists without names take any name.
        for (int16_t other : {4, 7, 14, 16, 18, 20, -1})
            EXPECT_TRUE(IsNameFree(*fresh, other, "Taken", 0)) << "list " << other;
    }
}

TEST_F(DefaultNames, DefaultNameFamily) {
    // A default name starts at the base name with counter 1: channel index 0 gets "Channel 1".
    EXPECT_EQ(GetDefaultName_Channel(set(), 0), "Channel 1");
    EXPECT_EQ(GetDefaultName_Zone(set(), 0), "Zone 1");
    set().Zones[0].Valid = 1;
    set().Zones[0].ZoneName = "Zone 1";
    // Index 1 asks for "Zone 1" too; zone 0 holds it, so the counter moves on to "Zone 2".
    EXPECT_EQ(GetDefaultName_Zone(set(), 1), "Zone 2");
    // Index 0 is zone 0 itself, so its own "Zone 1" comes back.
    EXPECT_EQ(GetDefaultName_Zone(set(), 0), "Zone 1");

    UseChannels(Numbered("Channel ", 1, 9));
    // The index names the record, not the number in the name: with channels 1 to 9 taken, record
    // 20 still gets "Channel10".
    EXPECT_EQ(GetDefaultName_Channel(set(), 20), "Channel10");

    set().Persons[0].Valid = 1;
    set().Persons[0].Name = "Radio 1";
    EXPECT_EQ(GetDefaultName_Radio(set(), 1), "Radio 2");
    set().Scans[0].Valid = 1;
    set().Scans[0].Name = "Scan List 1";
    EXPECT_EQ(GetDefaultName_ScanList(set(), 1), "Scan List 2");
    set().RomaZones[0].Valid = 1;
    set().RomaZones[0].Name = "Roam Zone 1";
    EXPECT_EQ(GetDefaultName_RoamZone(set(), 1), "Roam Zone 2");
    set().GCall_List[0].Valid = 1;
    set().GCall_List[0].G_Name = "Group List 1";
    EXPECT_EQ(GetDefaultName_GroupList(set(), 1), "Group List 2");
    set().Wander_CHs[0].Valid = 1;
    set().Wander_CHs[0].WCName = "Roam Channel 1";
    EXPECT_EQ(GetDefaultName_RoamChannel(set(), 1), "Roam Channel 2");   // 14 characters, then 15

    // A contact is named in its own list.
    set().Contacts[0].Valid = 1;
    set().Contacts[0].Name = "Contact 1";
    // In the contact list, contact 0 holds "Contact 1"; the database list is empty, so there
    // "Contact 1" is free.
    EXPECT_EQ(GetDefaultName_Contact(set(), 1, ListContacts), "Contact 2");
    EXPECT_EQ(GetDefaultName_Contact(set(), 1, ListContactDatabase), "Contact 1");

    QString name = QStringLiteral("Zone 1  ");
    // The name is changed in place: trailing blanks do not count, so "Zone 1" is held by zone 0
    // and the result is "Zone 2".
    SetDefaultName(set(), 2, name, 5, 16);
    EXPECT_EQ(name, "Zone 2");
}

TEST_F(DefaultNames, GroupListNamesStayWithinSixteenBytes) {
    set().GCall_List[0].Valid = 1;
    set().GCall_List[0].G_Name = "Group List 1";
    for (int i = 1; i < 9; ++i) {
        set().GCall_List[i].Valid = 1;
        set().GCall_List[i].G_Name = QStringLiteral("Group List %1").arg(i + 1);
    }
    // "Group List 1" to "Group List 9" are taken; counter 10 replaces " 1", and "Group List10" has
    // 12 characters, within 16 bytes.
    EXPECT_EQ(GetDefaultName_GroupList(set(), 20), "Group List10");
}

}   // namespace

namespace {

// The name generator step by step as the system describes it, against a set of the used names.
QStringList ReferenceCandidates(const QString& wanted, int16_t limit, int count) {
    QStringList out;
    // The wanted name itself is the first candidate.
    QString candidate = RTrimAtNul(wanted);
    // d is the number of digits the counter replaces; it grows when the counter gains a digit.
    int d = 1;
    for (int k = 0; out.size() < count;) {
        out << candidate;
        const QString filler = d == 1 ? "1" : "0";
        // A name shorter than d, such as "", first gets one filler character, so the counter has
        // room to replace it.
        if (candidate.size() < d) candidate += filler;
        // A name whose last d characters are not all digits gets a filler appended, so the counter
        // replaces the filler and not a letter: "Home" becomes "Home1".
        if (!IsNumericText(candidate.right(d))) candidate += filler;
        // The byte limit drops one leading character per step: "ABCDEFGHIJKLMNOP" plus "1" is 17
        // bytes and becomes "BCDEFGHIJKLMNOP1".
        if (EncodeRadioText(candidate).size() > limit) candidate.remove(0, 1);
        ++k;
        const QString number = QString::number(k);
        if (number.size() > d) d = static_cast<int>(number.size());
        // At k = 10 on "Channel 9" d becomes 2, so "Channel" plus "10" gives "Channel10".
        candidate = candidate.left(std::max<qsizetype>(0, candidate.size() - d)) + number;
    }
    return out;
}

QString ReferenceNextFreeName(const QSet<QString>& used, const QString& wanted, int16_t limit) {
    // Starts with twice the used count plus 64 candidates and doubles until a candidate outside
    // the used set appears.
    for (int n = 2 * static_cast<int>(used.size()) + 64;; n *= 2) {
        const QStringList candidates = ReferenceCandidates(wanted, limit, n);
        for (const QString& c : candidates)
            if (!used.contains(c)) return c;
    }
}

TEST_F(DefaultNames, CrowdedListsAgreeWithTheStepByStepGenerator) {
    // Contacts named by the first `taken` candidates of a wanted name, with or without one gap late
    // in the sequence, so that the long runs of the counter are searched too.
    const QString wanted[] = {"", "A", "CH 15", "Contact 1", "ABCDEFGHIJKLMNOP", "x."};
    const int16_t limits[] = {16, 6, 1};
    // 2600 taken names push the counter to four digits, and limits 6 and 1 force leading
    // characters to drop on every step.
    const int takenCounts[] = {5, 300, 2600};
    int checked = 0;
    for (const QString& name : wanted) {
        for (int16_t limit : limits) {
            for (int taken : takenCounts) {
                for (bool gap : {false, true}) {
                    set().Contacts.fill(ContactRecord{});
                    const QStringList candidates = ReferenceCandidates(name, limit, taken);
                    // The gap lies three quarters of the way along: with 300 taken, candidate 225
                    // stays unused.
                    const int hole = gap ? taken * 3 / 4 : -1;
                    QSet<QString> used;
                    int slot = 0;
                    for (int i = 0; i < taken; ++i) {
                        if (i == hole) continue;
                        // Records are filled without a hole, so the gap lies in the names and not
                        // in the record indexes.
                        ContactRecord& c = set().Contacts[slot++];
                        c.Valid = 1;
                        c.Name = candidates[i];
                        // The used set takes the name as the record stores it, so it matches what
                        // the generator reads back.
                        used.insert(c.Name.Text());
                    }
                    const QString expected = ReferenceNextFreeName(used, name, limit);
                    EXPECT_EQ(GetNextFreeName(set(), 5, -1, name, limit), expected)
                        << "wanted '" << name.toStdString() << "' limit " << limit << " taken " << taken
                        << (gap ? " with a gap" : "");
                    ++checked;
                }
            }
        }
    }
    // Six names, three limits, three counts and two gap settings give 108 runs.
    EXPECT_EQ(checked, 6 * 3 * 3 * 2);
}

}   // namespace
