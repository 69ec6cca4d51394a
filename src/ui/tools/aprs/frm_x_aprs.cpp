/*
 * Shows the radio's received APRS reports in three tabbed tables, each backed by its own grid
 * model that is filled from the shared APRS tables through BuildAprsGrids. A read opens the port,
 * then arms a single-shot timer. When it fires, it hands the read to the session with callbacks
 * that redraw the grids and move the progress bar. Save, load and the raw-file reload change the
 * shared tables and then call initgrid. The CSV export writes the grids the models hold.
 * Destruction, closing and Quit all end a read through StopRead.
 */
#include "ui/tools/aprs/frm_x_aprs.h"

#include "app/help_tips.h"
#include "app/lang_text.h"
#include "aprs/aprs_decode.h"
#include "aprs/aprs_files.h"
#include "aprs/aprs_grid.h"
#include "aprs/aprs_log.h"
#include "aprs/aprs_read.h"
#include "files/data_file_io.h"
#include "platform/reporter.h"
#include "session/tool_session.h"
#include "ui/common/file_dialogs.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One grid's cells: row 0 is the header, column 0 the row number.
class AprsGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Resetting the model makes every attached view drop its row and column counts, so a grid with
    // a new size shows correctly.
    void SetGrid(AprsGrid grid) {
        beginResetModel();
        grid_ = std::move(grid);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        // Row 0 is the header, so a grid of 5 rows shows 4 data rows; an empty grid would give -1,
        // which max turns into 0.
        return parent.isValid() ? 0 : std::max(0, int(grid_.Rows.size()) - 1);
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : grid_.Columns; }
    QVariant data(const QModelIndex& index, int role) const override {
        // Every cell is centred, whatever the index; only display text goes on to the grid lookup.
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        // View row r reads grid row r + 1, skipping the header row.
        return grid_.Rows[size_t(index.row() + 1)].value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Only the horizontal header has text, taken from grid row 0; the vertical header is
        // hidden anyway.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || grid_.Rows.empty()) return {};
        return grid_.Rows[0].value(section);
    }
    // The export reads the grids through this, so it writes exactly what is shown.
    const AprsGrid& Grid() const { return grid_; }

private:
    AprsGrid grid_;
};

// Twips to pixels at the usual 15 twips a pixel.
int Pixels(int twips) { return twips / 15; }

}   // namespace

