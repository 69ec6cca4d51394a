/*
 * Lists the update tool's project blocks grouped by the file each came from, and deletes what is
 * picked: one block or all of one file's blocks. It reads and changes the project held by
 * UpdateTool(), so the window that opens it must redraw its own view afterwards. Each file node
 * keeps the raw name bytes while it shows them decoded through the system ANSI code page.
 */
#include "ui/tools/update/FrmDeleteFileBlock.h"

#include "platform/code_page.h"
#include "app/system_probes.h"
#include "tools/maintenance/update/update_edit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

FrmDeleteFileBlock::FrmDeleteFileBlock(QWidget* parent) : FormWindow(parent) {
    setObjectName(QStringLiteral("FrmDeleteFileBlock"));
    setModal(true);
    setWindowTitle(UpdateCaption("删除块文件", "Remove Block Files"));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    CommandDel = new QPushButton(UpdateCaption("删除(&D)", "&Delete"), this);
    CommandDel->setObjectName(QStringLiteral("CommandDel"));
    Command1 = new QPushButton(UpdateCaption("退出(&X)", "E&xit"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CommandDel);
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TreeView1, 1);
    layout->addLayout(buttons);
    resize(360, 320);
    connect(CommandDel, &QPushButton::clicked, this, &FrmDeleteFileBlock::CommandDel_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    FinishWindow();
    LoadFileModelList();
}

// Rebuilds the tree from scratch. Each file node stores its undecoded name in Qt::UserRole so that
// deletion matches the project's bytes and not the decoded text. Each child node shows only its
// block's start address as eight hex digits.
void FrmDeleteFileBlock::LoadFileModelList() {
    TreeView1->clear();
    const UpdateProject& project = UpdateTool().Work;
    for (const BlockFileGroup& g : GroupBlocksByFile(project)) {
        auto* file = new QTreeWidgetItem(TreeView1, {CodePage::Decode(g.Name, SystemAnsiCodePage())});
        file->setData(0, Qt::UserRole, g.Name);
        for (int i : g.Blocks) new QTreeWidgetItem(file, {Hex_Pad(project.Blocks[size_t(i)].StartAddress, 8)});
        file->setExpanded(true);
    }
}

void FrmDeleteFileBlock::CommandDel_Click() {
    QTreeWidgetItem* item = TreeView1->currentItem();
    if (!item) return;
    UpdateProject& project = UpdateTool().Work;
    // A node with a parent is a block: its file's stored name and the shown address text identify
    // it. A top-level node with children stands for every block of that file.
    if (QTreeWidgetItem* file = item->parent())
        DeleteBlockOfFile(project, file->data(0, Qt::UserRole).toByteArray(), item->text(0));
    else if (item->childCount() > 0)
        DeleteFileBlocks(project, item->data(0, Qt::UserRole).toByteArray());
    // Deleting a QTreeWidgetItem also takes it and its children out of the tree, so the view keeps
    // up without calling LoadFileModelList again.
    delete item;
}
