/*
 * Gives each list test a new working codeplug and a fresh FakeMessages. Builders write records
 * straight into Cur() by 0-based index, and readers return a list's visible members as ints for
 * comparison. SetUp removes the default file before InitData and may be called again inside a test
 * to start a case over; it releases the old fake before making the new one. Every builder sets
 * Valid to 1, and the member builders copy from slot 0, leaving later slots as InitData left them.
 */
#pragma once
// A new codeplug in the working set with small builders for the records that refer to each other,
// shared by the reference-upkeep and list-operation tests.
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/table_sets.h"
#include "model_env.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

class ListFixture : public ::testing::Test {
public:
    void SetUp() override {
        RemoveDefaultFile();
        InitData(NoMessagesExpected());
        messages_.reset();   // SetUp may run again inside a test: one fake at a time
        messages_ = std::make_unique<FakeMessages>();
    }
    void TearDown() override { messages_.reset(); }

    Codeplug& cp() { return Cur(); }
    FakeMessages& messages() { return *messages_; }

    // Channel index i in use with a name and type (odd types are digital-first).
    void Channel(int i, const char* name, int16_t type = 1) {
        ChannelData& ch = cp().ChannelDadas[static_cast<size_t>(i)];
        ch.Valid = 1;
        ch.Name = name;
        ch.Type = type;
        // Each channel gets its own receive frequency, 440 plus 0.0125 per index, so index 8 gets
        // 440.1.
        ch.RX_Fre = 440.0 + i * 0.0125;
    }
    void Channels(int first, int last) {
        for (int i = first; i <= last; ++i) Channel(i, QStringLiteral("CH%1").arg(i).toLatin1().constData());
    }
    // Zone index z in use with channel-index members; channel A the first member, B the second (or
    // the first).
    void MakeZone(int z, const char* name, std::initializer_list<int16_t> members) {
        Zone& zone = cp().Zones[static_cast<size_t>(z)];
        zone.Valid = 1;
        zone.ZoneName = name;
        // Members must not be empty, since the first is read for channel A; a single member serves
        // as both A and B.
        zone.CH_Count = static_cast<int16_t>(members.size());
        std::copy(members.begin(), members.end(), zone.CH_Index.begin());
        zone.CurWorkCH = *members.begin();
        zone.CurWorkCH_Sub = members.size() > 1 ? *(members.begin() + 1) : *members.begin();
    }
    void MakeScan(int s, const char* name, std::initializer_list<int16_t> members, int16_t prio1 = 0,
                  int16_t prio2 = 0) {
        ScanList& scan = cp().Scans[static_cast<size_t>(s)];
        scan.Valid = 1;
        scan.Name = name;
        scan.ChannelList2.CH_Count = static_cast<int16_t>(members.size());
        std::copy(members.begin(), members.end(), scan.ChannelList2.CH_Index.begin());
        // Priorities are stored as given; the tests pass a channel index plus 2, or 0 and 1 as
        // fixed choices.
        scan.ScanSetting.Scn_PriorityCH1 = prio1;
        scan.ScanSetting.Scn_PriorityCH2 = prio2;
    }
    void Contact(int i, const char* name, int16_t callType, int32_t code) {
        ContactRecord& c = cp().Contacts[static_cast<size_t>(i)];
        c.Valid = 1;
        c.Name = name;
        // In these tests, call type 1 is a group call and 0 a private call.
        c.Call_Type = callType;
        c.Code = code;
    }
    void MakeGroupList(int g, const char* name, std::initializer_list<int32_t> members) {
        GCall& list = cp().GCall_List[static_cast<size_t>(g)];
        list.Valid = 1;
        list.G_Name = name;
        list.G_Count = static_cast<int16_t>(members.size());
        std::copy(members.begin(), members.end(), list.G_Call.begin());
    }
    void MakeRoamZone(int r, const char* name, std::initializer_list<int16_t> members) {
        RomaZone& rz = cp().RomaZones[static_cast<size_t>(r)];
        rz.Valid = 1;
        rz.Name = name;
        rz.RomaCH_Count = static_cast<int16_t>(members.size());
        std::copy(members.begin(), members.end(), rz.RomaCH_Index.begin());
    }
    void RoamChannel(int i, const char* name) {
        Wander_CH& w = cp().Wander_CHs[static_cast<size_t>(i)];
        w.Valid = 1;
        w.WCName = name;
    }

    std::vector<int> ZoneMembers(int z) {
        const Zone& zone = cp().Zones[static_cast<size_t>(z)];
        // The count must lie between 0 and the array size, since the range is built from it
        // directly.
        return {zone.CH_Index.begin(), zone.CH_Index.begin() + zone.CH_Count};
    }
    std::vector<int> ScanMembers(int s) {
        const ChannelList2& l = cp().Scans[static_cast<size_t>(s)].ChannelList2;
        return {l.CH_Index.begin(), l.CH_Index.begin() + l.CH_Count};
    }
    std::vector<int> GroupMembers(int g) {
        const GCall& l = cp().GCall_List[static_cast<size_t>(g)];
        return {l.G_Call.begin(), l.G_Call.begin() + l.G_Count};
    }
    std::vector<int> RoamMembers(int r) {
        const RomaZone& rz = cp().RomaZones[static_cast<size_t>(r)];
        return {rz.RomaCH_Index.begin(), rz.RomaCH_Index.begin() + rz.RomaCH_Count};
    }

private:
    std::unique_ptr<FakeMessages> messages_;
};