frm_x_aprs::frm_x_aprs(Reporter& reporter, QWidget* parent, CommLog* log)
    : FormWindow(parent), report_(reporter), session_(std::make_unique<ToolSession>(reporter)) {
    session_->SetCommLog(log);
    setObjectName(QStringLiteral("frm_x_aprs"));
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    resize(Pixels(12120), Pixels(7470));

    SSTTab0 = new QTabWidget(this);
    SSTTab0->setObjectName(QStringLiteral("SSTTab0"));
    // models_[i] and MSHFlexGrid1[i] pair up by index; initgrid and the export cast models_[i]
    // back to AprsGridModel, so only that type may be stored there.
    for (size_t i = 0; i < MSHFlexGrid1.size(); ++i) {
        auto* model = new AprsGridModel(this);
        models_[i] = model;
        MSHFlexGrid1[i] = new QTableView(SSTTab0);
        MSHFlexGrid1[i]->setObjectName(QStringLiteral("MSHFlexGrid1_%1").arg(i));
        MSHFlexGrid1[i]->setModel(model);
        MSHFlexGrid1[i]->verticalHeader()->hide();
        MSHFlexGrid1[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        MSHFlexGrid1[i]->horizontalHeader()->setFixedHeight(Pixels(500));
        MSHFlexGrid1[i]->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        // Tabs are added untitled; InitShowByLanguage names tabs 0 to 2 in this order.
        SSTTab0->addTab(MSHFlexGrid1[i], QString());
    }
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);

    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Without autoDefault, pressing Enter in the window does not click any of these buttons.
        b->setAutoDefault(false);
        return b;
    };
    Command1 = button("Command1", QStringLiteral("download data(hava log)"));
    cmdCommand1 = button("cmdCommand1", QString());
    cmdSave = button("cmdSave", QString());
    cmdLoad = button("cmdLoad", QString());
    cmdQuit = button("cmdQuit", QString());
    cmdCommand2 = button("cmdCommand2", QStringLiteral("Export"));
    Command2 = button("Command2", QStringLiteral("Command2"));
    // The service buttons (read with the packet log, reload the raw files) are for the workshop.
    Command1->hide();
    Command2->hide();

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command1, cmdCommand1, cmdSave, cmdLoad, cmdQuit, cmdCommand2, Command2})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTTab0, 1);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);

    Timer_Comm = new QTimer(this);
    Timer_Comm->setObjectName(QStringLiteral("Timer_Comm"));
    // A single-shot 100 ms timer lets the port open first; the read itself starts from the event
    // loop.
    Timer_Comm->setSingleShot(true);
    Timer_Comm->setInterval(100);

    connect(cmdCommand1, &QPushButton::clicked, this, [this] { StartRead(false); });
    // Both read buttons run the same read; only the packet-log flag differs.
    connect(Command1, &QPushButton::clicked, this, [this] { StartRead(true); });
    connect(Timer_Comm, &QTimer::timeout, this, [this] { Timer_Comm_Timer(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdLoad, &QPushButton::clicked, this, [this] { cmdLoad_Click(); });
    connect(cmdCommand2, &QPushButton::clicked, this, [this] { cmdCommand2_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // Quit goes through reject, which stops a running read before the window closes.
    connect(cmdQuit, &QPushButton::clicked, this, [this] { reject(); });

    // Opening: empty decoded tables and grids; the raw tables keep the last read.
    Set_HelpTip_Form(objectName());
    InitShowByLanguage();
    // The shown tables are cleared before initgrid, so the window opens with empty grids.
    Aprs().ClearShown();
    initgrid();
}

frm_x_aprs::~frm_x_aprs() { StopRead(); }

void frm_x_aprs::InitShowByLanguage() {
    setWindowTitle(GetLangText(31000));
    SSTTab0->setTabText(0, GetLangText(31001));
    SSTTab0->setTabText(1, GetLangText(31026));
    SSTTab0->setTabText(2, GetLangText(31002));
    cmdCommand1->setText(GetLangText(31003));
    cmdSave->setText(GetLangText(31004));
    cmdLoad->setText(GetLangText(31005));
    cmdQuit->setText(GetLangText(31006));
}

void frm_x_aprs::initgrid() {
    // The three grids come back in tab order, matching models_ and MSHFlexGrid1.
    const std::array<AprsGrid, 3> grids = BuildAprsGrids(Aprs());
    for (size_t i = 0; i < grids.size(); ++i) {
        // Repainting is off while the model resets and each column is sized, so the view redraws
        // once.
        MSHFlexGrid1[i]->setUpdatesEnabled(false);
        static_cast<AprsGridModel*>(models_[i])->SetGrid(grids[i]);
        // The design widths, widened where the font needs more for a header or a cell.
        QTableView* view = MSHFlexGrid1[i];
        for (int c = 0; c < grids[i].Columns; ++c) {
            view->resizeColumnToContents(c);
            // Design width or content width, whichever is larger: 1500 twips give 100 px, and if
            // the text needs 120 px the column gets 120.
            view->setColumnWidth(c, std::max(Pixels(grids[i].Widths[size_t(c)]), view->columnWidth(c)));
        }
        MSHFlexGrid1[i]->setUpdatesEnabled(true);
    }
}

// Covers the gap between StartRead and the timer firing as well as the read itself.
bool frm_x_aprs::Reading() const { return Timer_Comm->isActive() || session_->Running(); }

void frm_x_aprs::StartRead(bool packetLog) {
    // The port is the read's while it runs: a second start is refused.
    if (Reading()) return;
    // Kept for the timer callback, which starts the read later.
    packetLog_ = packetLog;
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    // If the port does not open, the timer is not armed and nothing more happens.
    if (!session_->OpenAprsPort()) return;
    Timer_Comm->start();
}

void frm_x_aprs::Timer_Comm_Timer() {
    // Nothing here re-arms the single-shot timer, so no read runs until StartRead is called again.
    if (!session_->PortWaiting()) return;
    // The tables are prepared before the callbacks that fill them are built.
    PrepareAprsRead(Aprs());
    AprsReadCallbacks cb = AprsReadCallbacksFor(
        Aprs(), report_, QString(), [this] { initgrid(); },
        [this](int value, int maximum) {
            // The read supplies its own maximum, so the bar's range changes from the 0 to 100 set
            // at start.
            ProgressBar1->setRange(0, maximum);
            ProgressBar1->setValue(value);
        });
    session_->RunAprsRead(packetLog_, std::move(cb));
}

void frm_x_aprs::StopRead() {
    // The timer stops first, so a pending timeout cannot start a read on a port that is being
    // closed.
    Timer_Comm->stop();
    session_->ClosePort();
    session_->Abort();
}

void frm_x_aprs::closeEvent(QCloseEvent* event) {
    StopRead();
    QDialog::closeEvent(event);
}

void frm_x_aprs::reject() {
    StopRead();
    QDialog::reject();
}

void frm_x_aprs::Failed(const QString& path, const QString& why, bool written) {
    qCWarning(tzAprs) << "received APRS reports:" << path << why;
    // Write failures and read failures get different message texts.
    const QString text = written ? FileNotWrittenText(path, why) : FileFailureText(GetLangText(99113), path, why);
    report_.Message(text, MsgIcon::Exclamation);
}

void frm_x_aprs::cmdSave_Click() {
    const QString path = CurrentFileDialogs().GetSaveFileName(
        this, FileDialogFolder(QString(), true) + QLatin1Char('/'), QStringLiteral("data file|*.dat"));
    if (path.isEmpty()) return;
    QString why;
    // The decoded tables go to the file; the grids are not touched.
    if (!SaveAprsDat(Aprs(), path, why)) {
        Failed(path, why, true);
        return;
    }
    report_.Message(QStringLiteral("Save File OK"));
}

void frm_x_aprs::cmdLoad_Click() {
    const QString path = CurrentFileDialogs().GetOpenFileName(this, FileDialogFolder(QString(), true),
                                                              QStringLiteral("data file|*.dat"));
    if (path.isEmpty()) return;
    QString why;
    if (!LoadAprsDat(Aprs(), path, why)) {
        Failed(path, why);
        return;
    }
    // Redraws the grids from the tables just loaded.
    initgrid();
}

void frm_x_aprs::cmdCommand2_Click() {
    // The last name chosen in the window is offered again.
    const QString offered = exportName_.isEmpty() ? FileDialogFolder(QString(), true) + QLatin1Char('/') : exportName_;
    const QString path = CurrentFileDialogs().GetSaveFileName(this, offered, QStringLiteral(" (*.CSV)|*.CSV"));
    if (path.isEmpty()) return;
    // The name is remembered before writing, so it is offered again even if the export fails.
    exportName_ = path;
    std::array<AprsGrid, 3> grids;
    // Copies the grids the models hold rather than building new ones from the tables.
    for (size_t i = 0; i < grids.size(); ++i) grids[i] = static_cast<AprsGridModel*>(models_[i])->Grid();
    QString why;
    if (!WriteAprsCsv(grids, path, why)) Failed(path, why, true);
}

void frm_x_aprs::Command2_Click() {
    QString why;
    if (!ReadRawReportFiles(Aprs(), why)) {
        // A failure is reported against the report file path, not a chosen file.
        Failed(AnaReportFilePath(), why);
        return;
    }
    // The tables are refilled from the files read, then the grids are redrawn from them.
    Set_AprsRecShow_File(Aprs());
    initgrid();
}
