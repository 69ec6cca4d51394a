/*
 * Tests the host probes and two small label helpers. HostStateGuard::SetHost fakes a host by
 * locale id and major version. The test checks the stored locale text and versions, the ANSI code
 * page for that locale, and the messages shown. The version probe shows a message when it finds no
 * version. The later Set_SysVersion stays silent and changes only SysVersion.
 */
#include "app/row_labels.h"
#include "app/program_state.h"
#include "app/system_probes.h"
#include "support/host_state_guard.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemProbes, VersionProbeAndLocaleId) {
    HostStateGuard guard;
    FakeMessages messages;
    HostStateGuard::SetHost("C0A", 10, messages);
    EXPECT_EQ(Program().SysLcidText, "C0A");
    EXPECT_EQ(Program().SysMajorVersion, 10);
    EXPECT_EQ(Program().SysVersion, 0);
    // A C0A locale gives code page 1252.
    EXPECT_EQ(SystemAnsiCodePage(), 1252);
    EXPECT_TRUE(messages.shown().isEmpty());

    Program().SysVersion = 1;
    // With major version 10, the re-probe resets SysVersion from 1 to 0.
    Set_SysVersion();
    EXPECT_EQ(Program().SysVersion, 0);

    // A probe that finds no version: the message, and both values 0.
    SystemInfo::OverrideMajorVersion(0);
    ProbeSystemVersion(messages);
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8("未知操作系统")});
    EXPECT_EQ(Program().SysMajorVersion, 0);
    EXPECT_EQ(Program().SysVersion, 0);

    // The later re-probe stays silent and leaves the major version alone.
    Program().SysMajorVersion = 6;
    Program().SysVersion = 1;
    Set_SysVersion();
    EXPECT_EQ(Program().SysVersion, 0);
    EXPECT_EQ(Program().SysMajorVersion, 6);
    EXPECT_EQ(messages.shown().size(), 1);
}

TEST(SmallHelpers, NumChar) {
    // Values 0 to 9 give digits and 10 to 35 give A to Z. Anything above 35 gives "0".
    const std::pair<uint8_t, const char*> cases[] = {{0, "0"}, {9, "9"}, {10, "A"}, {35, "Z"}, {36, "0"}, {255, "0"}};
    for (const auto& [v, t] : cases) EXPECT_EQ(Get_NumChar(v), t) << int(v);
}

TEST(RowLabels, ChannelVfoFmAndPagedLabels) {
    struct Case {
        int16_t list;
        int32_t index;
        int16_t page;
        const char* label;
    };
    const Case cases[] = {
        {0, 1, 0, "1"},          {0, 4000, 3, "4000"}, {0, 4001, 0, "VFO A"}, {0, 4002, 0, "VFO B"},
        {13, 100, 0, "100"},     {13, 101, 0, "VFO1"}, {13, 102, 2, "VFO2"},  {17, 1, 3, "60001"},
        {17, 20000, 3, "80000"}, {5, 7, 0, "7"},       {1, 250, 0, "250"},    {17, 20000, 24, "500000"},
    };
    // List 0 shows indexes up to 4000 as plain numbers on any page; 4001 and 4002 are the VFOs.
    // List 13 names 101 and 102 VFO1 and VFO2. List 17 shows page times 20000 plus the index: page
    // 3, index 1 gives 60001, and page 24, index 20000 gives 500000.
    for (const auto& c : cases) EXPECT_EQ(GetRowNoText(c.list, c.index, c.page), c.label) << c.list << "/" << c.index;
}

}   // namespace
