// The player on MP3 files made here by an encoder from audio of known length.
#include "tools/recordings/media_module.h"
#include "tools/recordings/mp3_length.h"
#include "tools/recordings/recording_player.h"

#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QEventLoop>
#include <QTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Runs the event loop until the predicate holds or the safety limit passes; true when it held.
bool Until(const std::function<bool()>& done, int limitMs) {
    QEventLoop loop;
    QTimer poll;
    QTimer limit;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(10);
    limit.setSingleShot(true);
    limit.start(limitMs);
    if (!done()) loop.exec();
    return done();
}

// A mono 16-bit WAV file of a 440 Hz tone.
void WriteTone(const QString& path, int rate, int ms) {
    const int samples = rate * ms / 1000;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QDataStream s(&f);
    s.setByteOrder(QDataStream::LittleEndian);
    f.write("RIFF");
    s << quint32(36 + samples * 2);
    f.write("WAVEfmt ");
    s << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    f.write("data");
    s << quint32(samples * 2);
    for (int i = 0; i < samples; ++i) s << qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
}

// Sound comes from a module loaded at run time: one that is missing or exports no table would leave
// the program silent while everything else still works.
TEST(MediaModule, LoadsOnceAndMakesPlayers) {
    const MediaModule* media = Media();
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(Media(), media);
    std::unique_ptr<MediaFilePlayer> player(media->NewFilePlayer({}, {}));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->PositionMs(), 0);
    player->SetSource(QString());
}

TEST(RecordingPlayer, KnowsTheLengthAndReachesTheEnd) {
    const QString lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
    if (lame.isEmpty()) GTEST_SKIP() << "no MP3 encoder (test.sh installs lame)";
    QTemporaryDir tmp;
    const QString wav = tmp.filePath(QStringLiteral("tone.wav"));
    WriteTone(wav, 8000, 1500);
    struct Case {
        const char* name;
        QStringList args;
    } cases[] = {
        {"8 kHz mono CBR", {"--quiet", "-b", "32", "-m", "m"}},
        {"VBR with ID3v2", {"--quiet", "-V", "5", "-m", "m", "--id3v2-only", "--tt", "Recording"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString mp3 = tmp.filePath(QString::fromLatin1(c.name).replace(' ', '_') + QStringLiteral(".mp3"));
        ASSERT_EQ(QProcess::execute(lame, c.args + QStringList{wav, mp3}), 0);
        EXPECT_NEAR(double(Mp3LengthMs(mp3)), 1500.0, 100.0);
        RecordingPlayer player;
        int ended = 0;
        QObject::connect(&player, &RecordingPlayer::ended, [&] { ++ended; });
        ASSERT_TRUE(player.Open(mp3));
        EXPECT_NEAR(double(player.LengthMs()), 1500.0, 100.0);
        player.Play();
        EXPECT_EQ(player.PlayState(), RecordingPlayer::Playing);
        ASSERT_TRUE(Until([&] { return ended > 0; }, 20000));
        EXPECT_EQ(player.PlayState(), RecordingPlayer::Stopped);
    }
}

TEST(RecordingPlayer, AMissingFileFails) {
    RecordingPlayer player;
    EXPECT_FALSE(player.Open(QStringLiteral("/nonexistent/102030.mp3")));
    EXPECT_EQ(player.PlayState(), RecordingPlayer::Stopped);
}

}   // namespace

namespace {

TEST(Mp3Length, DamagedFilesHaveNoLengthAndNeverCrash) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("x.mp3"));
    const auto length = [&](const QByteArray& bytes) {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        f.close();
        return Mp3LengthMs(path);
    };
    EXPECT_EQ(length(QByteArray()), -1);
    EXPECT_EQ(length(QByteArray::fromHex("494433040000 7f7f7f7f")), -1);   // a tag that claims more than the file
    EXPECT_EQ(length(QByteArray::fromHex("fffb")), -1);
    // A lone header whose frame lies past the end.
    EXPECT_EQ(length(QByteArray::fromHex("fffb9064") + QByteArray(10, '\0')), -1);
    // Two whole 44.1 kHz 128 kbit/s frames: 2 x 1152 samples.
    QByteArray frame = QByteArray::fromHex("fffb9004") + QByteArray(417 - 4, '\0');
    EXPECT_EQ(length(frame + frame), 2 * 1152 * 1000 / 44100);
    QRandomGenerator random(7);
    for (int i = 0; i < 200; ++i) {
        QByteArray noise(int(random.bounded(1, 2000)), '\0');
        for (char& c : noise) c = char(random.bounded(256));
        if (i % 2) noise.prepend(frame.left(int(random.bounded(1, 417))));
        length(noise);
    }
}

}   // namespace
