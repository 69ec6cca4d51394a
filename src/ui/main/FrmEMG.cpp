/*
 * Builds a read-only view of a RadioInfoRecord: thirteen caption and box pairs driven by
 * kEmgBoxCaptions, the model and band combos, the band's description and a dealer group. EmgPick
 * chooses the English or Chinese text of each caption pair by the program's language index. The
 * constructor lays out the widgets, fills the band combo and then calls ShowBydata, which copies
 * the record's fields into the boxes in the same index order as the captions. Nothing is written
 * back to the record.
 */
#include "ui/main/FrmEMG.h"

#include "app/bands.h"
#include "app/help_tips.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/text_helpers.h"
#include "model/radio_info.h"
#include "ui/common/form_font.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct EmgCaption {
    const char16_t* english;
    const char16_t* chinese;
};

// Index i here is box i in the window and text i in ShowBydata, so a new field must keep all three
// in step.
const EmgCaption kEmgBoxCaptions[13] = {
    {u"Manufacture Code", u"生产批号"},
    {u"Serial Number", u"序列号"},
    {u"Producted Date", u"出厂日期"},
    {u"Maintained Date", u"维修日期"},
    {u"Maintained", u"维修原因"},
    {u"RF FW", u"主板固件"},
    {u"Area Code", u"销售区号"},
    {u"User Code", u"客户代码"},
    {u"Dealer Code", u"经销商代码"},
    {u"Stock Date", u"入库时间"},
    {u"Sell Date", u"销售时间"},
    {u"Seller", u"经手人"},
    {u"LCD FW", u"LCD固件"},
};

// Boxes without a field of the record; the window keeps them out of sight.
bool EmgBoxUnused(int box) { return box == 5 || box == 7 || box == 12; }

// Language indexes 1 and 3 take English captions, and every other index takes Chinese.
bool EmgEnglishCaptions() { return Program().LanguageIndex == 1 || Program().LanguageIndex == 3; }

QString EmgPick(const EmgCaption& c) { return QString::fromUtf16(EmgEnglishCaptions() ? c.english : c.chinese); }

}   // namespace

FrmEMG::FrmEMG(const RadioInfoRecord& info, QWidget* parent) : FormWindow(parent), info_(info) {
    setObjectName(QStringLiteral("FrmEMG"));
    Set_HelpTip_Form(QStringLiteral("FrmLocalInformation"));
    setWindowTitle(EmgPick({u"Embedded Message", u"嵌入信息"}));

    // Boxes 5, 7 and 12 are still created, so the arrays hold no null pointers, but they are
    // hidden.
    for (int i = 0; i < 13; ++i) {
        Label3[i] = new QLabel(EmgPick(kEmgBoxCaptions[i]), this);
        TextBox1[i] = new QLineEdit(this);
        TextBox1[i]->setObjectName(QStringLiteral("TextBox1_%1").arg(i));
        TextBox1[i]->setMinimumWidth(220);
        if (EmgBoxUnused(i)) {
            Label3[i]->hide();
            TextBox1[i]->hide();
        }
    }
    for (int i = 0; i < 2; ++i) {
        Combo1[i] = new QComboBox(this);
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
    }
    Label4[0] = new QLabel(EmgPick({u"Radio Type", u"机型"}), this);
    Label4[1] = new QLabel(EmgPick({u"Frequency", u"频段"}), this);
    Label2 = new QLabel(EmgPick({u"Description", u""}), this);
    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    Text2->setFixedHeight(Text2->fontMetrics().lineSpacing() * 5 + 12);
    Frame1 = new QGroupBox(EmgPick({u"Dealer Information", u"经销商信息"}), this);
    CommandClose = new QPushButton(GetLangText(90002), this);
    CommandClose->setObjectName(QStringLiteral("CommandClose"));

    auto* radio = new QFormLayout;
    radio->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    radio->addRow(Label4[0], Combo1[0]);
    radio->addRow(Label4[1], Combo1[1]);
    radio->addRow(Label2, Text2);
    // The layouts list only the shown boxes: 0 to 4 and 6 under the radio, and 8 to 11 in the
    // dealer group.
    for (int i : {0, 1, 2, 3, 4, 6}) radio->addRow(Label3[i], TextBox1[i]);
    auto* dealer = new QFormLayout(Frame1);
    dealer->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int i : {8, 9, 10, 11}) dealer->addRow(Label3[i], TextBox1[i]);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(radio);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    connect(CommandClose, &QPushButton::clicked, this, &QDialog::accept);

    Set_Form_Font(this);
    // The band list must be filled before ShowBydata, which checks the record's band against its
    // count.
    for (int b = 1; b <= 18; ++b) Combo1[1]->addItem(QStringLiteral("Band %1").arg(b));
    ShowBydata();
}

void FrmEMG::ShowBydata() {
    Combo1[0]->clear();
    Combo1[0]->addItem(Bands().ModelShowName);
    Combo1[0]->setCurrentIndex(0);
    // Band_Index 5 selects "Band 6". A negative index, or one past the 18 entries, falls back to
    // entry 0.
    const int band = info_.Band_Index >= 0 && info_.Band_Index < Combo1[1]->count() ? info_.Band_Index : 0;
    Combo1[1]->setCurrentIndex(band);
    Text2->setPlainText(GetBandShowText(Combo1[1]->currentIndex()));
    // Slots 5, 7 and 12 belong to the hidden boxes and stay empty.
    const QString texts[13] = {info_.Batch_No,
                               info_.Serial_No.Raw(),
                               info_.Product_Date.Raw(),
                               info_.Maintain_Date.Raw(),
                               info_.Maintain_Note.Raw(),
                               QString(),
                               info_.Area_Code.Raw(),
                               QString(),
                               info_.Dealer_Code.Raw(),
                               info_.Stock_Date.Raw(),
                               info_.Sell_Date.Raw(),
                               info_.Seller.Raw(),
                               QString()};
    for (int i = 0; i < 13; ++i) TextBox1[i]->setText(RTrimAtNul(texts[i]));
}
