/*
 * Checks that the code page used for radio texts, and whether those texts are single-byte, follow
 * the host locale id, the host major version and the program edition.
 */
#include "app/code_page_texts.h"
#include "app/program_state.h"
#include "support/host_state_guard.h"

#include <gtest/gtest.h>

namespace {

class CodePageTextsTest : public ::testing::Test {
protected:
    // Locale id, major version and edition as start-up would find them.
    static void Host(const char* lcid, int major, const char* edition) {
        // Locale id and major version go through the guard's host setter; the edition goes
        // straight into program state. Both are set before each pair of queries.
        HostStateGuard::SetHost(lcid, major);
        Program().Edition = edition;
    }

    HostStateGuard guard;
};

TEST_F(CodePageTextsTest, CodePageFollowsLocaleVersionAndEdition) {
    struct Case {
        const char* lcid;
        int major;
        const char* edition;
        int codePage;
        bool singleByte;
    };
    // Locale 409 gives 1252 at major 5 and 936 from 6 on. The edition "Soft_German" turns
    // single-byte on except under locale 407. The edition match is case-sensitive, so
    // "soft_german" has no effect.
    const Case cases[] = {
        {"409", 5, "", 1252, false},
        {"409", 6, "", 936, false},
        {"409", 10, "", 936, false},
        {"804", 5, "", 936, false},
        {"404", 5, "", 936, false},
        {"C0A", 5, "", 1252, false},
        {"419", 10, "", 1251, false},
        {"407", 10, "", 1252, false},
        {"407", 10, "Soft_German", 1252, false},   // a German system keeps its own code page
        {"409", 10, "Soft_German", 936, true},
        {"419", 5, "Soft_German", 1251, true},
        {"409", 10, "soft_german", 936, false},
    };
    for (const auto& c : cases) {
        Host(c.lcid, c.major, c.edition);
        EXPECT_EQ(RadioTextCodePage(), c.codePage) << c.lcid << " " << c.major << " " << c.edition;
        EXPECT_EQ(RadioTextSingleByte(), c.singleByte) << c.lcid << " " << c.major << " " << c.edition;
    }
}

}   // namespace
