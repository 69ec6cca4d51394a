// Help tips: the tip file's parser on good and damaged files, the lookups and what the pane shows,
// and the English file that ships with the program.
#include "app/help_tips.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/startup_state.h"

#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Four slots: a dialog "Frm" with the children "Frame" and "3TAB"; no record names slot 1, and the
// last record names slot 3 again, with blanks around its items.
const char kGood[] =
    "4,4\r\n"
    "0,\"Frm\",\"dialog tip\",-1,-1,-1,2,3\r\n"
    "2,\"Frame\",\"frame tip, with a comma\",-1,3,0,-1,-1\r\n"
    "3,\"3TAB\",\"third tab\",2,-1,0,-1,-1\r\n"
    "  3 , \"3TAB\" , \"third tab\" , 2 , -1 , 0 , -1 , -1\n";

struct PaneCapture {
    QString title;
    QString text;
    PaneCapture() {
        GetHelpTipPane() = {[this](const QString& t) { title = t; }, [this](const QString& t) { text = t; }};
    }
    ~PaneCapture() { GetHelpTipPane() = {}; }
};

// Tips loaded from `text` as the current table.
class HelpTipsTest : public ::testing::Test {
protected:
    void Use(const char* text) {
        auto nodes = ParseHelpTips(QString::fromUtf8(text));
        ASSERT_TRUE(nodes.has_value());
        Program().TipNodes = *nodes;
        Program().HelpTipLoaded = true;
        Program().CurrentFormNode = -1;
    }
    void TearDown() override { ResetProgramState(); }
};

TEST(HelpTipFile, ReadsRecordsInAnyOrderAndLeavesUnnamedSlotsEmpty) {
    const auto nodes = ParseHelpTips(QString::fromUtf8(kGood));
    ASSERT_TRUE(nodes.has_value());
    ASSERT_EQ(nodes->size(), 4u);
    EXPECT_EQ((*nodes)[0].Name, "Frm");
    EXPECT_EQ((*nodes)[0].FirstChild, 2);
    EXPECT_EQ((*nodes)[0].LastChild, 3);
    EXPECT_EQ((*nodes)[1].Index, -1);   // no record names slot 1
    EXPECT_TRUE((*nodes)[1].Name.isEmpty());
    EXPECT_EQ((*nodes)[2].Index, 2);
    EXPECT_EQ((*nodes)[2].Value, "frame tip, with a comma");
    EXPECT_EQ((*nodes)[3].Prev, 2);

    // A quoted tip may run over lines; an unquoted one is trimmed.
    const auto multi = ParseHelpTips(QStringLiteral("1\n1\n0, Main , \"line one\r\nline two\",-1,-1,-1,-1,-1"));
    ASSERT_TRUE(multi.has_value());
    EXPECT_EQ((*multi)[0].Name, "Main");
    EXPECT_EQ((*multi)[0].Value, "line one\r\nline two");
}

TEST(HelpTipFile, DamagedFilesLoadNothing) {
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"empty", ""},
        {"count below 1", "0,0"},
        {"count not a number", "x,1"},
        {"slot beyond the count", "3,1\n5,\"A\",\"a\",-1,-1,-1,-1,-1"},
        {"negative slot", "3,1\n-1,\"A\",\"a\",-1,-1,-1,-1,-1"},
        {"fewer records than announced", "3,2\n0,\"A\",\"a\",-1,-1,-1,-1,-1"},
        {"record cut short", "3,1\n0,\"A\",\"a\",-1,-1"},
        {"link not a number", "3,1\n0,\"A\",\"a\",-1,x,-1,-1,-1"},
        {"link beyond the table", "3,1\n0,\"A\",\"a\",-1,7,-1,-1,-1"},
        {"open quote", "3,1\n0,\"A,-1,-1,-1,-1,-1"},
        {"root chain comes back", "2,2\n0,\"A\",\"a\",-1,1,-1,-1,-1\n1,\"B\",\"b\",0,0,-1,-1,-1"},
        {"child chain comes back",
         "3,3\n0,\"A\",\"a\",-1,-1,-1,1,2\n1,\"B\",\"b\",-1,2,0,-1,-1\n2,\"C\",\"c\",1,1,0,-1,-1"},
        {"child points back to the first root", "2,2\n0,\"A\",\"a\",-1,-1,-1,1,1\n1,\"B\",\"b\",-1,-1,0,0,0"},
        {"node its own child", "1,1\n0,\"A\",\"a\",-1,-1,-1,0,0"},
        {"too many slots", "999999999,0"},
    };
    for (const auto& c : cases) EXPECT_FALSE(ParseHelpTips(QString::fromUtf8(c.text)).has_value()) << c.what;
}

TEST(HelpTipFile, LoadKeepsTheTableWhenTheFileIsMissingAndDropsTipsWhenDamaged) {
    TempAppFolder folder(false);
    SetCurrentLanguage(1, QStringLiteral("english.ini"));
    EXPECT_EQ(QDir::fromNativeSeparators(HelpTipFilePath()), folder.path() + "/Help/english.HPT");

    Program().TipNodes = {TipNode{QStringLiteral("kept"), {}, 0}};
    EXPECT_FALSE(Load_HelpTip());
    ASSERT_EQ(Program().TipNodes.size(), 1u);   // no file: the table stays as it was
    EXPECT_EQ(Program().TipNodes[0].Name, "kept");

    QDir().mkpath(folder.path() + "/Help");
    QFile f(folder.path() + "/Help/english.HPT");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("3,1\n5,\"A\",\"a\",-1,-1,-1,-1,-1\n");
    f.close();
    EXPECT_FALSE(Load_HelpTip());
    EXPECT_FALSE(Program().TipFileLoaded);

    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("1,1\n0,\"Fenster\",\"Größe und Lage\",-1,-1,-1,-1,-1\n");   // UTF-8
    f.close();
    EXPECT_TRUE(Load_HelpTip());
    ASSERT_EQ(Program().TipNodes.size(), 1u);
    EXPECT_EQ(Program().TipNodes[0].Value, QStringLiteral("Größe und Lage"));
    Program().TipNodes.clear();
    Program().TipFileLoaded = false;
}

