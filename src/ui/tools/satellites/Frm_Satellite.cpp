/*
 * Fills a fixed-size satellite table held by tool_ from a download, a downloaded text file or a
 * CSV file. The frequency and tone cells can be edited in a grid, and the table can be exported as
 * CSV or written to the radio. SatelliteGridModel and SatelliteCellDelegate read and write the
 * tool's table directly, so the grid keeps no copy of its own. Downloads report through the tool's
 * progress and finished signals, and SetBusy disables the commands meanwhile. Every command first
 * commits an open cell editor with SaveEditCell, so an unfinished edit is part of what it reads.
 */
#include "ui/tools/satellites/Frm_Satellite.h"

#include "app/lang_text.h"
#include "platform/reporter.h"
#include "session/tool_session.h"
#include "tools/satellites/satellite_grid.h"
#include "tools/satellites/satellite_image.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The usage text shown under the grid through UsageNote.
const char kHowTo[] =
    "How to use Satellite CSV\n"
    "1. Choose the source and download the element sets.\n"
    "2. Change frequencies and tones here, or in an exported CSV file.\n"
    "3. Export the CSV file.\n"
    "To use a saved CSV file again: load it, choose the source of its download, run Http CSV Update\n"
    "(it replaces only the element sets) and write to the radio.\n"
    "Frequencies and tones of the listed satellites may be changed. Satellites that are not in the list\n"
    "cannot be added: their element sets would not be updated. Restart the program when things do not\n"
    "look right.";

// Converts twips to pixels at 96 per inch. 500 twips gives 48000 / 1440 = 33 after truncation.
int TwipsToPixels(int twips) { return twips * 96 / 1440; }

}   // namespace

// The table as the grid sees it; editing opens only once the table was loaded. Until a command
// fills the grid its cells are empty but for the row numbers (and the write marks once "Write
// ALL" set them).
class SatelliteGridModel : public QAbstractTableModel {
public:
    // Keeps a reference, so the tool must outlive the model. Both belong to the window.
    explicit SatelliteGridModel(SatelliteTool& tool, QObject* parent) : QAbstractTableModel(parent), tool_(tool) {}
    // The row count is always kSatelliteRows, loaded or not, so the grid's size never changes.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kSatelliteRows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kSatGridColumns; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole) {
            // Before any fill, cell (3,5) is blank while (3,0) shows its row number.
            const bool shown =
                filled_ || tool_.TableLoaded() || index.column() == 0 || (index.column() == 1 && marksShown_);
            return shown ? SatelliteCellText(tool_.Table()[index.row()], index.row(), index.column()) : QString();
        }
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        if (role == Qt::ForegroundRole && index.column() == 0) return QColor(0, 0, 255);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole) return SatelliteGridCaptions().value(section);
        if (o == Qt::Horizontal && role == Qt::ForegroundRole) return QColor(0, 0, 155);
        return {};
    }
    // A cell can be edited only once the table is loaded, no download is running and the cell's
    // kind has an editor, so no editor opens during a download.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (tool_.TableLoaded() && !tool_.Running() &&
            SatelliteCellEditorKind(tool_.Table()[index.row()], index.column()) != SatCellEditor::None)
            f |= Qt::ItemIsEditable;
        return f;
    }
    // Flags are checked again, so a value committed after the cell stopped being editable is
    // refused and the table is left unchanged.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
        SatelliteRecord& row = tool_.Table()[index.row()];
        if (SatelliteCellEditorKind(row, index.column()) == SatCellEditor::Frequency)
            SetSatelliteCellText(row, index.column(), value.toString());
        else
            SetSatelliteCellIndex(row, index.column(), value.toInt());
        // A kind decides what its two tone cells show.
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), kSatGridColumns - 1));
        return true;
    }
    // A full reset makes the grid read every cell again from the tool's table. It is used after a
    // failed command.
    void Refresh() {
        beginResetModel();
        endResetModel();
    }
    // The whole grid from the table, from now on.
    void Fill() {
        filled_ = true;
        Refresh();
    }
    // Repaints only column 1, across every row.
    void ShowWriteMarks() {
        marksShown_ = true;
        emit dataChanged(index(0, 1), index(kSatelliteRows - 1, 1));
    }

