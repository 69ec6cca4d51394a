/*
 * Shows three read-only grids from OneKeyEdit in tabs and edits one cell at a time through a
 * widget placed over that cell. A double-click opens the cell in the model and puts a list, text
 * box or contact button in the view, whose signals feed the model's open editor. SaveEditCell
 * stores the open cell, takes the widget off and repaints its row. It runs before another cell
 * opens, on a tab change, when the focus reaches a grid, the tabs, OK or Cancel, and in TryCommit
 * before the commit. The grid models only read the edit, shifting rows and columns by one.
 */
#include "ui/editors/settings/Frm_OneKey.h"

#include "app/lang_text.h"
#include "model/contact_pick.h"
#include "model/lookups.h"
#include "ui/common/help_tip_control.h"
#include "ui/editors/contacts/Frm_Contact_Sel.h"
#include "ui/editors/record_editor.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// One grid of the editor: row r and column c of the view are row r + 1 and column c + 1 of the
// model's grid; its header row and column are the view's headers.
class OneKeyGridModel : public QAbstractTableModel {
public:
    OneKeyGridModel(const OneKeyEdit& edit, int grid, QObject* parent)
        : QAbstractTableModel(parent), edit_(edit), grid_(grid) {}

    // RowCount gives data rows only, while ColumnCount includes the header column, hence the minus
    // one. With a ColumnCount of 5 the view shows 4 columns, which are model columns 1 to 4.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : OneKeyEdit::RowCount(grid_);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : OneKeyEdit::ColumnCount(grid_) - 1;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const int r = index.row() + 1, c = index.column() + 1;
        switch (role) {
        case Qt::DisplayRole:
            return edit_.Cell(grid_, r, c);
        case Qt::TextAlignmentRole:
            return QVariant(Qt::AlignCenter);
        case Qt::BackgroundRole:
            // A cell the edit marks disabled is drawn in the button colour with disabled text.
            if (!edit_.CellEnabled(grid_, r, c)) return QApplication::palette().brush(QPalette::Button);
            return {};
        case Qt::ForegroundRole:
            if (!edit_.CellEnabled(grid_, r, c))
                return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
            return {};
        default:
            return {};
        }
    }
    // A disabled cell stays selectable but is not enabled.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        const Qt::ItemFlags shown = Qt::ItemIsSelectable;
        return edit_.CellEnabled(grid_, index.row() + 1, index.column() + 1) ? shown | Qt::ItemIsEnabled : shown;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignCenter);
        if (role != Qt::DisplayRole) return {};
        // Header sections read row 0 for column titles and column 0 for row titles, each shifted
        // by one.
        return orientation == Qt::Horizontal ? edit_.Cell(grid_, 0, section + 1) : edit_.Cell(grid_, section + 1, 0);
    }
    // row is the model's 1-based row; the view's row is one lower, and every column of it is
    // repainted.
    void RowChanged(int row) { emit dataChanged(index(row - 1, 0), index(row - 1, columnCount() - 1)); }

private:
    const OneKeyEdit& edit_;
    int grid_;
};

Frm_OneKey::Frm_OneKey(Codeplug& set, QWidget* parent)
    : FormDialog(parent, FormLoad{true, true, nullptr, "FrmHotKey"}),
      set_(set),
      model_(std::make_unique<OneKeyEdit>(set)) {
    setObjectName(QStringLiteral("Frm_OneKey"));
    setWindowTitle(GetLangText(30300));
    // pickContact is replaceable; by default it runs the contact picker modally and returns its
    // Selected flag.
    pickContact = [this](ContactSelection& selection) {
        Frm_Contact_Sel picker(set_, selection, this);
        picker.exec();
        return selection.Selected;
    };

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    static const char* const kTabTags[3] = {"AnalogQuickCall", "StateInformation", "HotKey"};
    for (int g = 0; g < 3; ++g) {
        auto* view = new QTableView(SSTab1);
        view->setObjectName(QStringLiteral("MSHFlexGrid1_%1").arg(g));
        // Each grid model is parented to its view and deleted with it.
        grids_[g] = new OneKeyGridModel(*model_, g, view);
        view->setModel(grids_[g]);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        // Tab moves on to the next control; the arrows move in the grid.
        view->setTabKeyNavigation(false);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        view->horizontalHeader()->setStretchLastSection(true);
        view->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
        view->resizeColumnsToContents();
        MSHFlexGrid1[g] = view;
        SSTab1->addTab(view, GetLangText(30301 + g));
        // View indices are turned into the model's 1-based coordinates before reaching
        // CellDoubleClicked.
        connect(view, &QAbstractItemView::doubleClicked, this,
                [this, g](const QModelIndex& index) { CellDoubleClicked(g, index.row() + 1, index.column() + 1); });
    }
    SetHelpTag(SSTab1, QString::fromLatin1(kTabTags[0]));
    // The open cell is stored before the new tab shows. currentChanged can give -1, hence the
    // range check on the tag index.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        SaveEditCell();
        if (tab >= 0 && tab < 3) SetHelpTag(SSTab1, QString::fromLatin1(kTabTags[tab]));
        Show_HelpTip_Control(SSTab1);
    });
    body()->addWidget(SSTab1);
    resize(760, 520);
    FinishLoad();
    OrderTabByLayout(this);

    // The open editor is stored when the focus reaches a grid, the tabs, OK or Cancel.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || !editorWidget_) return;
        const bool stores = now == SSTab1 || now == SSTab1->tabBar() || now == CommandOK || now == CommandCancel ||
                            std::find(MSHFlexGrid1.begin(), MSHFlexGrid1.end(), now) != MSHFlexGrid1.end();
        if (stores) SaveEditCell();
    });
}