TEST_F(HelpTipsTest, PaneShowsTheTipsOfTheCurrentDialog) {
    Use(kGood);
    PaneCapture pane;
    Set_HelpTip_Form(QStringLiteral("Frm"));
    EXPECT_EQ(Program().CurrentFormNode, 0);
    EXPECT_EQ(pane.text, "dialog tip");
    EXPECT_TRUE(pane.title.isEmpty());   // an empty title keeps the frame's caption

    Show_HelpTip_Tab(3);
    EXPECT_EQ(pane.text, "third tab");
    Show_HelpTip_ByName(QStringLiteral("Frame"));
    EXPECT_EQ(pane.text, "frame tip, with a comma");
    Show_HelpTip_ByName(QStringLiteral("frame"));   // names compare exactly
    EXPECT_EQ(pane.text, "frame tip, with a comma");

    // A path the tree lacks changes nothing; an empty path is the dialog's own tip.
    Show_HelpTip_Path({QStringLiteral("Button"), QStringLiteral("Frame")});
    EXPECT_EQ(pane.text, "frame tip, with a comma");
    Show_HelpTip_Path({});
    EXPECT_EQ(pane.text, "dialog tip");

    // A title changes the caption; a node past the table changes only the caption.
    Show_HelpTip_Node(5, QStringLiteral("Title"));
    EXPECT_EQ(pane.title, "Title");
    EXPECT_EQ(pane.text, "dialog tip");

    // A dialog without a node: nothing is current and menu tips show nothing.
    Set_HelpTip_Form(QStringLiteral("Other"));
    EXPECT_EQ(Program().CurrentFormNode, -1);
    Show_HelpTip_ByName(QStringLiteral("Frame"));
    EXPECT_EQ(pane.text, "dialog tip");
}

TEST_F(HelpTipsTest, NothingIsShownWhileTipsAreOff) {
    Use(kGood);
    Program().HelpTipLoaded = false;
    PaneCapture pane;
    Program().CurrentFormNode = 7;
    Set_HelpTip_Form(QStringLiteral("Frm"));
    EXPECT_EQ(Program().CurrentFormNode, 7);   // unchanged
    Show_HelpTip_Node(0, QStringLiteral("Title"));
    Show_HelpTip_Path({});
    EXPECT_TRUE(pane.title.isEmpty());
    EXPECT_TRUE(pane.text.isEmpty());
}

// Every tip name the program looks up, as a literal in the sources, has its node in the English
// file: dialog tags at the roots, commands and controls below the window that looks them up.
TEST(ShippedHelpTips, EnglishFileLoadsAndHoldsEveryNameTheWindowsUse) {
    QFile f(QStringLiteral(TZ_RESOURCES_DIR "/Help/english.HPT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto nodes = ParseHelpTips(QString::fromUtf8(f.readAll()));
    ASSERT_TRUE(nodes.has_value());
    const int32_t main = FindTipRoot(*nodes, QStringLiteral("frmMain"));
    EXPECT_EQ(main, 0);
    for (const char* name : {"FileNew",
                             "FileOpen",
                             "FileSave",
                             "FileSaveAs",
                             "FileExit",
                             "SetInitialization",
                             "ReadFromRadio",
                             "WriteToRadio",
                             "ModelInformation",
                             "SetCOM",
                             "ToolMode",
                             "ToolExtended",
                             "ToolOptions",
                             "ViewToolBar",
                             "ViewStatusBar",
                             "ViewQuickHelp",
                             "HelpAbout",
                             "TreeView",
                             "ListChannel",
                             "ListGPS Roaming",
                             "ListDigitalContact",
                             "ListEncryptionCode"})
        EXPECT_GE(FindTipChild(*nodes, main, QString::fromLatin1(name)), 0) << name;

    // Dialog tags, as every window of the program registers them, and the main window's command tips.
    const QString src = QStringLiteral(TZ_RESOURCES_DIR "/../src/ui/");
    const QRegularExpression form(QStringLiteral(
        R"re(\.helpForm = "(\w+)"|Set_HelpTip_Form\(QStringLiteral\("(\w+)"\)\)|FormLoad\{[^}]*"(\w+)"\})re"));
    const QRegularExpression tip(QStringLiteral(R"re((?:ShowHelpTip|ShowMenuTip)\("(\w+)"\))re"));
    QStringList forms;
    for (QDirIterator it(src, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        QFile source(file);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(source.readAll());
        for (auto m = form.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            const QString tag = match.captured(1) + match.captured(2) + match.captured(3);
            EXPECT_GE(FindTipRoot(*nodes, tag), 0) << tag.toStdString() << " in " << file.toStdString();
            forms << tag;
        }
        for (auto m = tip.globalMatch(text); m.hasNext();) {
            const QString name = m.next().captured(1);
            EXPECT_GE(FindTipChild(*nodes, main, name), 0) << name.toStdString() << " in " << file.toStdString();
        }
    }
    // The record editors and the settings editors are among them.
    for (const char* tag : {"FrmChannelInformation", "FrmZone", "FrmScan", "FrmAutoRepFreq", "FrmContact",
                            "FrmOptSetting", "FrmAPRS", "FrmDTMFSetting"})
        EXPECT_TRUE(forms.contains(QString::fromLatin1(tag))) << tag;
}

}   // namespace
