/*
 * Declares the roaming-channel dialog, which owns its RoamChannelEdit by value, exposes it
 * read-only through Model(), and has public controls that Sync fills from it.
 */
#pragma once
// The roaming-channel editor (list 19, entries 1..250). Its rules live in model/small_edits.h.
#include "model/small_edits.h"
#include "ui/editors/record_editor.h"

#include <array>

struct Codeplug;
class QComboBox;
class Reporter;

class Frm_X_WanderCH : public RecordEditor {
    Q_OBJECT
public:
    Frm_X_WanderCH(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent = nullptr);

    const RoamChannelEdit& Model() const { return model_; }

    QComboBox* Quick = nullptr;
    std::array<QLineEdit*, 3> TextBox1{};   // receive, transmit, name
    QComboBox* ColourCode = nullptr;
    QComboBox* Slot = nullptr;

protected:
    void ShowRecord() override;
    bool StoreRecord() override;

private:
    // Writes every model field to its control and reads nothing back from them.
    void Sync();

    RoamChannelEdit model_;
};
