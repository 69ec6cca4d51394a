// The main window's tool, view and help commands: the bulk zone-hide and talker-alias dialogs, the
// About box, the basic-information page, the APRS settings, the help pane and its tips, and the tone preview.
#include "ui/editors/settings/Frm_Opt.h"
#include "ui/editors/aprs/Frm_APRS.h"
#include "ui/main/Frm_ChannelAlias.h"
#include "ui/main/Frm_Normal.h"
#include "ui/main/Frm_ZoneHide.h"
#include "ui/main/beep_player.h"
#include "ui/main/frmAbout.h"
#include "ui/main/frmMain.h"
#include "ui/main/grid_model.h"
#include "ui/main/list_tree.h"

#include "app/bands.h"
#include "app/feature_flags.h"
#include "app/help_tips.h"
#include "app/info_pages.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "app/startup_state.h"
#include "files/change_detection.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/table_sets.h"
#include "session/document.h"

#include "support/fake_messages.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Acts on the modal dialog that the next command opens, then closes it if it is still open.
// Returns a flag that tells afterwards whether a dialog came up at all.
std::shared_ptr<QString> OnModal(std::function<void(QDialog&)> act) {
    auto seen = std::make_shared<QString>();
    QTimer::singleShot(0, [seen, act = std::move(act)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        *seen = dialog->metaObject()->className();
        act(*dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    return seen;
}

class CommandsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AllocateTableSets(); }
    void SetUp() override {
        ResetProgramState();
        InitEditFlags();
        OpenDocument().Reset();
        InitData(NoMessagesExpected());
        FileImage() = Cur();
        QSettings(QStringLiteral("TZ6240II"), QStringLiteral("TZ6240II")).remove(QStringLiteral("Settings"));
    }
    void TearDown() override {
        window_.reset();
        ResetProgramState();
    }
    frmMain& W() {
        if (!window_) {
            window_ = std::make_unique<frmMain>(messages_);
            window_->resize(1000, 700);
        }
        return *window_;
    }

    TempAppFolder folder_;
    FakeMessages messages_;
    std::unique_ptr<frmMain> window_;
};

TEST_F(CommandsTest, ZoneHideFromTheToolMenu) {
    Cur().Zones[0].Valid = 1;
    Cur().Zones[2].Valid = 1;
    FileImage() = Cur();
    QAction* item = W().MenuItem("MnuToolZoneHide");
    ASSERT_TRUE(item->isEnabled());

    // Closed by its frame: nothing changes.
    auto seen = OnModal([](QDialog& d) {
        auto& dialog = dynamic_cast<Frm_ZoneHide&>(d);
        dialog.OptAllChecked->setChecked(true);
        dialog.reject();
    });
    item->trigger();
    EXPECT_EQ(*seen, "Frm_ZoneHide");
    EXPECT_EQ(Cur().Zones[0].hide, 0);
    EXPECT_FALSE(IsDataChanged());

    OnModal([](QDialog& d) {
        auto& dialog = dynamic_cast<Frm_ZoneHide&>(d);
        EXPECT_EQ(dialog.windowTitle(), "Zone Hide Operaiton");
        EXPECT_EQ(dialog.Frame1->title(), "Zone Hide Operation");
        EXPECT_TRUE(dialog.OptAllUNChecked->isChecked());
        EXPECT_EQ(dialog.cmdOk->text(), "&Ok");
        dialog.OptAllChecked->setChecked(true);
        dialog.cmdOk->click();
    });
    item->trigger();
    EXPECT_EQ(Cur().Zones[0].hide, 1);
    EXPECT_EQ(Cur().Zones[2].hide, 1);
    EXPECT_EQ(Cur().Zones[1].hide, 0);
    EXPECT_TRUE(IsDataChanged());   // an unsaved change like any other

    OnModal([](QDialog& d) { dynamic_cast<Frm_ZoneHide&>(d).cmdOk->click(); });   // "All UNChecked"
    item->trigger();
    EXPECT_EQ(Cur().Zones[0].hide, 0);
    EXPECT_EQ(Cur().Zones[2].hide, 0);
}

// Every tool window opens from its menu item on a window that has shown no other dialog.
TEST_F(CommandsTest, ToolMenuItemsOpenTheirWindows) {
    const std::pair<const char*, const char*> cases[] = {
        {"MnuToolAprx", "frm_x_aprs"}, {"MnuToolUpdate", "FrmUpdate"}, {"MnuToolBootImage", "Frm_Pic"},
        {"MnuToolCHPic", "Frm_Pic"},   {"MnuToolCHPic1", "Frm_Pic"},
    };
    for (const auto& [item, window] : cases) {
        SCOPED_TRACE(item);
        auto seen = OnModal([](QDialog&) {});
        W().MenuItem(item)->trigger();
        EXPECT_EQ(*seen, window);
    }
}

TEST_F(CommandsTest, ChannelTalkerAliasFromTheToolMenu) {
    Cur().ChannelDadas[0].Valid = 1;
    Cur().ChannelDadas[Codeplug::ChannelCount - 2].Valid = 1;   // VFO A
    Cur().ChannelDadas[10].Valid = 0;
    auto seen = OnModal([](QDialog& d) {
        auto& dialog = dynamic_cast<Frm_ChannelAlias&>(d);
        EXPECT_EQ(dialog.windowTitle(), "Channel Talker Alias Operation");
        EXPECT_EQ(dialog.OptAllChecked->text(), "All Checked");
        EXPECT_EQ(dialog.OptAllUNChecked->text(), "All UNChecked");
        dialog.OptAllChecked->setChecked(true);
        dialog.cmdOk->click();
    });
    W().MenuItem("MnuToolChannelAlias")->trigger();
    EXPECT_EQ(*seen, "Frm_ChannelAlias");
    EXPECT_EQ(Cur().ChannelDadas[0].SctTxTalkAliasEn, 1);
    EXPECT_EQ(Cur().ChannelDadas[Codeplug::ChannelCount - 2].SctTxTalkAliasEn, 1);
    EXPECT_EQ(Cur().ChannelDadas[10].SctTxTalkAliasEn, 0);
}

TEST_F(CommandsTest, AboutBoxSetsTheCommunicationLogOnOk) {
    bool logOn = true;
    int viewers = 0;
    frmAbout::SetCommLogOn = [&](bool on) { logOn = on; };
    {
        frmAbout box(messages_);
        EXPECT_EQ(box.windowTitle(), GetLangText(5052));
        EXPECT_EQ(box.cmdOk->text(), GetLangText(101));
        EXPECT_EQ(box.lblVersion->text(), GetLangText(2200) + " 1.00");
        EXPECT_EQ(box.lblDisclaimer->text(), GetLangText(2100));
        EXPECT_EQ(box.lblDescription->text(), GetLangText(2101));
        EXPECT_EQ(box.Check1->text(), QStringLiteral("通信Log"));
        EXPECT_FALSE(box.Check1->isChecked());     // cleared on every opening, whatever the log is
        EXPECT_FALSE(box.Command1->isEnabled());   // no viewer yet
        box.cmdOk->click();
        EXPECT_FALSE(logOn);
    }
    frmAbout::ShowCommLog = [&](QWidget*) { ++viewers; };
    {
        frmAbout box(messages_);
        box.Check1->setChecked(true);
        box.Command1->click();
        EXPECT_EQ(viewers, 1);
        box.reject();   // closed by its frame: the log keeps its state
        EXPECT_FALSE(logOn);
    }
    {
        frmAbout box(messages_);
        box.Check1->setChecked(true);
        box.cmdOk->click();
        EXPECT_TRUE(logOn);
    }
    frmAbout::SetCommLogOn = nullptr;
    frmAbout::ShowCommLog = nullptr;
}

TEST_F(CommandsTest, AboutBoxWithoutASystemInformationTool) {
    int started = 0;
    const auto previous = frmAbout::StartProgram;
    frmAbout::StartProgram = [&](const QString&) { return ++started, false; };
    frmAbout box(messages_);
    box.cmdSysInfo->click();
    // This host names no tool, or the tool did not start: one message, and the box stays.
    ASSERT_EQ(messages_.texts(), QStringList{SysInfoUnavailableText()});
    frmAbout::StartProgram = previous;
}

TEST_F(CommandsTest, BasicInformationPageFromTheTree) {
    SetBandCode(5);
    auto seen = OnModal([](QDialog& d) {
        auto& page = dynamic_cast<Frm_Normal&>(d);
        EXPECT_EQ(page.windowTitle(), GetLangText(30000));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(page.Label2[i]->text(), GetLangText(30010 + i));
        EXPECT_EQ(page.CommandClose->text(), GetLangText(90002));
        const std::array<QString, 3> values = BasicInformationValues(Cur().SettingsData.Band);
        EXPECT_EQ(page.TextBox1[0]->toPlainText(), "TZ6240II");
        EXPECT_EQ(page.TextBox1[1]->toPlainText(), QString(values[1]).replace("\r\n", "\n"));
        EXPECT_EQ(page.TextBox1[2]->toPlainText(), "V1.00");
        page.TextBox1[0]->setPlainText("typed");   // shown only: nothing is kept
        page.CommandClose->click();
    });
    QTreeWidgetItem* node = FindTreeNode(W().Tree(), QStringLiteral("N20"));
    ASSERT_NE(node, nullptr);
    W().tvTreeView_NodeClick(node);
    EXPECT_EQ(*seen, "Frm_Normal");
    EXPECT_EQ(Bands().ModelShowName, "TZ6240II");
    EXPECT_FALSE(IsDataChanged());
}

TEST_F(CommandsTest, AprsSettingsFromTheTree) {
    Cur().APRS_Information.FixPoinsion = 4;
    Cur().Optional_Ex.SateLocalKind = 0;
    auto seen = OnModal([](QDialog& d) {
        auto& dialog = dynamic_cast<Frm_APRS&>(d);
        EXPECT_EQ(dialog.windowTitle(), GetLangText(29900));
        dialog.CommandOK->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    QTreeWidgetItem* node = FindTreeNode(W().Tree(), QStringLiteral("N29"));
    ASSERT_NE(node, nullptr);
    W().tvTreeView_NodeClick(node);
    EXPECT_EQ(*seen, "Frm_APRS");
    EXPECT_EQ(Cur().Optional_Ex.SateLocalKind, 4);
}

TEST_F(CommandsTest, OptionalSettingsFromTheTreeAndTheEditMenu) {
    // From the tree: a key function's help reaches the quick-help pane, OK stores the choice.
    auto seen = OnModal([](QDialog& d) {
        auto& dialog = dynamic_cast<Frm_Opt&>(d);
        QComboBox* pf1 = dialog.ComboBox1[14];
        emit pf1->activated(pf1->findData(4));   // "Reverse"
        dialog.CommandOK->click();
    });
    QTreeWidgetItem* node = FindTreeNode(W().Tree(), QStringLiteral("N21"));
    ASSERT_NE(node, nullptr);
    W().tvTreeView_NodeClick(node);
    EXPECT_EQ(*seen, "Frm_Opt");
    EXPECT_EQ(Cur().SettingsData.Option.PF[0], 4);
    auto* quickHelp = W().findChild<QTextEdit*>(QStringLiteral("Text_QH"));
    ASSERT_NE(quickHelp, nullptr);
    EXPECT_EQ(quickHelp->toPlainText(), "Turn on/off the frequency reverse function.");

    // From the Edit menu: Cancel keeps the working set as it was.
    const auto before = Codeplug::Create();
    *before = Cur();
    seen = OnModal([](QDialog& d) {
        auto& dialog = dynamic_cast<Frm_Opt&>(d);
        emit dialog.ComboBox1[0]->activated(0);
        dialog.CommandCancel->click();
    });
    W().MenuItem("MnuViewSetMode")->trigger();
    EXPECT_EQ(*seen, "Frm_Opt");
    EXPECT_TRUE(Cur() == *before);
}

// Every node of a fresh window's tree does what it stands for: a list or a page of the contact
// database comes up in its grid, a settings node opens its window, the radio-information node runs
// the read (here it stops at the port, as there is none), and the group nodes do nothing.
TEST_F(CommandsTest, EveryTreeNodeShowsOrOpensWhatItStandsFor) {
    Settings().ComPort = 0;
    struct Case {
        QString key;
        int16_t list = -1;              // the list shown, or -1
        int16_t page = -1;              // the contact-database page shown, or -1
        const char* window = nullptr;   // the window opened
        int32_t message = 0;            // the one message shown (a text of section OTHER)
    };
    std::vector<Case> cases = {
        {"NR"},
        {"NP"},
        {"ND"},
        {"NA"},
        {"N0", ListChannels},
        {"N1", ListRadioIds},
        {"N2", ListZones},
        {"N3", ListScanLists},
        {"N4", ListCallBook},
        {"N5", ListContacts},
        {"N6", ListRoamingZones},
        {"N8", ListArc4Keys},
        {"N12", ListPrefabMessages},
        {"N13", ListFmChannels},
        {"N15", ListRxGroups},
        {"N16", ListAesKeys},
        {"N17", ListContactDatabase},
        {"N18", ListAutoRepOffsets},
        {"N19", ListRoamingChannels},
        {"N32", ListEncryptionCodes},
        {"N33", ListGpsZoneBars},
        {"N20", -1, -1, "Frm_Normal"},
        {"N21", -1, -1, "Frm_Opt"},
        {"N22", -1, -1, "Frm5Tone"},
        {"N23", -1, -1, "Frm2Tone"},
        {"N24", -1, -1, "FrmDTMF"},
        {"N26", -1, -1, "FrmAlert"},
        {"N27", -1, -1, nullptr, 2002},
        {"N28", -1, -1, "Frm_OneKey"},
        {"N29", -1, -1, "Frm_APRS"},
        {"N30", -1, -1, "Frm_Friend"},
        {"N31", -1, -1, "Frm_TxAlias"},
        {"N34", -1, -1, "Frm_Master_Id"},
    };
    for (int16_t p = 0; p < 25; ++p) cases.push_back({QStringLiteral("C17%1").arg(p), ListContactDatabase, p});

    // The table names every node of the tree, and only those.
    QStringList treeKeys;
    QList<QTreeWidgetItem*> pending{W().Tree()->topLevelItem(0)};
    while (!pending.isEmpty()) {
        QTreeWidgetItem* item = pending.takeFirst();
        treeKeys << item->data(0, TreeKeyRole).toString();
        for (int i = 0; i < item->childCount(); ++i) pending << item->child(i);
    }
    QStringList caseKeys;
    for (const Case& c : cases) caseKeys << c.key;
    treeKeys.sort();
    caseKeys.sort();
    EXPECT_EQ(treeKeys, caseKeys);

    auto* stack = qobject_cast<QStackedWidget*>(W().Grid(ListZones)->parentWidget());
    ASSERT_NE(stack, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        const int16_t listBefore = Editing().EditKind;
        const int16_t pageBefore = Editing().ContactPage;
        messages_.clear();
        auto seen = c.window ? OnModal([](QDialog&) {}) : nullptr;
        W().tvTreeView_NodeClick(FindTreeNode(W().Tree(), c.key));
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        if (c.window) {
            EXPECT_EQ(*seen, c.window);
        }
        EXPECT_EQ(messages_.texts(), c.message ? QStringList{GetLangText(c.message)} : QStringList());
        for (const MsgRequest& m : messages_.shown()) EXPECT_EQ(m.icon, MsgIcon::Exclamation);   // a failure
        EXPECT_EQ(Editing().EditKind, c.list >= 0 ? c.list : listBefore);
        EXPECT_EQ(Editing().ContactPage, c.page >= 0 ? c.page : pageBefore);
        if (c.list >= 0) {
            EXPECT_EQ(stack->currentWidget(), W().Grid(c.list));
        }
        if (c.page >= 0) {
            EXPECT_EQ(W().GridModel(ListContactDatabase)->headerData(0, Qt::Vertical).toString(),
                      QString::number(c.page * ContactPageSize + 1));
        }
    }
}

TEST_F(CommandsTest, HelpPaneShowsTheTipsOfCommandsListsAndDialogs) {
    ASSERT_TRUE(Load_HelpTip());   // the English tips of the program folder
    Program().HelpTipLoaded = true;
    auto* frame = W().findChild<QGroupBox*>(QStringLiteral("Frame_QH"));
    auto* text = W().findChild<QTextEdit*>(QStringLiteral("Text_QH"));
    ASSERT_TRUE(frame && text);
    EXPECT_TRUE(W().MenuItem("MnuViewQuickHelp")->isVisible());
    EXPECT_EQ(frame->title(), AppTitle());
    EXPECT_EQ(text->toPlainText(), Program().TipNodes[0].Value);

    const auto tip = [](const char* name) {
        return Program().TipNodes[size_t(FindTipChild(Program().TipNodes, 0, name))].Value;
    };
    W().MenuItem("MnuViewToolBar")->trigger();
    EXPECT_EQ(text->toPlainText(), tip("ViewToolBar"));
    W().MenuItem("MnuViewToolBar")->trigger();

    W().tvTreeView_NodeClick(FindTreeNode(W().Tree(), QStringLiteral("N2")));
    EXPECT_EQ(text->toPlainText(), tip("ListZone"));

    // The picture commands show their tip before the picture window shows its own.
    QStringList shown;
    const auto record = QObject::connect(text, &QTextEdit::textChanged, [&] { shown << text->toPlainText(); });
    for (const auto& [item, name] :
         {std::pair{"MnuToolBootImage", "ToolBootImage"}, std::pair{"MnuToolCHPic", "ToolStandbyBKPicture"},
          std::pair{"MnuToolCHPic1", "ToolStandbyBKPicture"}}) {
        SCOPED_TRACE(item);
        shown.clear();
        Program().CurrentFormNode = 0;   // the main window's again, as its activation makes it
        auto seen = OnModal([](QDialog&) {});
        W().MenuItem(item)->trigger();
        EXPECT_EQ(*seen, "Frm_Pic");
        EXPECT_EQ(shown.value(0), tip(name));
    }
    QObject::disconnect(record);

    // A dialog makes its own node current; its controls show their tips as they take the focus.
    auto seen = OnModal([&](QDialog& d) {
        EXPECT_EQ(text->toPlainText(), Program().TipNodes[size_t(FindTipRoot(Program().TipNodes, "frmAbout"))].Value);
        auto& box = dynamic_cast<frmAbout&>(d);
        box.activateWindow();
        box.Check1->setFocus();
        QApplication::processEvents();
        const int32_t about = FindTipRoot(Program().TipNodes, "frmAbout");
        EXPECT_EQ(text->toPlainText(),
                  Program().TipNodes[size_t(FindTipChild(Program().TipNodes, about, "CommLog"))].Value);
    });
    W().MenuItem("MnuHelpAbout")->trigger();
    EXPECT_EQ(*seen, "frmAbout");

    // The pane's switch hides it, and the grids take its height.
    W().show();
    QApplication::processEvents();
    const int before = W().Grid(ListZones)->height();
    W().MenuItem("MnuViewQuickHelp")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_GT(W().Grid(ListZones)->height(), before);
    W().hide();
}

TEST_F(CommandsTest, TonePreviewIgnoresASecondPlayAndFailsQuietlyWithoutSound) {
    BeepPlayer player;
    const std::vector<ToneTip> melody = {{1000, 100}, {0, 100}, {2000, 100}};
    if (player.Play_Beep_List(melody)) {
        EXPECT_TRUE(player.IsPlaying());
        EXPECT_FALSE(player.Play_Beep_List(melody));   // ignored while the first plays
        player.Stop();
    }
    // Without a sound output (as on a build machine) Play only says no; either way it stops clean.
    EXPECT_FALSE(player.IsPlaying());
}

}   // namespace
