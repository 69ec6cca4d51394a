// The samples of a tone-tip melody: tones where the steps say, silence in pauses and for tones the
// output cannot carry, the same samples whatever the pieces they are rendered in.
#include "model/tone_melody.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kRate = 8000;

std::vector<int16_t> RenderAll(ToneMelody& m, size_t piece) {
    std::vector<int16_t> out;
    std::vector<int16_t> buffer(piece);
    for (size_t n; (n = m.Render(buffer.data(), piece)) > 0;) out.insert(out.end(), buffer.begin(), buffer.begin() + n);
    return out;
}

// Sign changes in [from, to): twice the frequency times the length in seconds for a sine.
int Crossings(const std::vector<int16_t>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}

bool Silent(const std::vector<int16_t>& s, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
        if (s[i] != 0) return false;
    return true;
}

TEST(ToneMelody, TonesAndPausesFollowTheSteps) {
    ToneMelody m({{1000, 100}, {0, 100}, {2000, 100}, {0, 100}, {3000, 100}}, kRate);
    const size_t step = kRate / 10;
    EXPECT_EQ(m.totalFrames(), int64_t(5 * step));
    EXPECT_EQ(m.durationMs(), 500);
    const std::vector<int16_t> s = RenderAll(m, 4096);
    ASSERT_EQ(s.size(), 5 * step);
    EXPECT_TRUE(m.atEnd());
    const int expected[] = {200, 0, 400, 0, 600};   // 100 ms of 1, 2 and 3 kHz
    for (size_t k = 0; k < 5; ++k) {
        if (expected[k] == 0) {
            EXPECT_TRUE(Silent(s, k * step, (k + 1) * step)) << "step " << k;
        } else {
            EXPECT_NEAR(Crossings(s, k * step, (k + 1) * step), expected[k], 3) << "step " << k;
        }
    }
}

TEST(ToneMelody, ThresholdsAndOddSteps) {
    struct Case {
        ToneTip step;
        bool sounds;
        int64_t frames;
    } cases[] = {
        {{49, 10}, false, kRate / 100},          // below 50 Hz: a pause
        {{50, 40}, true, kRate / 25},            // 50 Hz: a tone
        {{kRate / 2, 10}, false, kRate / 100},   // the output cannot carry it: silent, same time
        {{1000, -5}, false, 0},                  // a negative time lasts nothing
        {{1000, 0}, false, 0},
    };
    for (const Case& c : cases) {
        ToneMelody m({c.step}, kRate);
        EXPECT_EQ(m.totalFrames(), c.frames) << c.step.Freq << " Hz " << c.step.Time << " ms";
        const std::vector<int16_t> s = RenderAll(m, 64);
        EXPECT_EQ(!Silent(s, 0, s.size()), c.sounds) << c.step.Freq << " Hz";
    }
    ToneMelody empty({}, kRate);
    int16_t sample = 1;
    EXPECT_EQ(empty.Render(&sample, 1), 0u);
    EXPECT_TRUE(empty.atEnd());
}

TEST(ToneMelody, PiecesOfAnySizeGiveTheSameSamples) {
    const std::vector<ToneTip> steps = {{440, 13}, {0, 7}, {0, 0}, {1500, 21}, {880, 3}};
    ToneMelody whole(steps, kRate);
    const std::vector<int16_t> reference = RenderAll(whole, 1 << 16);
    for (size_t piece : {1, 2, 7, 24, 103}) {
        ToneMelody m(steps, kRate);
        EXPECT_EQ(RenderAll(m, piece), reference) << "pieces of " << piece;
    }
    whole.Rewind();
    EXPECT_EQ(RenderAll(whole, 5), reference);
    // Tones fade in and out: no step starts or ends on a loud sample.
    EXPECT_LT(std::abs(reference.front()), 2000);
    EXPECT_LT(std::abs(reference.back()), 2000);
}

}   // namespace