private:
    SatelliteTool& tool_;
    bool filled_ = false;
    bool marksShown_ = false;
};

namespace {

// Opens a digit-limited line edit for frequency cells and a combo box of the column's choices for
// every other editable cell.
class SatelliteCellDelegate : public QStyledItemDelegate {
public:
    SatelliteCellDelegate(SatelliteTool& tool, QObject* parent) : QStyledItemDelegate(parent), tool_(tool) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const SatelliteRecord& row = tool_.Table()[index.row()];
        if (SatelliteCellEditorKind(row, index.column()) == SatCellEditor::Frequency) {
            auto* edit = new QLineEdit(parent);
            // Digits only, however they arrive (typed or pasted).
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), edit));
            return edit;
        }
        auto* combo = new QComboBox(parent);
        combo->addItems(SatelliteCellList(index.column()));
        return combo;
    }
    // The editor starts from the table's current text or list index.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const SatelliteRecord& row = tool_.Table()[index.row()];
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setText(SatelliteCellText(row, index.row(), index.column()));
        else if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(SatelliteCellIndex(row, index.column()));
    }
    // Goes through the model's setData, so its editability check also applies to values committed
    // here.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            model->setData(index, edit->text());
        else if (auto* combo = qobject_cast<QComboBox*>(editor))
            model->setData(index, combo->currentIndex());
    }

private:
    SatelliteTool& tool_;
};

}   // namespace

