// The English tips that ship with the program reach every editor: each one makes its own node
// current, and every tagged control, on every page of its tab strips, finds its tip.
#include "ui/common/help_tip_control.h"
#include "ui/editors/aprs/Frm_APRS.h"
#include "ui/editors/channels/Frm_X_CH.h"
#include "ui/editors/contacts/Frm_Contact_Sel.h"
#include "ui/editors/contacts/Frm_Friend.h"
#include "ui/editors/contacts/Frm_X_CB.h"
#include "ui/editors/contacts/Frm_X_Contact.h"
#include "ui/editors/contacts/Frm_X_FM.h"
#include "ui/editors/contacts/Frm_X_SMS.h"
#include "ui/editors/identity/Frm_Master_Id.h"
#include "ui/editors/identity/Frm_TxAlias.h"
#include "ui/editors/identity/Frm_X_Person.h"
#include "ui/editors/keys/Frm_X_EMG_Code.h"
#include "ui/editors/keys/Frm_X_EMG_Code1.h"
#include "ui/editors/keys/Frm_x_ARC4.h"
#include "ui/editors/settings/FrmAlert.h"
#include "ui/editors/settings/Frm_OneKey.h"
#include "ui/editors/settings/Frm_Opt.h"
#include "ui/editors/signalling/Frm2Tone.h"
#include "ui/editors/signalling/Frm5Tone.h"
#include "ui/editors/signalling/FrmDTMF.h"
#include "ui/editors/zones/Frm_X_AutoRepFreq.h"
#include "ui/editors/zones/Frm_X_GCall.h"
#include "ui/editors/zones/Frm_X_RomaZone.h"
#include "ui/editors/zones/Frm_X_Scan.h"
#include "ui/editors/zones/Frm_X_WanderCH.h"
#include "ui/editors/zones/Frm_X_ZONE_BARS.h"
#include "ui/editors/zones/Frm_X_Zone.h"

#include "app/bands.h"
#include "app/help_tips.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "model/codeplug.h"
#include "model/contact_pick.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/table_sets.h"
#include "model/value_texts.h"

