/*
 * Builds the firmware update dialog over the project held in UpdateTool(), which every handler
 * reads or changes in place. ShowBydata rebuilds the block tree from the project, and sel_ holds
 * the index of the block whose details are shown. Start-address edits go straight into that block.
 * Export and Write apply the typed address first, then build the pages into pages_. Write hands
 * pages_ to a ToolSession that reports through a modal progress window.
 */
#include "ui/tools/update/FrmUpdate.h"

#include "app/lang_text.h"
#include "platform/reporter.h"
#include "session/tool_session.h"
#include "tools/maintenance/update/update_edit.h"
#include "tools/maintenance/update/update_write.h"
#include "ui/tools/update/FrmDeleteFileBlock.h"
#include "ui/common/FrmProgress.h"
#include "ui/common/file_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// This filter and the others below use the "description|pattern" form given to CurrentFileDialogs.
const QString kProjectFilter = QStringLiteral("Program Update File (*.spi)|*.spi");

// Names the widget and hands it back, so each widget can be created, named and stored in one
// expression. The object names allow lookup with findChild.
template <class W>
W* UpdNamed(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}   // namespace

FrmUpdate::FrmUpdate(Reporter& reporter, QWidget* parent) : FormWindow(parent), report_(reporter) {
    setObjectName(QStringLiteral("FrmUpdate"));
    setModal(true);
    setWindowTitle(QStringLiteral("Firmware_Update"));

    Label3 = UpdNamed(new QLabel(QStringLiteral("File Name"), this), "Label3");
    Combo1 = UpdNamed(new QComboBox(this), "Combo1");
    Combo2 = UpdNamed(new QComboBox(this), "Combo2");
    Combo2->addItems(UpdateSpeeds());
    for (int i = 0; i < 2; ++i) {
        Text3[i] = UpdNamed(new QLineEdit(this), i ? "Text3_1" : "Text3_0");
        Text3[i]->setReadOnly(true);
    }
    Check3 = UpdNamed(new QCheckBox(QStringLiteral("Encrypt"), this), "Check3");
    // Only ShowBydata sets this box, from the header's Encipher field.
    Check3->setEnabled(false);
    Check2 = UpdNamed(new QCheckBox(QStringLiteral("Duplex"), this), "Check2");
    Check2->setChecked(true);   // no echo in front of replies
    TreeView1 = UpdNamed(new QTreeWidget(this), "TreeView1");
    TreeView1->setHeaderHidden(true);

    Frame1 = UpdNamed(new QGroupBox(UpdateCaption("代码详细信息", "Block Details"), this), "Frame1");
    for (int i = 0; i < 2; ++i) Text2[i] = UpdNamed(new QLineEdit(Frame1), i ? "Text2_1" : "Text2_0");
    // The eight-digit limit matches the Hex_Pad(StartAddress, 8) text that ShowBlockInfo writes
    // here.
    Text2[0]->setMaxLength(8);
    Text2[0]->setText(QStringLiteral("08020000"));
    Text2[1]->setMaxLength(6);
    Text2[1]->setReadOnly(true);
    Text2[1]->setText(QStringLiteral("0000"));
    Option1[0] = UpdNamed(new QRadioButton(UpdateCaption("数据", "Data"), Frame1), "Option1_0");
    Option1[1] = UpdNamed(new QRadioButton(UpdateCaption("指令", "Instruction"), Frame1), "Option1_1");
    Check1 = UpdNamed(new QCheckBox(UpdateCaption("不加密", "Not Encrypted"), Frame1), "Check1");
    Text1 = UpdNamed(new QPlainTextEdit(Frame1), "Text1");
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setFont(QFont(QStringLiteral("Monospace")));
    // Sixteen bytes a line, without scrolling.
    Text1->setMinimumWidth(QFontMetrics(Text1->font()).horizontalAdvance(QString(50, QLatin1Char('0'))) + 12);
    // ShowBlockInfo sets these from the selected block. Blocking mouse input keeps the user from
    // changing them without greying them out.
    for (QWidget* w :
         {static_cast<QWidget*>(Option1[0]), static_cast<QWidget*>(Option1[1]), static_cast<QWidget*>(Check1)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);   // they show values only
    auto* details = new QGridLayout(Frame1);
    details->addWidget(new QLabel(UpdateCaption("存储起始地址", "Start Address"), Frame1), 0, 0);
    details->addWidget(Text2[0], 0, 1);
    details->addWidget(new QLabel(UpdateCaption("代码长度", "Length"), Frame1), 1, 0);
    details->addWidget(Text2[1], 1, 1);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(Option1[0]);
    kinds->addWidget(Option1[1]);
    kinds->addWidget(Check1);
    kinds->addStretch(1);
    details->addLayout(kinds, 2, 0, 1, 2);
    details->addWidget(Text1, 3, 0, 1, 2);

    CommandOpenSave = UpdNamed(new QPushButton(QStringLiteral("&Open Update File"), this), "CommandOpenSave");
    CommandSaveSet = UpdNamed(new QPushButton(UpdateCaption("保存设定(&S)", "&Save Project"), this), "CommandSaveSet");
    CommandAddBLock =
        UpdNamed(new QPushButton(UpdateCaption("添加块文件(&A)", "&Add Block File"), this), "CommandAddBLock");
    CommandDelBolck =
        UpdNamed(new QPushButton(UpdateCaption("删除块文件(&D)", "&Delete Block File"), this), "CommandDelBolck");
    Command_Bin = UpdNamed(new QPushButton(UpdateCaption("输出BIN(&B)", "Export &BIN"), this), "Command_Bin");
    CommandWrite = UpdNamed(new QPushButton(QStringLiteral("&Write"), this), "CommandWrite");
    CommandRead = UpdNamed(new QPushButton(UpdateCaption("读出(&R)", "&Read"), this), "CommandRead");
    // The radio gives no page replies to read back from.
    CommandRead->setEnabled(false);
    CommandExit = UpdNamed(new QPushButton(QStringLiteral("E&xit"), this), "CommandExit");

    auto* settings = new QGridLayout;
    settings->addWidget(Label3, 0, 0, 1, 2);
    settings->addWidget(new QLabel(QStringLiteral("Com Port"), this), 1, 0);
    settings->addWidget(Combo1, 1, 1);
    settings->addWidget(new QLabel(QStringLiteral("Com Speed"), this), 2, 0);
    settings->addWidget(Combo2, 2, 1);
    settings->addWidget(new QLabel(QStringLiteral("Model"), this), 3, 0);
    settings->addWidget(Text3[0], 3, 1);
    settings->addWidget(new QLabel(QStringLiteral("Version"), this), 4, 0);
    settings->addWidget(Text3[1], 4, 1);
    auto* checks = new QHBoxLayout;
    checks->addWidget(Check3);
    checks->addWidget(Check2);
    checks->addStretch(1);
    settings->addLayout(checks, 5, 0, 1, 2);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {CommandOpenSave, CommandSaveSet, CommandAddBLock, CommandDelBolck, Command_Bin, CommandWrite,
                           CommandRead, CommandExit})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto* middle = new QVBoxLayout;
    middle->addLayout(settings);
    middle->addWidget(Frame1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(TreeView1, 1);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(760, 420);

    connect(CommandOpenSave, &QPushButton::clicked, this, &FrmUpdate::CommandOpenSave_Click);
    connect(CommandSaveSet, &QPushButton::clicked, this, &FrmUpdate::CommandSaveSet_Click);
    connect(CommandAddBLock, &QPushButton::clicked, this, &FrmUpdate::CommandAddBLock_Click);
    connect(CommandDelBolck, &QPushButton::clicked, this, &FrmUpdate::CommandDelBolck_Click);
    connect(Command_Bin, &QPushButton::clicked, this, &FrmUpdate::Command_Bin_Click);
    connect(CommandWrite, &QPushButton::clicked, this, &FrmUpdate::CommandWrite_Click);
    connect(CommandExit, &QPushButton::clicked, this, &QDialog::accept);
    // The root node carries -1, so TreeClicked ignores it.
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TreeClicked(item); });
    // textEdited fires only on typing, never on setText, so ShowBlockInfo filling the field does
    // not write back into the project. The text is replaced only when filtering changed it, which
    // leaves the cursor alone for clean input.
    connect(Text2[0], &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString hex = FilterHexText(typed);
        if (hex != typed) Text2[0]->setText(hex);
        Text2_Change(hex);
    });

    // This path is the save dialog's starting name and the base of the BIN name. For example,
    // "New.spi" proposes "New.bin".
    UpdateTool().Path = QStringLiteral("New.spi");
    ports_ = InitCommList();
    Combo1->addItems(ports_.Ports);
    // A port of 0 or less leaves the combo blank (index -1), and so does a port missing from the
    // list. For example, Port 3 selects the item "COM3".
    Combo1->setCurrentIndex(ports_.Port > 0 ? int(ports_.Ports.indexOf(QStringLiteral("COM%1").arg(ports_.Port))) : -1);
    Combo2->setCurrentText(ports_.Speed);
    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        // mid(3) drops "COM", so "COM12" gives 12. The activated signal fires only on a user's
        // choice, so filling the lists above stores nothing.
        ports_.Port = int16_t(Combo1->itemText(index).mid(3).toInt());
        ChooseUpdatePort(ports_.Port);
    });
    connect(Combo2, &QComboBox::activated, this, [this](int index) {
        ports_.Speed = Combo2->itemText(index);
        ChooseUpdateSpeed(ports_.Speed);
    });
    FinishWindow();
    // The project outlives the window, so reopening shows whatever was last loaded or edited.
    ShowBydata();
}

