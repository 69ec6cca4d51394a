/*
 * Builds the About box and wires it to the radio link and the process launcher through three
 * static hooks. The constructor takes the texts from the language tables, then lays them out in
 * three rows: the icon beside the title, version and description; the framed disclaimer; and a
 * grid with the log switch and viewer button on the left and OK and System Info on the right. The
 * log hooks are empty until the radio link sets them, and each use checks for that. StartProgram
 * starts a detached process by default and can be replaced, for example by a test.
 */
#include "ui/main/frmAbout.h"

#include "app/info_pages.h"
#include "app/lang_text.h"
#include "platform/reporter.h"
#include "ui/common/help_tip_control.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

std::function<void(bool)> frmAbout::SetCommLogOn;
std::function<void(QWidget*)> frmAbout::ShowCommLog;
// Starts the program with no arguments and returns QProcess's own result, so false means the
// process could not be started.
std::function<bool(const QString&)> frmAbout::StartProgram = [](const QString& program) {
    return QProcess::startDetached(program, {});
};

frmAbout::frmAbout(Reporter& reporter, QWidget* parent) : FormWindow(parent), reporter_(reporter) {
    setObjectName(QStringLiteral("frmAbout"));
    picIcon = new QLabel(this);
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    lblTitle = new QLabel(AppTitle(), this);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    lblTitle->setFont(titleFont);
    lblVersion = new QLabel(AboutVersionText(), this);
    lblDescription = new QLabel(GetLangText(2101), this);
    lblDescription->setWordWrap(true);
    lblDisclaimer = new QLabel(GetLangText(2100), this);
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setFrameShape(QFrame::StyledPanel);
    Check1 = new QCheckBox(QStringLiteral("通信Log"), this);
    Command1 = new QPushButton(QStringLiteral("显示Log"), this);
    cmdSysInfo = new QPushButton(QStringLiteral("System Info..."), this);
    cmdOk = new QPushButton(GetLangText(101), this);
    cmdOk->setDefault(true);
    for (auto [w, tag] : {std::pair<QWidget*, const char*>{Check1, "CommLog"},
                          {Command1, "ShowLog"},
                          {cmdSysInfo, "SysInfo"},
                          {cmdOk, "OK"}})
        SetHelpTag(w, QString::fromLatin1(tag));

    auto* text = new QVBoxLayout;
    text->addWidget(lblTitle);
    text->addWidget(lblVersion);
    text->addSpacing(8);
    text->addWidget(lblDescription);
    auto* top = new QHBoxLayout;
    top->addWidget(picIcon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);
    // Column 1 is an empty stretching column, so the log controls stay at the left edge and OK and
    // System Info stay at the right edge at any width.
    auto* buttons = new QGridLayout;
    buttons->addWidget(Check1, 0, 0);
    buttons->addWidget(Command1, 1, 0);
    buttons->setColumnStretch(1, 1);
    buttons->addWidget(cmdOk, 0, 2);
    buttons->addWidget(cmdSysInfo, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(lblDisclaimer);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    setWindowTitle(GetLangText(5052));
    FinishWindow({.helpForm = "frmAbout"});
    // The switch is cleared on every construction, so the box never shows the log's current state;
    // only OK passes the switch on to the log.
    Check1->setChecked(false);
    // This is decided once, when the box is built: a viewer hook set while the box is open leaves
    // the button disabled.
    Command1->setEnabled(static_cast<bool>(ShowCommLog));

    connect(cmdOk, &QPushButton::clicked, this, [this] {
        // Without a log hook, OK only closes the box; the switch then has no effect.
        if (SetCommLogOn) SetCommLogOn(Check1->isChecked());
        accept();
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (ShowCommLog) ShowCommLog(this);
    });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });
}

void frmAbout::StartSysInfo() {
    // The search gets a registry reader and a file-exists test; an empty result means no candidate
    // was found.
    const QString tool =
        FindSysInfoTool(ReadMachineRegistryText, [](const QString& path) { return QFileInfo(path).isFile(); });
    // Not finding the tool and failing to start it give the same message; the second test runs
    // only when a name was found.
    if (tool.isEmpty() || !StartProgram(tool)) reporter_.Message(SysInfoUnavailableText());
}
