#pragma once
// The samples of a tone-tip melody for the PC's sound output: each step in list order, a sine tone
// of the step's frequency for its time, or silence for a pause (a frequency below 50 Hz). A tone the
// output cannot carry (at or above half the sample rate) stays silent for its time, so the melody
// keeps its rhythm. Negative times count as 0.
//
// Samples are mono, signed 16-bit, made on demand: a long melody costs no memory, and rendering in
// pieces of any size gives the same samples as rendering it whole.
#include "model/settings_records.h"

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int32_t ToneMinFreq = 50;

class ToneMelody {
public:
    ToneMelody(std::vector<ToneTip> steps, int sampleRate);

    static bool IsPause(const ToneTip& step) { return step.Freq < ToneMinFreq; }

    int sampleRate() const { return rate_; }
    int64_t totalFrames() const { return total_; }
    // Milliseconds from the start to the end of the last step.
    int64_t durationMs() const;
    bool atEnd() const { return pos_ >= total_; }
    // Writes up to `n` next samples; returns how many (fewer only at the end).
    size_t Render(int16_t* out, size_t n);
    void Rewind() { pos_ = 0; }

private:
    int16_t Sample(size_t step, int64_t frameInStep) const;

    std::vector<ToneTip> steps_;
    std::vector<int64_t> starts_;   // first frame of each step; one more entry: the end
    int rate_;
    int64_t total_ = 0;
    int64_t pos_ = 0;
};