// qApp outlives the dialog's members, and the watcher uses them, so the connection is cut here.
Frm_OneKey::~Frm_OneKey() { disconnect(focusWatch_); }

void Frm_OneKey::CellDoubleClicked(int grid, int row, int column) {
    // Storing first keeps at most one cell open. A cell the model refuses to open leaves nothing
    // open.
    SaveEditCell();
    if (!model_->OpenCell(grid, row, column)) return;
    const OneKeyCellEditor& e = model_->Editor();
    QTableView* view = MSHFlexGrid1[grid];
    QWidget* widget = nullptr;
    switch (e.kind) {
    case OneKeyCellEditor::Kind::List: {
        // The cell widgets are made without a parent; setIndexWidget gives the view ownership of
        // them.
        auto* box = new QComboBox;
        box->setObjectName(QStringLiteral("CellList"));
        box->addItems(e.list.entries);
        box->setCurrentIndex(e.list.index);
        box->setMaxVisibleItems(20);
        connect(box, &QComboBox::activated, this, [this](int position) { model_->ChooseInEditor(position); });
        widget = box;
        break;
    }
    case OneKeyCellEditor::Kind::Text: {
        auto* box = new QLineEdit;
        box->setObjectName(QStringLiteral("CellText"));
        box->setMaxLength(32);
        box->setText(e.text);
        // Writing kept back fires textChanged again, this time with kept.
        connect(box, &QLineEdit::textChanged, this, [this, box](const QString& text) {
            const QString kept = model_->SetEditorText(text);
            if (kept != text) box->setText(kept);
        });
        widget = box;
        break;
    }
    case OneKeyCellEditor::Kind::Contact: {
        auto* button = new QPushButton(e.caption);
        button->setObjectName(QStringLiteral("CellContact"));
        button->setToolTip(e.toolTip);
        connect(button, &QPushButton::clicked, this, &Frm_OneKey::PickContact);
        widget = button;
        break;
    }
    // No widget is placed; editorWidget_ stays null, which SaveEditCell allows for.
    case OneKeyCellEditor::Kind::None:
        return;
    }
    view->setIndexWidget(grids_[grid]->index(row - 1, column - 1), widget);
    editorWidget_ = widget;
    widget->setFocus();
}

void Frm_OneKey::SaveEditCell() {
    if (!model_->EditorOpen()) return;
    // The cell's coordinates are read before SaveCell.
    const int grid = model_->Editor().grid, row = model_->Editor().row, column = model_->Editor().column;
    model_->SaveCell();
    QWidget* widget = editorWidget_;
    // Cleared before hide. Hiding a focused widget moves the focus, and the focus watcher then
    // finds no widget and does not call SaveEditCell again.
    editorWidget_ = nullptr;
    if (widget) {
        widget->hide();
        MSHFlexGrid1[grid]->setIndexWidget(grids_[grid]->index(row - 1, column - 1), nullptr);
    }
    // The stored value is repainted even when no widget was shown.
    grids_[grid]->RowChanged(row);
}

void Frm_OneKey::PickContact() {
    const OneKeyCellEditor& e = model_->Editor();
    if (e.kind != OneKeyCellEditor::Kind::Contact) return;
    ContactSelection selection;
    selection.ShowNone = true;
    selection.Name = e.caption;
    // The picker starts from the cell's current contact, its ID and call type split out of the
    // tooltip.
    Split_ID_Name(e.toolTip, selection.ID, selection.CallType);
    // With no hook, or a pick that is cancelled, the cell is left as it was.
    if (!pickContact || !pickContact(selection)) return;
    model_->ContactPicked(selection.Index);
    // The button shows the caption and tooltip the model gives after the pick.
    if (auto* button = qobject_cast<QPushButton*>(editorWidget_)) {
        button->setText(model_->Editor().caption);
        button->setToolTip(model_->Editor().toolTip);
    }
}

bool Frm_OneKey::TryCommit() {
    SaveEditCell();
    // Any open cell is stored first; the commit is never refused.
    model_->Commit(set_);
    return true;
}
