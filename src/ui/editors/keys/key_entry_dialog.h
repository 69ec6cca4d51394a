#pragma once
// The frame of the AES-key and ARC4-key editors: a key number picked from "Off", 1..255 and the
// key as hexadecimal digits. A key not typed in this editor is hidden: its box is empty and shows a
// mask while the entry is in use. The rules live in KeyEntryEdit.
#include "model/key_edit.h"
#include "ui/editors/record_editor.h"

#include <array>

class QComboBox;
class QLabel;

class KeyEntryDialog : public RecordEditor {
    Q_OBJECT
public:
    QComboBox* ComboBox1 = nullptr;   // key number
    QLineEdit* txtText1 = nullptr;    // key
    std::array<QLabel*, 2> Label1{};

protected:
    // The derived editor finishes the frame and loads the record once its model exists.
    KeyEntryDialog(const RecordEditorKind& kind, int digits, int32_t labelKey, int32_t number, QWidget* parent);

    virtual KeyEntryEdit& KeyModel() = 0;
    virtual void ChooseKeyNumber(int position) = 0;
    void Sync();
};