Frm_Satellite::Frm_Satellite(Reporter& reporter, QWidget* parent) : FormWindow(parent), report_(reporter) {
    setObjectName(QStringLiteral("Frm_Satellite"));
    setWindowTitle(QStringLiteral("GPS Satellite Data Update"));

    auto* lblSource = new QLabel(QStringLiteral("Select Satelilte Http Url"), this);
    Combo5 = new QComboBox(this);
    Combo5->setObjectName(QStringLiteral("Combo5"));
    Combo5->addItem(tool_.Sources().dailyUrl);
    Combo5->addItem(tool_.Sources().gpHost + QStringLiteral("/NORAD/elements/gp.php?{QUERY}=VALUE[&FORMAT=VALUE]"));
    Combo5->addItem(QStringLiteral("Other"));
    // No source is chosen until the saved one is restored at the end. The change signal is not yet
    // connected, so this -1 saves nothing.
    Combo5->setCurrentIndex(-1);
    auto* lblOther = new QLabel(QStringLiteral("Other"), this);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setEnabled(false);

    Command1 = new QPushButton(QStringLiteral("&Http Download"), this);
    Command2 = new QPushButton(QStringLiteral("&Load DownLoad File"), this);
    cmdHttpUpdate = new QPushButton(QStringLiteral("Http CSV Update"), this);
    cmdLoadTable = new QPushButton(QStringLiteral("Load CSV"), this);
    cmdSaveTable = new QPushButton(QStringLiteral("Export CSV"), this);
    cmdWriteData = new QPushButton(QStringLiteral("Write data to radio"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setEnabled(false);
    chkWriteALL = new QCheckBox(QStringLiteral("Write ALL"), this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    lblHowTo = new QLabel(UsageNote(), this);
    lblHowTo->setWordWrap(true);

    MSHFlexGrid1 = new QTableView(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    model_ = new SatelliteGridModel(tool_, this);
    MSHFlexGrid1->setModel(model_);
    MSHFlexGrid1->setItemDelegate(new SatelliteCellDelegate(tool_, this));
    MSHFlexGrid1->verticalHeader()->hide();
    // CurrentChanged opens an editable cell's editor as soon as it becomes current.
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                                  QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    MSHFlexGrid1->horizontalHeader()->setMinimumHeight(TwipsToPixels(500));
    // Each column gets the larger of its twips width plus 8 and the header's size hint, so no
    // caption is cut.
    for (int c = 0; c < kSatGridColumns; ++c)
        MSHFlexGrid1->setColumnWidth(c, std::max(TwipsToPixels(SatelliteGridWidth(c)) + 8,
                                                 MSHFlexGrid1->horizontalHeader()->sectionSizeHint(c)));
    MSHFlexGrid1->setMinimumHeight(320);

    auto* source = new QHBoxLayout;
    source->addWidget(lblSource);
    source->addWidget(Combo5, 2);
    source->addWidget(lblOther);
    source->addWidget(Text2, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2, cmdHttpUpdate, cmdLoadTable, cmdSaveTable, cmdWriteData, cmdCancel})
        buttons->addWidget(b);
    buttons->addWidget(chkWriteALL);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(source);
    layout->addLayout(buttons);
    layout->addWidget(ProgressBar1);
    layout->addWidget(MSHFlexGrid1, 1);
    layout->addWidget(lblHowTo);
    resize(1180, 680);
    FinishWindow();

    // Returns the chosen path, or an empty string on cancel, which every caller treats as no
    // action.
    ChooseFile = [this](bool save, const QString& caption, const QString& filter) {
        return save ? QFileDialog::getSaveFileName(this, caption, QString(), filter)
                    : QFileDialog::getOpenFileName(this, caption, QString(), filter);
    };
    connect(Combo5, &QComboBox::currentIndexChanged, this, &Frm_Satellite::SourceChosen);
    connect(Command1, &QPushButton::clicked, this, [this] { Download(MergeKind::Full); });
    connect(cmdHttpUpdate, &QPushButton::clicked, this, [this] { Download(MergeKind::TleOnly); });
    connect(Command2, &QPushButton::clicked, this, &Frm_Satellite::LoadDownloadFile);
    connect(cmdLoadTable, &QPushButton::clicked, this, &Frm_Satellite::LoadCsv);
    connect(cmdSaveTable, &QPushButton::clicked, this, &Frm_Satellite::ExportCsv);
    connect(cmdWriteData, &QPushButton::clicked, this, &Frm_Satellite::WriteToRadio);
    // Cancel goes straight to the tool; its finished signal then restores the controls.
    connect(cmdCancel, &QPushButton::clicked, &tool_, &SatelliteTool::Cancel);
    // Sets or clears every row's write mark to match the box, then repaints only the mark column.
    connect(chkWriteALL, &QCheckBox::clicked, this, [this](bool checked) {
        SetAllWriteMarks(tool_.Table(), checked);
        model_->ShowWriteMarks();
    });
    connect(&tool_, &SatelliteTool::progress, this, &Frm_Satellite::SetProgressValue);
    connect(&tool_, &SatelliteTool::finished, this, &Frm_Satellite::DownloadFinished);

    // Restored after the signal is connected, so SourceChosen runs: it saves the same index again
    // and enables Text2 when the source is Other.
    const int saved = LoadSatSource();
    if (saved >= 0) Combo5->setCurrentIndex(saved);
}

Frm_Satellite::~Frm_Satellite() = default;

QString Frm_Satellite::UsageNote() { return QString::fromLatin1(kHowTo); }

// The bar only ever gets 0 to 100; a report of 120 shows 100.
void Frm_Satellite::SetProgressValue(int percent) { ProgressBar1->setValue(std::clamp(percent, 0, 100)); }

void Frm_Satellite::ShowSatelliteTable() { model_->Fill(); }

void Frm_Satellite::SourceChosen(int index) {
    Text2->setEnabled(index == SatSourceOther);
    // An index of -1 is never saved.
    if (index >= 0) SaveSatSource(index);
}

void Frm_Satellite::SaveEditCell() {
    // The open editor's value goes into the table before a command reads it.
    if (QWidget* editor = MSHFlexGrid1->indexWidget(MSHFlexGrid1->currentIndex())) {
        QAbstractItemDelegate* delegate = MSHFlexGrid1->itemDelegate();
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor);
    }
}

void Frm_Satellite::SetBusy(bool busy) {
    for (QWidget* w : std::initializer_list<QWidget*>{Combo5, Text2, Command1, Command2, cmdHttpUpdate, cmdLoadTable,
                                                      cmdSaveTable, cmdWriteData, chkWriteALL})
        w->setEnabled(!busy);
    // After a busy period, Text2 comes back only when the source is Other.
    if (!busy) Text2->setEnabled(Combo5->currentIndex() == SatSourceOther);
    // Cancel is offered only while a download the tool reports as running is in progress.
    cmdCancel->setEnabled(busy && tool_.Running());
}

void Frm_Satellite::Download(MergeKind kind) {
    SaveEditCell();
    QString error;
    ProgressBar1->setValue(0);
    // If the download cannot start, the failure is reported and the controls never become busy. On
    // success they stay busy until DownloadFinished.
    if (!tool_.StartDownload(Combo5->currentIndex(), Text2->text(), kind, error)) {
        report_.Message(SatFailureText(kSatDownloadFailed, error), MsgIcon::Exclamation);
        return;
    }
    SetBusy(true);
}

void Frm_Satellite::DownloadFinished(bool ok, MergeKind kind, const QString& error) {
    SetBusy(false);
    if (!ok) {
        // After a failure the grid is reset so that it shows whatever the table now holds.
        model_->Refresh();
        report_.Message(SatFailureText(kSatDownloadFailed, error), MsgIcon::Exclamation);
        return;
    }
    ShowSatelliteTable();
    QStringList notes;
    if (kind == MergeKind::TleOnly) notes << QString::fromLatin1(kSatUpdateDone);
    if (tool_.LastMerge().tableFull) notes << QString::fromLatin1(kSatTableFull);
    if (!tool_.LastMerge().leftOut.isEmpty()) notes << SatLeftOutText(tool_.LastMerge().leftOut);
    // All notes go in one message, separated by a blank line. A CSV update into a full table gives
    // two paragraphs.
    if (!notes.isEmpty()) report_.Message(notes.join(QStringLiteral("\n\n")));
}

void Frm_Satellite::LoadDownloadFile() {
    SaveEditCell();
    const QString path =
        ChooseFile(false, QStringLiteral("Load SateLite File"), QStringLiteral("Load SateLite File (*.txt)"));
    if (path.isEmpty()) return;
    QString error;
    // A failed load also resets the grid; a successful one switches the grid to show the whole
    // table.
    if (!tool_.LoadFile(path, error)) {
        model_->Refresh();
        report_.Message(SatFailureText(kSatFileFailed, error), MsgIcon::Exclamation);
        return;
    }
    ShowSatelliteTable();
    if (!tool_.LastMerge().leftOut.isEmpty()) report_.Message(SatLeftOutText(tool_.LastMerge().leftOut));
}

void Frm_Satellite::LoadCsv() {
    SaveEditCell();
    const QString path = ChooseFile(false, QStringLiteral("Load SateLite CSV File"),
                                    QStringLiteral("Load SateLite CSV File (*.CSV *.csv)"));
    if (path.isEmpty()) return;
    // The report is passed to the tool, which may use it for its own messages; a failure adds the
    // general one here.
    if (!tool_.LoadCsv(path, report_)) {
        report_.Message(QStringLiteral("The CSV file could not be read."));
        model_->Refresh();
        return;
    }
    ShowSatelliteTable();
}

void Frm_Satellite::ExportCsv() {
    SaveEditCell();
    const QString path =
        ChooseFile(true, QStringLiteral("Save CSV File"), QStringLiteral("Save CSV File (*.CSV *.csv)"));
    if (path.isEmpty()) return;
    if (!tool_.ExportCsv(path)) report_.Message(QStringLiteral("The CSV file could not be written."));
}

void Frm_Satellite::WriteToRadio() {
    ProgressBar1->setValue(0);
    SaveEditCell();
    // The session lives only for this call. Its SetBusy callback enables and disables the window's
    // controls.
    ToolSession session(report_);
    ToolSessionCallbacks cb;
    cb.SetBusy = [this](bool busy) { SetBusy(busy); };
    session.SetCallbacks(std::move(cb));
    // Packed once: edits made while the write runs reach the radio with the next write.
    session.WriteSatellites(PackSatelliteImage(tool_.Table()), [this](int percent) { SetProgressValue(percent); });
}
