#pragma once
// The 2-Tone editor: the encode timings, the side tone, the decode pair and the two lists (24
// encode IDs, 16 decode entries) in grids. It works on the copies of TwoToneEdit; OK writes them
// whole, Cancel writes nothing.
#include "model/two_tone_edit.h"
#include "ui/common/edit_dialog.h"

#include <array>
#include <functional>

struct Codeplug;
class GridRefresh;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TwoToneGrid;
class TwoToneGridModel;

class Frm2Tone : public FormDialog {
    Q_OBJECT
public:
    explicit Frm2Tone(Codeplug& set, QWidget* parent = nullptr);

    // Told the grids that the store changed (the signalling references of the channels).
    std::function<void(const GridRefresh&)> gridsChanged;

    const TwoToneEdit& Model() const { return model_; }
    void Sync();

    QTabWidget* SSTab1 = nullptr;
    std::array<QComboBox*, 5> ComboBox1{};   // tone 1, tone 2, long tone, gap, reset time
    std::array<QLabel*, 5> Label1{};
    QCheckBox* Check1 = nullptr;
    std::array<QLineEdit*, 2> Text2{};   // the decode pair
    std::array<QLabel*, 2> Label3{};
    QComboBox* ComboBox2 = nullptr;   // the decode pair's acknowledgement
    QLabel* Label2 = nullptr;
    TwoToneGrid* MSHFlexGrid1 = nullptr;   // encode list
    TwoToneGrid* MSHFlexGrid2 = nullptr;   // decode list

protected:
    bool TryCommit() override;

private:
    void BuildControls();
    void SetCaptions();

    TwoToneEdit model_;
    TwoToneGridModel* encode_ = nullptr;
    TwoToneGridModel* decode_ = nullptr;
};
