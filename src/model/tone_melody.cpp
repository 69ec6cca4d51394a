/*
 * Lays out the steps once as a table of first frames, then makes samples on demand from pos_,
 * which Render advances and Rewind resets. Each sample depends only on its step and its offset
 * within that step. As a result, every step starts at phase 0, and split renders match a whole
 * one.
 */
#include "model/tone_melody.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kAmplitude = 0.3 * 32767;
// Tones fade in and out over a few milliseconds; a hard edge clicks.
constexpr double kRampMs = 3.0;
}   // namespace

ToneMelody::ToneMelody(std::vector<ToneTip> steps, int sampleRate)
    : steps_(std::move(steps)), rate_(std::max(1, sampleRate)) {
    starts_.reserve(steps_.size() + 1);
    for (const ToneTip& s : steps_) {
        starts_.push_back(total_);
        // Frames round down per step: 10 ms at 8000 Hz gives 80, and 1 ms at 44100 Hz gives 44.
        total_ += int64_t{std::max(0, s.Time)} * rate_ / 1000;
    }
    starts_.push_back(total_);
}

int64_t ToneMelody::durationMs() const { return total_ * 1000 / rate_; }

int16_t ToneMelody::Sample(size_t step, int64_t i) const {
    const ToneTip& s = steps_[step];
    if (IsPause(s) || 2.0 * s.Freq >= rate_) return 0;
    const int64_t length = starts_[step + 1] - starts_[step];
    const double ramp = kRampMs * rate_ / 1000.0;
    // A step shorter than two ramps never reaches full level.
    const double gain = std::min({1.0, (i + 1) / ramp, (length - i) / ramp});
    const double phase = 2.0 * std::numbers::pi * static_cast<double>(s.Freq) * static_cast<double>(i) / rate_;
    return static_cast<int16_t>(std::lround(kAmplitude * gain * std::sin(phase)));
}

size_t ToneMelody::Render(int16_t* out, size_t n) {
    size_t written = 0;
    // The step that holds pos_: the last whose start is at or before it.
    size_t step = static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end() - 1, pos_) - starts_.begin());
    step = step > 0 ? step - 1 : 0;
    while (written < n && pos_ < total_) {
        while (pos_ >= starts_[step + 1]) ++step;
        out[written++] = Sample(step, pos_ - starts_[step]);
        ++pos_;
    }
    return written;
}