FrmUpdate::~FrmUpdate() = default;

// Each child stores its block index in Qt::UserRole, and the root stores -1. With blocks present,
// the first one is selected and shown. With none, the details frame is disabled.
void FrmUpdate::ShowBydata() {
    const UpdateProjectState& state = UpdateTool();
    const UpdateHead& head = state.Work.Head;
    Text3[0]->setText(FieldText(head.Model));
    Text3[1]->setText(FieldText(head.Version));
    Check3->setChecked(head.Encipher != 0);
    TreeView1->clear();
    auto* root = new QTreeWidgetItem(TreeView1, {ProjectNodeText(state)});
    root->setData(0, Qt::UserRole, -1);
    for (size_t i = 0; i < state.Work.Blocks.size(); ++i) {
        auto* node = new QTreeWidgetItem(root, {BlockNodeText(state.Work.Blocks[i])});
        node->setData(0, Qt::UserRole, int(i));
    }
    root->setExpanded(true);
    Frame1->setEnabled(!state.Work.Blocks.empty());
    if (state.Work.Blocks.empty()) return;
    TreeView1->setCurrentItem(root->child(0));
    sel_ = 0;
    ShowBlockInfo(0);
}

void FrmUpdate::ShowBlockInfo(int block) {
    const UpdateProject& project = UpdateTool().Work;
    // Indices outside the project leave the fields as they were.
    if (block < 0 || size_t(block) >= project.Blocks.size()) return;
    const UpdateBlock& k = project.Blocks[size_t(block)];
    Text2[0]->setText(Hex_Pad(k.StartAddress, 8));
    Text2[1]->setText(Hex_Pad(k.Length, 6));
    // Kind 1 marks Instruction, and every other value shows as Data.
    Option1[k.Kind == 1 ? 1 : 0]->setChecked(true);
    Check1->setChecked(k.NotEnciphered != 0);
    Text1->setPlainText(BlockBytesText(project, k));
}

