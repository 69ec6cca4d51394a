/*
 * Counts the steps and items of one job and turns them into two percentages. A percentage is
 * written to the display only when it changes. The counting chain runs as follows:
 * Next_Show_Progress_Index advances the item, Next_Progress_Step advances the step, and after the
 * last step EndShow_Progress closes the window. Update_Progress_Bar(0) resets the item counter, so
 * each new step starts its bar at 0. Exceptions from the display are caught, logged and reported,
 * and counting goes on.
 */
#include "app/progress.h"

#include "app/app_log.h"
#include "platform/tz_error.h"

#include <cmath>

namespace {

// Rounds half to even, as the bars' percent is rounded.
int32_t Percent(double part, double whole) {
    if (whole <= 0) return 0;
    // nearbyint rounds in the default rounding mode, which is to nearest with ties to even: 1 of 8
    // gives 12.5 and so 12, while 3 of 8 gives 37.5 and so 38.
    const double p = std::nearbyint(part * 100.0 / whole);
    if (!(p >= 0)) return 0;   // NaN and negatives
    // A part larger than the whole is held at 100.
    return ClampLong(p > 100 ? 100 : static_cast<int32_t>(p), 0, 100);
}

}   // namespace

Progress& ProgramProgress() {
    static Progress progress;
    return progress;
}

int32_t ClampLong(int32_t value, int32_t lower, int32_t upper) {
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

// Callers pass only 0 or 1, the two slots of bars_.
void Progress::SetBar(int32_t bar, int32_t percent) {
    bars_[static_cast<size_t>(bar)] = percent;
    if (display_.SetBar) display_.SetBar(bar, percent);
}

// The current step's item count; 0 outside the table (counting with no step announced).
int32_t Progress::CurrentStepSize() const {
    return StepIndex >= 0 && StepIndex < ProgressMaxSteps ? StepSize[static_cast<size_t>(StepIndex)] : 0;
}

// A failing display ends nothing but its own update: the job goes on and the label is shown.
void Progress::DisplayFailed(const QString& label, const std::exception& e) {
    qCWarning(tzApp) << label << FailureText(e);
    if (display_.Report) display_.Report(label);
}

void Progress::Init_Progress() {
    StepIndex = 0;
    StepCount = 0;
    ItemIndex = 0;
}

void Progress::Add_Progress_Step(int32_t itemCount) {
    // The table holds 101 steps; a 102nd announced step is dropped without notice.
    if (itemCount <= 0 || StepCount >= ProgressMaxSteps) return;
    StepSize[static_cast<size_t>(StepCount)] = itemCount;
    ++StepCount;
}

void Progress::Show_Progress(const QString& title) {
    // Zeroing the cache makes the first non-zero percent of each bar count as a change and get
    // written.
    bars_ = {0, 0};
    if (display_.Show) display_.Show(title);
    ProgressShown = true;
}

void Progress::Update_Progress_Bar(int32_t kind) {
    int32_t percent = 0;
    try {
        if (kind == 0) {
            percent = Percent(StepIndex, StepCount);
            if (bars_[0] != percent) SetBar(0, percent);
            // The item counter restarts for the new step, and the nested call redraws the item
            // bar, which usually falls back to 0.
            ItemIndex = 0;
            Update_Progress_Bar(1);
        } else if (kind == 1) {
            percent = Percent(ItemIndex, CurrentStepSize());
            // Events are processed only when the item bar changes. With 500000 items that happens
            // at most about 101 times.
            if (bars_[1] != percent) {
                SetBar(1, percent);
                if (display_.ProcessEvents) display_.ProcessEvents();
            }
        }
    } catch (const std::exception& e) {
        DisplayFailed(QStringLiteral("Next_Show_Progress_Index_Error:%1,%2").arg(kind).arg(percent), e);
    }
}

void Progress::Next_Show_Progress_Index() {
    try {
        ++ItemIndex;
        // With a step of 3 items, the first two calls show 33% and 67%; the third call moves on to
        // the next step.
        if (ItemIndex < CurrentStepSize())
            Update_Progress_Bar(1);
        else
            Next_Progress_Step();
    } catch (const std::exception& e) {
        DisplayFailed(QStringLiteral("Next_Show_Progress_Index_Error:%1,%2").arg(ItemIndex).arg(CurrentStepSize()), e);
    }
}

void Progress::Next_Progress_Step() {
    try {
        ++StepIndex;
        // With one announced step, finishing it makes StepIndex equal StepCount, which closes the
        // display.
        if (StepIndex < StepCount)
            Update_Progress_Bar(0);
        else
            EndShow_Progress();
    } catch (const std::exception& e) {
        DisplayFailed(QStringLiteral("Next_Show_Progress_Index_Error:%1,%2").arg(StepIndex).arg(StepCount), e);
    }
}

void Progress::EndShow_Progress() {
    if (!ProgressShown) return;
    ProgressShown = false;   // first, so that what the window's closing runs sees the job ended
    try {
        if (display_.Close) display_.Close();
    } catch (const std::exception& e) {
        DisplayFailed(QStringLiteral("EndShow_Progress_Error"), e);
    }
}

int32_t Progress::ProgressBarValue(int32_t bar) const {
    // Any bar number other than 0 or 1 reads as 0 rather than indexing past the two-slot array.
    return bar == 0 || bar == 1 ? bars_[static_cast<size_t>(bar)] : 0;
}
