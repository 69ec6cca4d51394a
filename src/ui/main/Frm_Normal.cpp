/*
 * Lays out three label and box rows for model, band and version, fills each box from
 * BasicInformationValues for the working codeplug's band, and sizes every box to its own line
 * count. The values are read once, here in the constructor; nothing reads the boxes back.
 */
#include "ui/main/Frm_Normal.h"

#include "app/info_pages.h"
#include "app/lang_text.h"
#include "ui/common/help_tip_control.h"
#include "ui/common/layout_helpers.h"
#include "model/codeplug.h"
#include "model/table_sets.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Widths are kept in twips and divided by 15 for pixels: 1000 twips give a 66-pixel label, 100
// twips a 6-pixel gap.
constexpr int kLabelTwips = 1000;
constexpr int kGapTwips = 100;
const char* const kBoxTags[3] = {"Model", "Band", "Version"};
}   // namespace

Frm_Normal::Frm_Normal(QWidget* parent) : FormWindow(parent) {
    setObjectName(QStringLiteral("FrmBaseInformation"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(kGapTwips / 15);
    for (int i = 0; i < 3; ++i) {
        Label2[i] = new QLabel(GetLangText(30010 + i), this);
        Label2[i]->setMinimumWidth(kLabelTwips / 15);
        Label2[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        TextBox1[i] = new QPlainTextEdit(this);
        TextBox1[i]->setMinimumWidth(260);
        TextBox1[i]->setLineWrapMode(QPlainTextEdit::NoWrap);
        TextBox1[i]->setTabChangesFocus(true);
        SetHelpTag(TextBox1[i], QString::fromLatin1(kBoxTags[i]));
        // The label keeps to the top of its cell, so it sits beside the first line of a box with
        // several lines.
        grid->addWidget(Label2[i], i, 0, Qt::AlignTop);
        grid->addWidget(TextBox1[i], i, 1);
    }
    CommandClose = new QPushButton(this);
    CommandClose->setObjectName(QStringLiteral("CommandClose"));
    CommandClose->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(CommandClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(row);

    FinishWindow({.helpForm = "FrmBaseInformation"});
    setWindowTitle(GetLangText(30000));
    SetCloseCaption(*this);
    const std::array<QString, 3> values = BasicInformationValues(Cur().SettingsData.Band);
    for (int i = 0; i < 3; ++i) {
        QString v = values[static_cast<size_t>(i)];
        // Windows line ends become single newlines before the text is shown and its lines are
        // counted.
        v.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        TextBox1[i]->setPlainText(v);
        // Each box as high as its lines.
        const QFontMetrics metrics(TextBox1[i]->font());
        const int lines = static_cast<int>(v.count(u'\n')) + 1;
        // Height is lines times line spacing, plus both frames, plus 10: three lines at 16 px
        // spacing with a 1 px frame give 48 + 2 + 10 = 60.
        TextBox1[i]->setFixedHeight(lines * metrics.lineSpacing() + 2 * TextBox1[i]->frameWidth() + 10);
    }
    connect(CommandClose, &QPushButton::clicked, this, &QDialog::accept);
}