void FrmUpdate::TreeClicked(QTreeWidgetItem* item) {
    // A null item or the root gives a negative index and keeps the current selection.
    const int index = item ? item->data(0, Qt::UserRole).toInt() : -1;
    if (index < 0) return;
    sel_ = index;
    ShowBlockInfo(index);
}

void FrmUpdate::Text2_Change(const QString& text) {
    // An emptied field is not applied, so deleting every digit leaves the block's address as it
    // was.
    if (text.isEmpty()) return;
    UpdateProject& project = UpdateTool().Work;
    ApplyStartAddress(project, sel_, text);
    QTreeWidgetItem* root = TreeView1->topLevelItem(0);
    // Only the edited block's node text is replaced. Rebuilding the tree on each keystroke would
    // reset the selection to block 0.
    if (root && sel_ >= 0 && sel_ < root->childCount() && size_t(sel_) < project.Blocks.size())
        root->child(sel_)->setText(0, BlockNodeText(project.Blocks[size_t(sel_)]));
}

void FrmUpdate::CommandOpenSave_Click() {
    const QString path = CurrentFileDialogs().GetOpenFileName(this, FileDialogFolder(QString(), true), kProjectFilter);
    // Short-circuiting skips reading when the dialog was cancelled, and a cancel also reports
    // "File Open Failed!".
    if (!path.isEmpty() && Read_Spi_File(UpdateTool(), path, ReadUpdateCipherKey(), report_)) {
        Label3->setText(path);
        ShowBydata();
        report_.Message(QStringLiteral("File Open Succesed!"));
        return;
    }
    report_.Message(QStringLiteral("File Open Failed!"));
}

