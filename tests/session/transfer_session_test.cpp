// The transfer session against the fake radio on a pseudo-terminal, without a window: the file
// state after a read, the file's tables back after a read that cannot be decoded, the refused
// writes; and the step after a whole-codeplug change for each way a codeplug comes in.
#include "app/progress.h"
#include "files/scratch_set.h"
#include "session/document.h"
#include "session/transfer_session.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "app/settings_file.h"
#include "files/change_detection.h"
#include "files/data_file_io.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/table_sets.h"
#include "radio/link/day_log.h"
#include "radio/link/radio_password.h"
#include "radio/link/serial_port.h"

#include "session_env.h"
#include "support/fake_messages.h"
#include "support/fake_radio.h"
#include "support/model/record_filler.h"
#include "support/model/writable_codeplug.h"
#include "support/temp_app_folder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace {

// The field of `b` at the place `field` has in `a` (a and b of one type).
template <class T>
const T& Twin(const T& field, const void* a, const void* b) {
    const auto offset = reinterpret_cast<const char*>(&field) - static_cast<const char*>(a);
    return *reinterpret_cast<const T*>(static_cast<const char*>(b) + offset);
}

// The first field in which a and b differ, as "table[index].field", or "" when they are equal.
template <class T>
std::string FirstDifference(const T& a, const T& b, const std::string& path) {
    if constexpr (IsStdArray<T>::value) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!(a[i] == b[i])) return FirstDifference(a[i], b[i], path + "[" + std::to_string(i) + "]");
        return {};
    } else if constexpr (FieldRecord<T>) {
        std::string found;
        T::Fields(a, [&](const char* name, const auto& field) {
            if (found.empty() && !(field == Twin(field, &a, &b)))
                found = FirstDifference(field, Twin(field, &a, &b), path + "." + name);
        });
        return found;
    } else {
        return a == b ? std::string() : path;
    }
}

// Every field of every table given a value of its own, some contact-database entries too: a
// codeplug as unlike a new one as it gets. The band stays, as a file of the radio's band.
void FillEveryField(Codeplug& cp) {
    const int16_t band = cp.SettingsData.Band;
    RecordFiller fill;
    Codeplug::Fields(cp, [&](const char*, auto& table) {
        using T = std::remove_cvref_t<decltype(table)>;
        if constexpr (std::is_same_v<T, ContactDatabase>) {
            for (int32_t i = 0; i < 20; ++i) fill(table[i * 997]);
        } else if constexpr (std::is_same_v<T, decltype(cp.LegacyArrayList)>) {
            for (LegacyArrayRecord& r : table) r = {2, {1, 2}};
        } else {
            fill(table);
        }
    });
    cp.SettingsData.Band = band;
}

// How a whole new codeplug reaches the document from a radio read or an import; `show` is the
// window's redraw.
enum class CodeplugChange { RadioRead, CsvImport, JsonImport };
// The switch only hands `show` into the radio read and the CSV import. For a JSON import the
// helper calls `show` itself and returns the note the import gave back. The other two ways always
// return an empty note.
QString AfterWholeCodeplugChange(CodeplugChange change, const std::function<void()>& show = {}) {
    // Every way works on the files' scratch codeplug, which first gets a copy of the working one,
    // so the three ways start from the same input.
    Codeplug& scratch = *FilesScratchSet();
    Document::CopyWorkingInto(scratch);
    switch (change) {
    case CodeplugChange::RadioRead:
        OpenDocument().RadioRead(scratch, true, NoMessagesExpected(), show);
        return {};
    case CodeplugChange::CsvImport:
        OpenDocument().CsvImported(scratch, true, show);
        return {};
    case CodeplugChange::JsonImport:
        break;
    }
    const QString note = OpenDocument().JsonImported(scratch);
    if (show) show();
    return note;
}

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts from a new document whose file image is set equal to the working
        // codeplug, so IsDataChanged starts false. The radio password is emptied so none carries
        // over from an earlier test.
        StartSessionTest();
        OpenDocument().New(NoMessagesExpected());
        FileImage() = Cur();
        RadioPassWord().clear();
    }
    // The band code goes back to 0, so a test that changed it leaves the next one on band 0.
    void TearDown() override { SetBandCode(0); }

    // A codeplug that was opened from "mine.rdt" and then edited.
    void OpenedAndEdited() {
        // Setting a name, running GetCurAllData and Reset, then renaming gives a document that has
        // a file name and is not new. Its working codeplug holds the edit "UNSAVED", which the
        // failure tests check survives.
        Cur().ChannelDadas[0].Name = "MINE";
        GetCurAllData(NoMessagesExpected());
        OpenDocument().Reset(folder_.file(QStringLiteral("mine.rdt")), false);
        Cur().ChannelDadas[0].Name = "UNSAVED";
    }

    TempAppFolder folder_;
    FakeMessages messages_;
};

class TransferSessionTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_TRUE(fake_.ok());
        // Port 1's name becomes the pty's device path, so the session's link opens the fake radio.
        Settings().ComPort = 1;
        ASSERT_TRUE(WriteComPortName(fake_.devicePath()));
        session_ = std::make_unique<TransferSession>(Cur(), messages_);
        SessionCallbacks cb;
        // The session learns which objects to move from this callback. A first element above zero
        // means the contact database is included, as the traces below read it.
        cb.ChooseObjects = [this](CommObjChoice& choice) { choice = objects_; };
        // Counting redraws lets a test tell a read that redrew once from a failed read that never
        // redrew.
        cb.ShowReadCodeplug = [this] { ++readRefreshes_; };
        session_->SetCallbacks(std::move(cb));
    }

    PtyFakeRadio fake_;
    std::unique_ptr<TransferSession> session_;
    // By default the first element is 0, so reads take the other data and leave the contact
    // database out.
    CommObjChoice objects_{0, 1};
    int readRefreshes_ = 0;
};

TEST_F(TransferSessionTest, ReadAfterWriteGivesANewDocumentThatCountsAsUnchanged) {
    MakeWritable(Cur());
    Cur().ChannelDadas[0].Name = "FROM RADIO";
    // The write stores "FROM RADIO" in the fake radio's memory. Text 2005 has to be among the
    // messages before the read side is looked at.
    session_->Write();
    ASSERT_TRUE(messages_.texts().contains(GetLangText(2005))) << messages_.texts().join('|').toStdString();

    // A new document, then an opened and edited file: the read has to replace a named, changed
    // document.
    OpenDocument().New(NoMessagesExpected());
    FileImage() = Cur();
    OpenedAndEdited();
    session_->Log().On = true;
    messages_.clear();
    session_->Read();
    EXPECT_EQ(messages_.texts().first(), GetLangText(99105));
    EXPECT_TRUE(messages_.texts().contains(GetLangText(2004))) << messages_.texts().join('|').toStdString();
    EXPECT_EQ(Cur().ChannelDadas[0].Name.Text(), QStringLiteral("FROM RADIO"));
    // After the read the document is the new one, "new.rdt", and counts as unchanged, whatever
    // file was open before.
    EXPECT_EQ(OpenDocument().Name(), QStringLiteral("new.rdt"));
    EXPECT_TRUE(OpenDocument().IsNew());
    EXPECT_FALSE(IsDataChanged());
    EXPECT_EQ(readRefreshes_, 1);
    // CommMode is back to 0 once the read has ended.
    EXPECT_EQ(session_->CommMode(), 0);

    // The log holds the run's steps in their order and the frames.
    const QStringList steps = {QStringLiteral("数字联系人：0"),  QStringLiteral("其他数据：1"),
                               QStringLiteral("初始化读取数据"), QStringLiteral("初始化读取数据完毕"),
                               QStringLiteral("初始化读取优化"), QStringLiteral("初始化读取优化完毕")};
    const CommLog& log = session_->Log();
    qsizetype next = 0;
    bool sawFrame = false;
    for (int64_t i = 0; i < log.LogCount(); ++i) {
        const QString line = log.Line(i);
        // `next` moves on only when a line starts with the next awaited step and a colon. So the
        // six steps have to come in this order, with any other lines between them, and `next`
        // equals steps.size() only when all were seen.
        if (next < steps.size() && line.startsWith(steps[next] + ":")) ++next;
        // Lines starting "PC Rx:" are logged frames; one is enough.
        sawFrame |= line.startsWith(QStringLiteral("PC Rx:"));
    }
    EXPECT_EQ(next, steps.size());
    EXPECT_TRUE(sawFrame);
    EXPECT_TRUE(QFile::exists(CommLogFilePath()));
}

