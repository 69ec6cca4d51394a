/*
 * Shows a MemberPair as two table views with In and Out buttons and, optionally, six order
 * buttons. The MemberRowsModel instances read the pair's row vectors by reference, so after the
 * pair changes, Refresh resets both models and restores the available selection, the available
 * current row and the member current row from the pair. Before any command the flow runs the other
 * way: TakeSelection copies the user's selection and current rows into the pair. In and Out then
 * emit signals for the editor to act on, while the order buttons run the pair's sort or move and
 * call Refresh themselves.
 */
#include "ui/editors/zones/member_pair_view.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

// Keeps a reference to the pair's vector, not a copy, so the vector must outlive the model and
// Reset must follow every change to it.
MemberRowsModel::MemberRowsModel(const std::vector<MemberRow>& rows, bool nameFirst, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), nameFirst_(nameFirst) {}

int MemberRowsModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MemberRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant MemberRowsModel::data(const QModelIndex& index, int role) const {
    // The row check turns away an index past the end of the vector.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
    const MemberRow& row = rows_[static_cast<size_t>(index.row())];
    // Column 0 is the name exactly when nameFirst_ is set. With nameFirst_ false, column 0 gives
    // (true == false) = false, the number, and column 1 gives the name.
    const bool nameColumn = (index.column() == 0) == nameFirst_;
    return nameColumn ? row.name : QString::number(row.id);
}

QVariant MemberRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    const bool nameColumn = (section == 0) == nameFirst_;
    // The non-name column is titled ID for name-first lists and No. otherwise.
    return nameColumn ? QStringLiteral("Name") : (nameFirst_ ? QStringLiteral("ID") : QStringLiteral("No."));
}

// An empty reset pair: the views drop what they cached and reread the vector the pair already
// changed.
void MemberRowsModel::Reset() {
    beginResetModel();
    endResetModel();
}