#include "support/fake_messages.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QFile>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class ShippedTipPaths : public ::testing::Test {
protected:
    // Table sets are allocated once for the whole suite, before the first SetUp runs.
    static void SetUpTestSuite() { AllocateTableSets(); }
    void SetUp() override {
        ResetProgramState();
        Init_CTCSS_Table();
        // Every extended flag is switched on before the edit flags and default data are built from
        // program state.
        Program().ExtendedFlags.fill(1);
        InitEditFlags();
        InitData(NoMessagesExpected());
        SetBandCode(0);
        // TZ_RESOURCES_DIR is a string macro joined to the literal at compile time, so the file
        // read is the shipped help file itself.
        QFile f(QStringLiteral(TZ_RESOURCES_DIR "/Help/english.HPT"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // ParseHelpTips yields an empty optional when the text does not parse; a failed ASSERT
        // here ends SetUp, and gtest then skips the test body.
        auto nodes = ParseHelpTips(QString::fromUtf8(f.readAll()));
        ASSERT_TRUE(nodes.has_value());
        Program().TipNodes = std::move(*nodes);
        Program().HelpTipLoaded = true;
    }
    // State is reset again and the language text cache cleared, so strings and tip nodes loaded
    // here do not reach the next test.
    void TearDown() override {
        ResetProgramState();
        ResetLangTextCache();
    }

    // The tag paths of `dialog` that lead nowhere below its node, each page of each tab strip shown
    // in turn (a strip may retag itself by page).
    static QStringList LostPaths(QWidget& dialog) {
        QStringList lost;
        // The form node is read once, so the dialog must already have made its node current, which
        // the editors do while being constructed.
        const int32_t form = Program().CurrentFormNode;
        // Every child widget with a non-empty tag path is looked up below the form node; a
        // negative result marks the path lost, joined with '<' (a path {"Frame1","Text1"} becomes
        // "Frame1<Text1"), and kept once even when several walks find it.
        auto walk = [&] {
            for (const QWidget* w : dialog.findChildren<QWidget*>()) {
                const QStringList path = HelpTipPath(w);
                if (!path.isEmpty() && FindTipPath(Program().TipNodes, form, path) < 0) {
                    const QString text = path.join(QLatin1Char('<'));
                    if (!lost.contains(text)) lost << text;
                }
            }
        };
        // The first walk covers the dialog as opened; each strip is left on its last page
        // afterwards.
        walk();
        for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
            for (int page = 0; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                walk();
            }
        return lost;
    }

    TempAppFolder folder_;
    FakeMessages messages_;
    ContactSelection selection_;
};

// Each editor is built with the node reset to -1, so one that sets no node of its own fails the
// ASSERT instead of passing with the node left by the case before.
TEST_F(ShippedTipPaths, EveryEditorFindsItsNodeAndEveryTaggedControlItsTip) {
    FakeMessages& m = messages_;
    struct Case {
        const char* form;
        std::function<std::unique_ptr<QWidget>()> open;
    };
    // Two cases share "FRMTalkAlias": both the talk-alias editor and the master-ID editor are
    // expected to make that node current.
    const Case cases[] = {
        {"FrmChannelInformation", [&] { return std::make_unique<Frm_X_CH>(Cur(), m, false, 1); }},
        {"FrmRadioID", [&] { return std::make_unique<Frm_X_Person>(Cur(), m, 1); }},
        {"FrmZone", [&] { return std::make_unique<Frm_X_Zone>(Cur(), m, 1); }},
        {"FrmScan", [&] { return std::make_unique<Frm_X_Scan>(Cur(), m, 1); }},
        {"FrmAnalogAddressBook", [&] { return std::make_unique<Frm_X_CB>(Cur(), m, 1); }},
        {"FrmContact", [&] { return std::make_unique<Frm_X_Contact>(Cur(), m, ListContacts, 1); }},
        {"FrmRoamingZone", [&] { return std::make_unique<Frm_X_RomaZone>(Cur(), m, 1); }},
        {"FrmGPSRoaming", [&] { return std::make_unique<Frm_X_ZONE_BARS>(Cur(), m, 1); }},
        {"FrmARC4", [&] { return std::make_unique<Frm_x_ARC4>(Cur(), m, 1); }},
        {"FrmPrefabricatedSMS", [&] { return std::make_unique<Frm_X_SMS>(Cur(), 1); }},
        {"FrmFM", [&] { return std::make_unique<Frm_X_FM>(Cur(), m, 1); }},
        {"FrmReceiveGroupCallList", [&] { return std::make_unique<Frm_X_GCall>(Cur(), m, 1); }},
        {"FrmAesEncryptionCode", [&] { return std::make_unique<Frm_X_EMG_Code>(Cur(), m, 1); }},
        {"FrmAutoRepFreq", [&] { return std::make_unique<Frm_X_AutoRepFreq>(Cur(), m, 1); }},
        {"FrmRoamingChannel", [&] { return std::make_unique<Frm_X_WanderCH>(Cur(), m, 1); }},
        {"FrmEncryptionCode", [&] { return std::make_unique<Frm_X_EMG_Code1>(Cur(), 1); }},
        {"FrmContactSel", [&] { return std::make_unique<Frm_Contact_Sel>(Cur(), selection_); }},
        {"FrmFriendsList", [&] { return std::make_unique<Frm_Friend>(Cur(), m); }},
        {"FRMTalkAlias", [&] { return std::make_unique<Frm_TxAlias>(Cur()); }},
        {"FRMTalkAlias", [&] { return std::make_unique<Frm_Master_Id>(Cur(), m); }},
        {"FrmOptSetting", [&] { return std::make_unique<Frm_Opt>(Cur()); }},
        {"FrmAlarmSetting", [&] { return std::make_unique<FrmAlert>(Cur(), m); }},
        {"FrmHotKey", [&] { return std::make_unique<Frm_OneKey>(Cur()); }},
        {"FrmDTMFSetting", [&] { return std::make_unique<FrmDTMF>(Cur(), m); }},
        {"Frm2ToneSetting", [&] { return std::make_unique<Frm2Tone>(Cur()); }},
        {"Frm5ToneSetting", [&] { return std::make_unique<Frm5Tone>(Cur(), m); }},
        {"FrmAPRS", [&] { return std::make_unique<Frm_APRS>(Cur(), m); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Program().CurrentFormNode = -1;
        auto dialog = c.open();
        const int32_t form = Program().CurrentFormNode;
        // An ASSERT inside the loop returns from the test, so the cases after the first editor
        // without a node are not checked.
        ASSERT_GE(form, 0);
        EXPECT_EQ(Program().TipNodes[static_cast<size_t>(form)].Name, QString::fromLatin1(c.form));
        const QStringList lost = LostPaths(*dialog);
        // On failure the message lists every lost path, separated by commas.
        EXPECT_TRUE(lost.isEmpty()) << lost.join(QStringLiteral(", ")).toStdString();
    }
}

// The option editor's tab strip shows the tip of the page by its number.
TEST_F(ShippedTipPaths, EveryPageOfTheOptionEditorHasItsTip) {
    // Constructing the editor is what makes its node current; nothing else sets it in this test.
    auto dialog = std::make_unique<Frm_Opt>(Cur());
    const int32_t form = Program().CurrentFormNode;
    ASSERT_GE(form, 0);
    const auto* tabs = dialog->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    // Page numbers become child names, so page 3 needs a child "3TAB" below the form node; a
    // failure reports the page.
    for (int page = 0; page < tabs->count(); ++page)
        EXPECT_GE(FindTipChild(Program().TipNodes, form, QStringLiteral("%1TAB").arg(page)), 0) << page;
}

}   // namespace