void FrmUpdate::CommandSaveSet_Click() {
    const QString path = CurrentFileDialogs().GetSaveFileName(
        this, UpdateTool().Path,
        UpdateCaption("编程设计文件", "Program Update File") + QStringLiteral(" (*.spi)|*.spi"));
    if (path.isEmpty()) return;
    // The tree is redrawn only after a successful save.
    if (Save_Spi_File(UpdateTool(), path, ReadUpdateCipherKey(), report_)) ShowBydata();
}

void FrmUpdate::CommandAddBLock_Click() {
    const QString path =
        CurrentFileDialogs().GetOpenFileName(this, FileDialogFolder(QString(), true),
                                             UpdateCaption("程序文件或BMP图片", "Program File or BMP Picture") +
                                                 QStringLiteral(" (*.bin;*.bmp)|*.bin;*.bmp"));
    if (path.isEmpty()) return;
    // The tree is redrawn whether or not the block was added.
    Update_Add_Block(UpdateTool().Work, path, report_);
    ShowBydata();
}

void FrmUpdate::CommandDelBolck_Click() {
    // The dialog edits the same project. Block indices may shift, so the whole tree is rebuilt
    // afterwards, which selects the first block again.
    FrmDeleteFileBlock dialog(this);
    dialog.exec();
    ShowBydata();
}

void FrmUpdate::Command_Bin_Click() {
    UpdateProject& project = UpdateTool().Work;
    // The typed address goes into the selected block before the pages are built, so the image uses
    // the field's value even when it was never applied. If the build fails, no save dialog
    // appears.
    ApplyStartAddress(project, sel_, Text2[0]->text());
    if (!Update_Build_Pages(project, pages_, report_)) return;
    const QString path = CurrentFileDialogs().GetSaveFileName(
        this, QFileInfo(UpdateTool().Path).completeBaseName() + QStringLiteral(".bin"),
        UpdateCaption("Bin文件", "Bin File") + QStringLiteral(" (*.bin)|*.bin"));
    if (path.isEmpty()) return;
    Write_Bin_File(project, pages_, path, report_);
}

void FrmUpdate::CommandWrite_Click() {
    UpdateProjectState& state = UpdateTool();
    // Prepares the project and fills pages_ from the typed start address. A false result stops
    // before any progress window opens.
    if (!PrepareUpdateWrite(state.Work, sel_, Text2[0]->text(), pages_, report_)) return;
    // The pointer is set only while the progress window's exec runs. Progress and close calls that
    // arrive before or after it reach nothing.
    FrmProgress* shown = nullptr;
    ToolSessionCallbacks cb;
    cb.RunWithProgress = [&](const std::function<void()>& transfer) {
        ProgressStart start;
        start.CommMode = 2;
        start.Start = transfer;
        // exec blocks until the window closes. The window is given the transfer as its start
        // action, so the write runs inside it.
        FrmProgress progress(std::move(start), this);
        shown = &progress;
        progress.setWindowTitle(GetLangText(99101));
        progress.exec();
        shown = nullptr;
    };
    cb.Progress = [&](int pct) {
        if (shown) shown->SetProgressValue(pct);
    };
    cb.CloseProgress = [&] {
        if (shown) shown->Unload();
    };
    ToolSession session(report_);
    session.SetCallbacks(std::move(cb));
    // Check2 chooses duplex, and the port and speed are the ones picked in this window's combos.
    session.WriteUpdate(state, pages_, Check2->isChecked(), ports_.Port, ports_.Speed);
}