MemberPairView::MemberPairView(MemberPair& pair, Reporter& reporter, Options options, QWidget* parent)
    : QWidget(parent), pair_(pair), reporter_(reporter) {
    setObjectName(QStringLiteral("MemberPair"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        Label3[i] = new QLabel(this);
        ListView1[i] = new QTableView(this);
        ListView1[i]->setObjectName(QStringLiteral("ListView1_%1").arg(i));
        // List 0 reads the pair's available rows and list 1 its members.
        models_[i] = new MemberRowsModel(i == 0 ? pair_.Available() : pair_.Members(), options.nameFirst, this);
        ListView1[i]->setModel(models_[i]);
        ListView1[i]->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Several available rows can move in at once, but only one member row is current for Out,
        // Up and Down.
        ListView1[i]->setSelectionMode(i == 0 ? QAbstractItemView::ExtendedSelection
                                              : QAbstractItemView::SingleSelection);
        ListView1[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Tab leaves the list (the arrows move in it): cell by cell it would take a key per cell.
        ListView1[i]->setTabKeyNavigation(false);
        ListView1[i]->verticalHeader()->hide();
        ListView1[i]->verticalHeader()->setDefaultSectionSize(ListView1[i]->fontMetrics().height() + 4);
        ListView1[i]->horizontalHeader()->setStretchLastSection(true);
        ListView1[i]->setColumnWidth(0, options.nameFirst ? 160 : 60);
        ListView1[i]->setMinimumSize(260, 280);
        ListView1[i]->setWordWrap(false);
        ListView1[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ListView1[i]->horizontalHeader()->setMinimumSectionSize(40);
    }
    CommandIn = new QPushButton(QStringLiteral(">>"), this);
    CommandIn->setObjectName(QStringLiteral("CommandIn"));
    CommandOut = new QPushButton(QStringLiteral("<<"), this);
    CommandOut->setObjectName(QStringLiteral("CommandOut"));
    // With autoDefault off, a focused button does not become the dialog's default button that
    // Enter would press.
    for (QPushButton* b : {CommandIn, CommandOut}) b->setAutoDefault(false);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(CommandIn);
    middle->addWidget(CommandOut);
    middle->addStretch();

    grid->addWidget(Label3[0], 0, 0);
    grid->addWidget(Label3[1], 0, 2);
    grid->addWidget(ListView1[0], 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(ListView1[1], 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    if (options.orderButtons) {
        // Indices 0 to 3 act on the member list (sort by ID or name, move up, move down) and sit
        // on the right. Indices 4 and 5 sort the available list and sit on the left, matching the
        // switch in Order.
        static const char* const captions[6] = {"&ID", "&Name", "&Up", "&Down", "&ID", "&Name"};
        for (int i = 0; i < 6; ++i) {
            Command_Order[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
            Command_Order[i]->setObjectName(QStringLiteral("Command_Order_%1").arg(i));
            Command_Order[i]->setAutoDefault(false);
            connect(Command_Order[i], &QPushButton::clicked, this, [this, i] { Order(i); });
        }
        Label4 = new QLabel(QStringLiteral("Order By"), this);
        Label5 = new QLabel(QStringLiteral("Order By"), this);
        auto* left = new QHBoxLayout;
        left->addWidget(Label5);
        left->addWidget(Command_Order[4]);
        left->addWidget(Command_Order[5]);
        left->addStretch();
        auto* right = new QHBoxLayout;
        right->addWidget(Label4);
        for (int i = 0; i < 4; ++i) right->addWidget(Command_Order[i]);
        right->addStretch();
        grid->addLayout(left, 2, 0);
        grid->addLayout(right, 2, 2);
    }

    // The selection goes into the pair before the signal, so the editor's In sees the rows the
    // user marked.
    connect(CommandIn, &QPushButton::clicked, this, [this] {
        TakeSelection();
        emit inRequested();
    });
    connect(CommandOut, &QPushButton::clicked, this, [this] {
        TakeSelection();
        emit outRequested();
    });
}

void MemberPairView::TakeSelection() {
    const QModelIndex availableCurrent = ListView1[0]->currentIndex();
    // -1 when the list has no current row.
    pair_.SetAvailableCurrent(availableCurrent.isValid() ? availableCurrent.row() : -1);
    std::vector<int> rows;
    for (const QModelIndex& index : ListView1[0]->selectionModel()->selectedRows()) rows.push_back(index.row());
    // selectedRows comes in selection order, so it is sorted ascending; for example, clicks on row
    // 7 and then row 2 give {2, 7}.
    std::sort(rows.begin(), rows.end());
    pair_.SelectAvailable(rows);
    const QModelIndex memberCurrent = ListView1[1]->currentIndex();
    pair_.SetMemberCurrent(memberCurrent.isValid() ? memberCurrent.row() : -1);
}

void MemberPairView::Refresh() {
    // The reset drops the views' selection, which the lines below set again from the pair.
    for (MemberRowsModel* model : models_) model->Reset();
    // Selected available rows as ranges: one selection change for thousands of rows.
    QItemSelection selection;
    const std::vector<int> rows = pair_.SelectedAvailableRows();
    for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
        // Runs of consecutive rows become one range across both columns. For example, rows {3, 4,
        // 5, 9} give the ranges 3..5 and 9..9.
        selection.select(models_[0]->index(rows[i], 0), models_[0]->index(rows[j], 1));
        i = j + 1;
    }
    QItemSelectionModel* available = ListView1[0]->selectionModel();
    // ClearAndSelect replaces whatever was selected before.
    available->select(selection, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current row without touching the selection just set.
    if (pair_.AvailableCurrent() >= 0)
        available->setCurrentIndex(models_[0]->index(pair_.AvailableCurrent(), 0), QItemSelectionModel::NoUpdate);
    QItemSelectionModel* members = ListView1[1]->selectionModel();
    members->clear();
    // In the member list the pair's current row is the only one selected and is scrolled into
    // view; nothing is selected when it is -1.
    if (pair_.MemberCurrent() >= 0) {
        const QModelIndex current = models_[1]->index(pair_.MemberCurrent(), 0);
        members->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ListView1[1]->scrollTo(current);
    }
}

void MemberPairView::Order(int index) {
    // Up and Down act on the member current row, so the choice on screen is taken into the pair
    // first.
    TakeSelection();
    switch (index) {
    case 0:
        pair_.Sort(MemberPair::Order::MembersById);
        break;
    case 1:
        pair_.Sort(MemberPair::Order::MembersByName);
        break;
    case 2:
        pair_.Up(reporter_);
        break;
    case 3:
        pair_.Down(reporter_);
        break;
    case 4:
        pair_.Sort(MemberPair::Order::AvailableById);
        break;
    case 5:
        pair_.Sort(MemberPair::Order::AvailableByName);
        break;
    default:
        break;
    }
    // The pair changed in place, and the views show the change only after Refresh.
    Refresh();
}

void SyncChoice(QComboBox* box, const ValueChoice& choice) {
    // Signals are blocked so that refilling the box and setting its index do not fire its handlers
    // back into the model.
    const QSignalBlocker block(box);
    bool same = box->count() == choice.Count();
    // The texts are compared one by one, and any difference in count or text rebuilds the whole
    // list.
    for (int i = 0; same && i < box->count(); ++i) same = box->itemText(i) == choice.texts[i];
    if (!same) {
        box->clear();
        box->addItems(choice.texts);
    }
    box->setCurrentIndex(choice.index);
    box->setEnabled(choice.enabled);
}
