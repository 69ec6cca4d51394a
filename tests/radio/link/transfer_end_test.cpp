// The closing messages of a programming run and the Retry question, as its driver words them.
#include "link_harness.h"

#include "radio/link/transfer_end.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Short names keep the case table narrow: X is the exclamation icon and N is no icon.
constexpr auto X = MsgIcon::Exclamation;
constexpr auto N = MsgIcon::None;

// Each case lists every message expected, in order, and every message carries only an Ok button.
TEST(TransferEnd, EachEndingIsWordedByItsModeAndItsFailure) {
    struct Said {
        QString text;
        MsgIcon icon;
    };
    struct Case {
        const char* name;
        TransferOutcome outcome;
        int mode;
        std::optional<TzError> failure;
        std::vector<Said> said;
    };
    // Builds a failure with a fixed reason; a key of 0 adds no message of its own in the cases
    // below.
    const auto failure = [](ErrorKind kind, int key = 0) {
        return std::optional<TzError>(TzError(kind, QStringLiteral("why"), key));
    };
    // Success speaks only for read, write and satellite write, and a failure speaks by its mode. A
    // nonzero key adds its own text: before the mode's message for 2002, after it for 99005 and
    // 99017, and not at all for 2003.
    const Case cases[] = {
        {"read", TransferOutcome::Success, ModeRead, {}, {{Text(2004), N}}},
        {"write", TransferOutcome::Success, ModeWrite, {}, {{Text(2005), N}}},
        {"satellite write", TransferOutcome::Success, ModeSatelliteWrite, {}, {{Text(2005), N}}},
        {"radio information", TransferOutcome::Success, ModeRadioInfo, {}, {}},
        {"read cancelled", TransferOutcome::Failed, ModeRead, failure(ErrorKind::Timeout), {{Text(2006), X}}},
        {"radio information refused",
         TransferOutcome::Failed,
         ModeRadioInfo,
         failure(ErrorKind::Unsupported),
         {{Text(2008), X}}},
        {"port took nothing",
         TransferOutcome::Failed,
         ModeWrite,
         failure(ErrorKind::IO, 2002),
         {{Text(2002), X}, {Text(2007), X}}},
        {"encoding failed",
         TransferOutcome::Failed,
         ModeWrite,
         failure(ErrorKind::BadData, 99005),
         {{Text(2007), X}, {Text(99005), N}}},
        {"end unanswered",
         TransferOutcome::Failed,
         ModeRead,
         failure(ErrorKind::Timeout, 99017),
         {{Text(2006), X}, {Text(99017), N}}},
        {"a give-up's key is not said again",
         TransferOutcome::Failed,
         ModeRead,
         failure(ErrorKind::Timeout, 2003),
         {{Text(2006), X}}},
        {"decode failed", TransferOutcome::DecodeFailed, ModeRead, failure(ErrorKind::BadData), {{Text(2006), X}}},
        {"end step failed",
         TransferOutcome::EndFailed,
         ModeRadioInfo,
         failure(ErrorKind::BadData),
         {{QStringLiteral("CommEnd_Error"), X}}},
        {"never started", TransferOutcome::NotStarted, ModeRead, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferResult r;
        r.Outcome = c.outcome;
        r.Mode = c.mode;
        r.Failure = c.failure;
        const QList<MsgRequest> said = TransferEndMessages(r);
        // Asserting the count first keeps the loop below from reading past the end of either list.
        ASSERT_EQ(size_t(said.size()), c.said.size());
        for (size_t i = 0; i < c.said.size(); ++i) {
            EXPECT_EQ(said[qsizetype(i)].text, c.said[i].text) << i;
            EXPECT_EQ(said[qsizetype(i)].icon, c.said[i].icon) << i;
            EXPECT_EQ(said[qsizetype(i)].buttons, MsgButtons::Ok) << i;
        }
    }
}

// A write that gave up asks once, with key 2003's text, Retry and Cancel buttons, an exclamation
// icon and Cancel as the default; only Retry returns true.
TEST(TransferEnd, RetryQuestionDefaultsToCancel) {
    TransferResult r;
    r.Outcome = TransferOutcome::GaveUp;
    r.Mode = ModeWrite;
    r.Failure = TzError(ErrorKind::Timeout, QStringLiteral("no reply"), 2003);
    for (const MsgResult answer : {MsgResult::Retry, MsgResult::Cancel}) {
        // A fresh fake for each answer keeps each run's shown list to one entry.
        FakeMessages messages;
        messages.answer(answer);
        EXPECT_EQ(AskRetry(r, messages), answer == MsgResult::Retry);
        ASSERT_EQ(messages.shown().size(), 1);
        const MsgRequest asked = messages.shown()[0];
        EXPECT_EQ(asked.text, Text(2003));
        EXPECT_EQ(asked.buttons, MsgButtons::RetryCancel);
        EXPECT_EQ(asked.icon, MsgIcon::Exclamation);
        EXPECT_EQ(asked.defaultButton, MsgResult::Cancel);
    }
}

}   // namespace