TEST_F(TransferSessionTest, TheSameRadioReadsTheSameWhateverWasOpenBefore) {
    MakeWritable(Cur());
    // The radio is written once, from a new codeplug made writable; every read below takes that
    // content back.
    session_->Write();
    ASSERT_TRUE(messages_.texts().contains(GetLangText(2005))) << messages_.texts().join('|').toStdString();

    struct Case {
        const char* what;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"a new codeplug", [] { OpenDocument().New(NoMessagesExpected()); }},
        {"a codeplug with every field its own",
         [] {
             OpenDocument().New(NoMessagesExpected());
             FillEveryField(Cur());
             GetCurAllData(NoMessagesExpected());
         }},
    };
    // `first` holds the first case's read for the current object choice. It is reset per choice,
    // so the two choices are never compared with each other.
    std::unique_ptr<Codeplug> first;
    for (CommObjChoice objects : {CommObjChoice{1, 1}, CommObjChoice{0, 1}}) {
        objects_ = objects;
        first.reset();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (objects[0] > 0 ? ", with the database" : ", other data"));
            c.open();
            messages_.clear();
            session_->Read();
            ASSERT_TRUE(messages_.texts().contains(GetLangText(2004))) << messages_.texts().join('|').toStdString();
            if (!first) {
                first = Codeplug::Create();
                *first = Cur();
                continue;
            }
            if (objects[0] > 0) {
                EXPECT_EQ(FirstDifference(Cur(), *first, "set"), "");
            } else {
                // The database was not read: it stays as the file had it; everything else is the radio's.
                EXPECT_FALSE(std::as_const(Cur()).RX_Contacts == first->RX_Contacts);
                // Copying the first read's database over leaves only differences outside it for
                // FirstDifference to name.
                Cur().RX_Contacts = first->RX_Contacts;
                EXPECT_EQ(FirstDifference(Cur(), *first, "set"), "");
            }
        }
    }
}

TEST_F(TransferSessionTest, ReadThatCannotBeDecodedLeavesTheWorkingCodeplugAsItWas) {
    // A damaged alarm contact: its code is no digit text, and the decoders stop there, after the
    // channels, radio IDs and zones were decoded.
    {
        auto hold = fake_.lock();
        // The lock is held while the radio's memory is changed, because the pty thread feeds the
        // radio under the same mutex. Four 0xAB bytes go in at that offset.
        fake_.radio().Write(0x024C1440 + 35, QByteArray(4, '\xAB'));
    }
    OpenedAndEdited();
    const std::unique_ptr<Codeplug> before = Codeplug::Create();
    *before = Cur();
    // Both object choices have to fail alike. The working codeplug, the document's name, its new
    // and changed flags, the redraw count and CommMode all stay as they were, although channels,
    // radio IDs and zones had already been decoded.
    for (CommObjChoice objects : {CommObjChoice{0, 1}, CommObjChoice{1, 1}}) {
        SCOPED_TRACE(objects[0] > 0 ? "with the database" : "other data");
        objects_ = objects;
        messages_.clear();
        session_->Read();
        const QStringList shown = messages_.texts();
        ASSERT_GE(shown.size(), 2);
        // The last message is text 2006 and text 2004 never appears.
        EXPECT_EQ(shown.back(), GetLangText(2006));
        EXPECT_FALSE(shown.contains(GetLangText(2004)));
        EXPECT_EQ(FirstDifference(Cur(), *before, "set"), "");
        EXPECT_EQ(Cur().ChannelDadas[0].Name.Text(), QStringLiteral("UNSAVED"));
        EXPECT_EQ(OpenDocument().Name(), folder_.file(QStringLiteral("mine.rdt")));
        EXPECT_FALSE(OpenDocument().IsNew());
        EXPECT_TRUE(IsDataChanged());
        EXPECT_EQ(readRefreshes_, 0);
        EXPECT_EQ(session_->CommMode(), 0);
    }
}

