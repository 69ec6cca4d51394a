#pragma once
// The friend list: search the contact database by radio ID, name and callsign, add the contact
// found, remove rows; OK writes the friend marks of the database from the list. The rules live in
// FriendListEdit.
#include "model/friends.h"
#include "ui/common/edit_dialog.h"

#include <array>

struct Codeplug;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class Reporter;

class Frm_Friend : public FormDialog {
    Q_OBJECT
public:
    Frm_Friend(Codeplug& set, Reporter& reporter, QWidget* parent = nullptr);

    std::array<QLineEdit*, 3> TextBox1{};   // ID, name, callsign
    std::array<QLabel*, 3> Label2{};
    QGroupBox* Frame1 = nullptr;
    QPushButton* Command_Search = nullptr;
    QPlainTextEdit* TextBox2 = nullptr;
    QPushButton* CommandIn = nullptr;
    QLabel* lblLabel3 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QPushButton* CommandOut = nullptr;

    const FriendListEdit& Model() const { return model_; }

private:
    bool TryCommit() override;
    void Search();
    void AddFound();
    void RemoveSelected();
    void ShowFriendList();

    FriendListEdit model_;
};
