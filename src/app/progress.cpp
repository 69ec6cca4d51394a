#include "app/progress.h"

#include "app/app_log.h"
#include "platform/tz_error.h"

#include <cmath>
#include <exception>

int32_t StepIndex = 0;
int32_t StepCount = 0;
std::array<int32_t, ProgressMaxSteps> StepSize{};
int32_t ItemIndex = 0;
bool ProgressShown = false;

namespace {

ProgressDisplay g_display;
std::array<int32_t, 2> g_bars{};

// Rounds half to even, as the bars' percent is rounded.
int32_t Percent(double part, double whole) {
    if (whole <= 0) return 0;
    const double p = std::nearbyint(part * 100.0 / whole);
    if (!(p >= 0)) return 0;   // NaN and negatives
    return ClampLong(p > 100 ? 100 : static_cast<int32_t>(p), 0, 100);
}

void SetBar(int32_t bar, int32_t percent) {
    g_bars[static_cast<size_t>(bar)] = percent;
    if (g_display.SetBar) g_display.SetBar(bar, percent);
}

// The current step's item count; 0 outside the table (counting with no step announced).
int32_t CurrentStepSize() {
    return StepIndex >= 0 && StepIndex < ProgressMaxSteps ? StepSize[static_cast<size_t>(StepIndex)] : 0;
}

// A failing display ends nothing but its own update: the job goes on and the label is shown.
void DisplayFailed(const QString& label, const std::exception& e) {
    qCWarning(tzApp) << label << FailureText(e);
    if (g_display.Report) g_display.Report(label);
}

}  // namespace

void SetProgressDisplay(ProgressDisplay display) { g_display = std::move(display); }

int32_t ClampLong(int32_t value, int32_t lower, int32_t upper) {
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

void Init_Progress() {
    StepIndex = 0;
    StepCount = 0;
    ItemIndex = 0;
}

void Add_Progress_Step(int32_t itemCount) {
    if (itemCount <= 0 || StepCount >= ProgressMaxSteps) return;
    StepSize[static_cast<size_t>(StepCount)] = itemCount;
    ++StepCount;
}

void Show_Progress(const QString& title) {
    g_bars = {0, 0};
    if (g_display.Show) g_display.Show(title);
    ProgressShown = true;
}

void Update_Progress_Bar(int32_t kind) {
    int32_t percent = 0;
    try {
        if (kind == 0) {
            percent = Percent(StepIndex, StepCount);
            if (g_bars[0] != percent) SetBar(0, percent);
            ItemIndex = 0;
            Update_Progress_Bar(1);
        } else if (kind == 1) {
            percent = Percent(ItemIndex, CurrentStepSize());
            if (g_bars[1] != percent) {
                SetBar(1, percent);
                if (g_display.ProcessEvents) g_display.ProcessEvents();
            }
        }
    } catch (const std::exception& e) {
        DisplayFailed(QStringLiteral("Next_Show_Progress_Index_Error:%1,%2").arg(kind).arg(percent), e);
    }
}

void Next_Show_Progress_Index() {
    try {
        ++ItemIndex;
        if (ItemIndex < CurrentStepSize())
            Update_Progress_Bar(1);
        else
            Next_Progress_Step();
    } catch (const std::exception& e) {
        DisplayFailed(QStringLiteral("Next_Show_Progress_Index_Error:%1,%2").arg(ItemIndex).arg(CurrentStepSize()), e);
    }
}

void Next_Progress_Step() {
    try {
        ++StepIndex;
        if (StepIndex < StepCount)
            Update_Progress_Bar(0);
        else
            EndShow_Progress();
    } catch (const std::exception& e) {
        DisplayFailed(QStringLiteral("Next_Show_Progress_Index_Error:%1,%2").arg(StepIndex).arg(StepCount), e);
    }
}

void EndShow_Progress() {
    if (!ProgressShown) return;
    ProgressShown = false;   // first, so that what the window's closing runs sees the job ended
    try {
        if (g_display.Close) g_display.Close();
    } catch (const std::exception& e) {
        DisplayFailed(QStringLiteral("EndShow_Progress_Error"), e);
    }
}

int32_t ProgressBarValue(int32_t bar) { return bar == 0 || bar == 1 ? g_bars[static_cast<size_t>(bar)] : 0; }
