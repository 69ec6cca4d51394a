#pragma once
// Progress of a long loop of the main thread: announced steps with their item counts, two bars in
// percent (0 the steps of the whole job, 1 the items of the current step) and the window that shows
// them. One job at a time.
//
// A job is given the Progress it reports to; the window registers a ProgressDisplay with the one it
// shows. Without a display (tests, tools) the counters run alone. Bars are written only when their
// percent changes, and the display gets the chance to process events only then, so counting 500000
// items costs little beyond the counting.
#include <QString>

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

struct ProgressDisplay {
    std::function<void(const QString& title)> Show;   // load the window with both bars at 0
    std::function<void(int32_t bar, int32_t percent)> SetBar;
    std::function<void()> ProcessEvents;               // let the window repaint and stay responsive
    std::function<void()> Close;                       // unload the window
    std::function<void(const QString& text)> Report;   // says that the display failed
};
constexpr int32_t ProgressMaxSteps = 101;

// The value limited to lower .. upper.
int32_t ClampLong(int32_t value, int32_t lower, int32_t upper);

class Progress {
public:
    void SetDisplay(ProgressDisplay display) { display_ = std::move(display); }

    // StepIndex, StepCount and ItemIndex to 0; StepSize is overwritten by the next announced steps.
    void Init_Progress();
    // A count above 0 becomes the next step; 0 or less adds none. Steps past the table are ignored.
    void Add_Progress_Step(int32_t itemCount);
    // Shows the window with the title; both bars at 0.
    void Show_Progress(const QString& title);
    // One item finished; after the last item of a step the display moves to the next step.
    void Next_Show_Progress_Index();
    // The next step; after the last step the display ends.
    void Next_Progress_Step();
    // Unloads the window when it is shown.
    void EndShow_Progress();
    // 0: the step bar (and the item bar back to 0); 1: the item bar. Any other kind does nothing.
    void Update_Progress_Bar(int32_t kind);
    // The bar values last written (for the window and tests).
    int32_t ProgressBarValue(int32_t bar) const;

    int32_t StepIndex = 0;
    int32_t StepCount = 0;
    std::array<int32_t, ProgressMaxSteps> StepSize{};
    int32_t ItemIndex = 0;
    bool ProgressShown = false;

private:
    int32_t CurrentStepSize() const;
    void SetBar(int32_t bar, int32_t percent);
    void DisplayFailed(const QString& label, const std::exception& e);

    ProgressDisplay display_;
    std::array<int32_t, 2> bars_{};
};

// The progress the main window shows; the window hands it to the jobs it starts.
Progress& ProgramProgress();
