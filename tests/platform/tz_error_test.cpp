/*
 * Checks that FailureText puts the error kind's name and a colon before a TzError's message, and
 * gives any other exception's text unchanged.
 */
#include "platform/tz_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(FailureText, NamesTheKindOfATzErrorAndKeepsOtherTextsBare) {
    struct Case {
        ErrorKind kind;
        const char* text;
    };
    const Case cases[] = {
        {ErrorKind::BadData, "bad data: why"}, {ErrorKind::IO, "I/O: why"},
        {ErrorKind::Timeout, "timeout: why"},  {ErrorKind::Unsupported, "unsupported: why"},
        {ErrorKind::Bug, "bug: why"},
    };
    for (const Case& c : cases) EXPECT_EQ(FailureText(TzError(c.kind, QStringLiteral("why"))), QLatin1String(c.text));
    EXPECT_EQ(FailureText(std::out_of_range("index 7")), QStringLiteral("index 7"));
}

}   // namespace