TEST_F(TransferSessionTest, DecodersOfAReadWriteTheirStepsToTheLogsOfTheRun) {
    MakeWritable(Cur());
    // A password goes to the radio with the codeplug, so the day log can be checked for not
    // holding it.
    Cur().SettingsData.Option.Password_Char = "S3CR3T";
    session_->Write();
    ASSERT_TRUE(messages_.texts().contains(GetLangText(2005))) << messages_.texts().join('|').toStdString();
    {
        // A master code the option decoder cannot take: it fails after the channels were read.
        auto hold = fake_.lock();
        fake_.radio().Write(0x02582000, QByteArray::fromHex("123f00000105"));
    }
    OpenedAndEdited();
    session_->Log().On = true;
    messages_.clear();
    session_->Read();
    ASSERT_EQ(messages_.texts().back(), GetLangText(2006));

    QStringList steps;
    // The session log's lines are joined. The channel decoder's step "Init tempCHData" has to be
    // there, because the channels were decoded before the option decoder failed.
    for (int64_t i = 0; i < session_->Log().LogCount(); ++i) steps << session_->Log().Line(i);
    EXPECT_TRUE(steps.join('\n').contains(QStringLiteral("Init tempCHData"))) << "the channel decoder's steps";

    // Today's day log has to hold each error tag and the failing decoder's name,
    // "GetOptionFromCommData", but not the password written above.
    QFile dayLog(DayLogFilePath(QDate::currentDate()));
    ASSERT_TRUE(dayLog.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(dayLog.readAll());
    for (const char* tag : {"错误号:", "错误代码:", "错误描述:", "出错行号:"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(tag))) << tag;
    EXPECT_TRUE(lines.contains(QStringLiteral("GetOptionFromCommData")));
    EXPECT_FALSE(lines.contains(QStringLiteral("S3CR3T")));
}

// Each message with whether the port was open while it showed, and the progress window's closing,
// in the order they came; the answers are the script's.
class EventLog : public Reporter {
public:
    explicit EventLog(FakeMessages& answers) : answers_(answers) {}
    MsgResult Show(const MsgRequest& request) override {
        // The port counts as open while the CommHandle setting holds anything other than "0". The
        // tag is added to the text, so the expected event lists show when the port was open.
        const bool open = ReadSettingText(QStringLiteral("CommHandle")) != QStringLiteral("0");
        events << request.text + (open ? QStringLiteral(" [port open]") : QString());
        // The answer comes from the given script, so the session gets the test's choice.
        return answers_.Show(request);
    }
    QStringList events;

private:
    FakeMessages& answers_;
};

TEST_F(TransferSessionTest, ALinkThatGaveUpIsRetriedOrEndedByTheSessionsQuestion) {
    // The frames of a clean read of the contact database from an empty radio.
    objects_ = {1, 0};
    session_->Read();
    ASSERT_EQ(messages_.texts().back(), GetLangText(2004));
    std::vector<QByteArray> clean;
    {
        auto hold = fake_.lock();
        clean = fake_.radio().frames;
    }
    // The frames of this clean run are what the faulty runs below are held against.
    ASSERT_GE(clean.size(), 3u);

    // Text 2003 has to appear while the port is still open. The progress window then closes before
    // the final message.
    const QString asked = GetLangText(2003) + QStringLiteral(" [port open]");
    const QString closed = QStringLiteral("progress closed");
    struct Case {
        MsgResult answer;
        QStringList events;
    };
    const Case cases[] = {
        {MsgResult::Retry, {GetLangText(99105), asked, closed, GetLangText(2004)}},
        {MsgResult::Cancel, {GetLangText(99105), asked, closed, GetLangText(2006)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer == MsgResult::Retry ? "retry" : "cancel");
        // CommHandle is set to "0" before each run, so the "[port open]" tag belongs to this run
        // alone. It has to read "0" again at the end.
        ASSERT_TRUE(WriteSettingText(QStringLiteral("CommHandle"), QStringLiteral("0")));
        {
            auto hold = fake_.lock();
            fake_.radio().frames.clear();
            fake_.radio().faults.badChecksum = 3;   // the radio-information block, three times
        }
        FakeMessages answers;
        // The first message is answered Ok and the second, the question, with the case's answer.
        answers.answer(MsgResult::Ok);
        answers.answer(c.answer);
        EventLog log(answers);
        // A session of its own reports to the EventLog and logs the progress window's closing
        // through CloseProgress.
        TransferSession session(Cur(), log);
        SessionCallbacks cb;
        cb.ChooseObjects = [this](CommObjChoice& choice) { choice = objects_; };
        cb.CloseProgress = [&log, &closed] { log.events << closed; };
        session.SetCallbacks(std::move(cb));
        session.Read();

        EXPECT_EQ(log.events, c.events);
        EXPECT_EQ(ReadSettingText(QStringLiteral("CommHandle")), QStringLiteral("0"));
        EXPECT_EQ(session.CommMode(), 0);
        // The three transmissions of the spoilt block; after Retry the clean run from its link.
        std::vector<QByteArray> want(clean.begin(), clean.begin() + 2);
        want.insert(want.end(), 3, clean[2]);
        if (c.answer == MsgResult::Retry) want.insert(want.end(), clean.begin(), clean.end());
        auto hold = fake_.lock();
        EXPECT_EQ(fake_.radio().frames, want);
    }
}

TEST_F(TransferSessionTest, WriteOfOtherDataWithAnEmptyListIsRefusedBeforeThePortOpens) {
    struct Case {
        const char* name;
        std::function<void(Codeplug&)> empty;
        int text;
    };
    // Each case clears the Valid flag of the first record of one list. "None of the three" expects
    // text 12001 alone, so the radio-ID check is the one reported and no other text follows it.
    const Case cases[] = {
        {"no radio ID", [](Codeplug& c) { c.Persons[0].Valid = 0; }, 12001},
        {"no contact", [](Codeplug& c) { c.Contacts[0].Valid = 0; }, 12005},
        {"no zone", [](Codeplug& c) { c.Zones[0].Valid = 0; }, 12002},
        {"none of the three",
         [](Codeplug& c) {
             c.Persons[0].Valid = 0;
             c.Contacts[0].Valid = 0;
             c.Zones[0].Valid = 0;
         },
         12001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenDocument().New(NoMessagesExpected());
        MakeWritable(Cur());
        c.empty(Cur());
        messages_.clear();
        session_->Write();
        // Exactly two messages: 99106, then the case's text and 99125 joined by a space.
        EXPECT_EQ(messages_.texts(), (QStringList{GetLangText(99106), GetLangText(c.text) + " " + GetLangText(99125)}));
        // No frame reached the fake radio, so the refusal came before any transfer.
        EXPECT_EQ(fake_.FrameCount(), 0u);
        EXPECT_EQ(session_->CommMode(), 0);
    }
}

TEST_F(SessionTest, AfterAWholeChangeTheDocumentFollowsWhereTheCodeplugCameFrom) {
    struct Case {
        CodeplugChange change;
        QString name;   // the document's name afterwards ("" = unchanged)
        bool newFile;
        bool changed;        // the codeplug still differs from the file image
        int16_t zoneCount;   // members of the zone with a duplicate
    };
    // Only the radio read renames the document to "new.rdt", marks it new and leaves it unchanged;
    // both imports keep the name and leave it changed. Only the JSON import drops the duplicate
    // member, so the zone goes from 3 members to 2.
    const Case cases[] = {
        {CodeplugChange::RadioRead, QStringLiteral("new.rdt"), true, false, 3},
        {CodeplugChange::CsvImport, QString(), false, true, 3},
        {CodeplugChange::JsonImport, QString(), false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.change));
        // Band code and document are reset in each case, because the previous case replaced the
        // codeplug.
        SetBandCode(0);
        OpenDocument().New(NoMessagesExpected());
        OpenedAndEdited();
        const QString before = OpenDocument().Name();
        Cur().SettingsData.Band = 1;
        Zone& zone = Cur().Zones[0];
        zone.Valid = 1;
        zone.CH_Count = 3;
        // Members 0 and 1 both hold channel index 0: that is the duplicate.
        zone.CH_Index[0] = 0;
        zone.CH_Index[1] = 0;
        zone.CH_Index[2] = 1;
        int refreshes = 0;
        AfterWholeCodeplugChange(c.change, [&] { ++refreshes; });
        EXPECT_EQ(OpenDocument().Name(), c.name.isEmpty() ? before : c.name);
        EXPECT_EQ(OpenDocument().IsNew(), c.newFile);
        EXPECT_EQ(IsDataChanged(), c.changed);
        EXPECT_EQ(Cur().Zones[0].CH_Count, c.zoneCount);
        EXPECT_EQ(refreshes, 1);
    }
}

TEST_F(SessionTest, AJsonImportHandsBackWhatItsMembersLostForItsCallerToSay) {
    for (CodeplugChange change : {CodeplugChange::RadioRead, CodeplugChange::CsvImport, CodeplugChange::JsonImport}) {
        SCOPED_TRACE(static_cast<int>(change));
        OpenDocument().New(NoMessagesExpected());
        Zone& zone = Cur().Zones[0];
        zone.Valid = 1;
        zone.ZoneName = "Far";
        zone.CH_Count = 3;
        // The JSON import loses only 9000, so the zone keeps 4001 and 2, in that order, and its
        // count becomes 2.
        zone.CH_Index[0] = 4001;
        zone.CH_Index[1] = 9000;
        zone.CH_Index[2] = 2;
        const QString note = AfterWholeCodeplugChange(change);
        if (change != CodeplugChange::JsonImport) {
            EXPECT_TRUE(note.isEmpty());
            continue;
        }
        // The note is text 99340 filled with 1, a blank line, then text 99341 filled with 1 and
        // the zone name "Far", followed by ": 1".
        EXPECT_EQ(note, GetLangText(99340).arg(1) + QStringLiteral("\n\n") + GetLangText(99341).arg(1).arg("Far") +
                            QStringLiteral(": 1"));
        EXPECT_EQ(Cur().Zones[0].CH_Count, 2);
        EXPECT_EQ(Cur().Zones[0].CH_Index[0], 4001);
        EXPECT_EQ(Cur().Zones[0].CH_Index[1], 2);
    }
}

TEST_F(SessionTest, AnOpenedFileBecomesTheDocumentUnchanged) {
    const QString path = folder_.file(QStringLiteral("saved.rdt"));
    Cur().ChannelDadas[0].Name = "SAVED";
    // Save goes through the files' scratch codeplug. The new document that follows gives the Open
    // below something to replace.
    ASSERT_TRUE(OpenDocument().Save(path, *FilesScratchSet(), messages_));
    OpenDocument().New(NoMessagesExpected());
    ASSERT_EQ(OpenDocument().Name(), QStringLiteral("new.rdt"));

    ASSERT_TRUE(OpenDocument().Open(path, true, FilesScratchSet(), ProgramProgress(), NoMessagesExpected()));
    EXPECT_EQ(Cur().ChannelDadas[0].Name.Text(), QStringLiteral("SAVED"));
    EXPECT_EQ(OpenDocument().Name(), path);
    EXPECT_FALSE(OpenDocument().IsNew());
    EXPECT_FALSE(IsDataChanged());

    // A file that does not open leaves the document as it was.
    const QString missing = folder_.file(QStringLiteral("missing.rdt"));
    // The missing file reports to messages_, because a failed open may speak. The name and the
    // unchanged state stay those of the file opened before.
    EXPECT_FALSE(OpenDocument().Open(missing, true, FilesScratchSet(), ProgramProgress(), messages_));
    EXPECT_EQ(OpenDocument().Name(), path);
    EXPECT_FALSE(IsDataChanged());
}

}   // namespace
