// The progress window of a codeplug read or write.
#include "ui/common/FrmProgress.h"

#include "app/lang_text.h"

#include "support/temp_app_folder.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(FrmProgressWindow, CaptionsStartOnceAndOnlyTheTransferCloses) {
    TempAppFolder folder;
    QStringList steps;
    int started = 0;
    // Mode 1 gives the read caption; the second function counts start calls and the third logs
    // each step caption.
    FrmProgress read({1, [&started] { ++started; }, [&steps](const QString& s) { steps.append(s); }});
    EXPECT_EQ(read.objectName(), "FrmProgress");
    EXPECT_EQ(read.windowTitle(), GetLangText(99100));
    EXPECT_EQ(read.Label1->text(), GetLangText(99104));
    EXPECT_EQ(read.Label2->text(), "0%");
    EXPECT_TRUE(read.Timer_Comm->isActive());
    EXPECT_TRUE(read.Timer_Comm->isSingleShot());
    EXPECT_EQ(read.Timer_Comm->interval(), 100);
    // After two ticks of the single-shot timer, start has run once and two step texts are logged.
    read.Timer_Comm_Timer();
    read.Timer_Comm_Timer();
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(read.Timer_Comm->isActive());
    EXPECT_EQ(steps, (QStringList{QStringLiteral("加载进度条"), QStringLiteral("准备联机")}));

    read.SetProgressValue(57);
    EXPECT_EQ(read.Label2->text(), "57%");
    EXPECT_EQ(read.ProgressBar1->value(), 57);
    // Each change of phase puts up its own caption and resets the percentage to 0%.
    read.OrderDataToWrite(false);
    EXPECT_EQ(read.Label1->text(), GetLangText(99021));
    EXPECT_EQ(read.Label2->text(), "0%");
    read.ReadDataToWrite(false);
    EXPECT_EQ(read.Label1->text(), GetLangText(99020));

    read.show();
    read.close();
    // Neither close nor reject hides the window; only Unload ends it.
    read.reject();
    EXPECT_TRUE(read.isVisible());
    read.Unload();
    EXPECT_FALSE(read.isVisible());

    FrmProgress write({2, [&started] { ++started; }, {}});
    EXPECT_EQ(write.windowTitle(), GetLangText(99101));
    FrmProgress other({3, [&started] { ++started; }, {}});
    // Mode 3 gets a fixed English title, and its tick never calls start, so the count stays at 1.
    EXPECT_EQ(other.windowTitle(), "read data from radio");
    other.Timer_Comm_Timer();
    EXPECT_EQ(started, 1);   // only reads and writes start from here
}

}   // namespace
