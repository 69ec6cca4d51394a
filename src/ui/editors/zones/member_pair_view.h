#pragma once
// The member list pair on screen: the available list (several rows may be selected), In (">>"),
// Out ("<<"), the member list (one current row) and, where the editor has them, the order buttons.
// Both lists are table views over the pair's rows, so 4000 rows show at once. The editor runs In
// and Out on its model (its dependent lists follow) and then calls Refresh.
#include "model/member_pair.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class Reporter;

// The rows of one list as a table: number and name, or (for contacts) name and radio ID.
class MemberRowsModel : public QAbstractTableModel {
public:
    MemberRowsModel(const std::vector<MemberRow>& rows, bool nameFirst, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void Reset();

private:
    const std::vector<MemberRow>& rows_;
    bool nameFirst_;
};

class MemberPairView : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool orderButtons = true;
        bool nameFirst = false;   // contacts: name, then radio ID
    };
    MemberPairView(MemberPair& pair, Reporter& reporter, Options options, QWidget* parent);

    // The lists as the pair now holds them, with its selection and current rows.
    void Refresh();
    // The user's selection and current rows into the pair (before a command or a store).
    void TakeSelection();

    std::array<QLabel*, 2> Label3{};
    std::array<QTableView*, 2> ListView1{};   // 0 available, 1 members
    QPushButton* CommandIn = nullptr;
    QPushButton* CommandOut = nullptr;
    std::array<QPushButton*, 6> Command_Order{};
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;

signals:
    void inRequested();
    void outRequested();

private:
    void Order(int index);

    MemberPair& pair_;
    Reporter& reporter_;
    std::array<MemberRowsModel*, 2> models_{};
};

// The In and Out buttons of the view move the model's members, then `after` redraws the dialog.
template <class Model>
void ConnectMemberMoves(MemberPairView* view, QObject* context, Model& model, std::function<void()> after) {
    QObject::connect(view, &MemberPairView::inRequested, context, [&model, after] {
        model.In();
        after();
    });
    QObject::connect(view, &MemberPairView::outRequested, context, [&model, after] {
        model.Out();
        after();
    });
}

// A drop-down list shows the choice: its entries (rebuilt only when they changed), its selection
// and whether it is enabled; without signals.
void SyncChoice(QComboBox* box, const ValueChoice& choice);
