// The media module: the players of media_module.h on Qt Multimedia. Loaded at run time only, it
// links nothing of the program's own libraries.
#include "tools/recordings/media_module.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include <memory>

namespace {

// Plays one file at a time through a QMediaPlayer that sends its sound to its own QAudioOutput;
// the two callbacks are moved into the signal lambdas.
class FilePlayer final : public MediaFilePlayer {
public:
    FilePlayer(std::function<void()> ended, std::function<void(const QString&)> failed) {
        player_.setAudioOutput(&output_);
        // The player is the connections' context object, so they are dropped with it. Only
        // EndOfMedia calls ended, and an empty callback is never called.
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_,
                         [ended = std::move(ended)](QMediaPlayer::MediaStatus s) {
                             if (s == QMediaPlayer::EndOfMedia && ended) ended();
                         });
        QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_,
                         [failed = std::move(failed)](QMediaPlayer::Error, const QString& text) {
                             if (failed) failed(text);
                         });
    }
    void SetSource(const QString& path) override {
        // An empty QUrl makes the player release the current file.
        player_.setSource(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
    }
    void Play() override { player_.play(); }
    void Pause() override { player_.pause(); }
    void Stop() override { player_.stop(); }
    qint64 PositionMs() const override { return player_.position(); }

private:
    // The output first: the player refers to it until the player is gone.
    QAudioOutput output_;
    QMediaPlayer player_;
};

// Holds the QAudioSink that pulls samples from the source; the destructor stops the sink before it
// is destroyed.
class SampleOutput final : public MediaSampleOutput {
public:
    SampleOutput(const QAudioDevice& device, const QAudioFormat& format) : sink(device, format) {}
    ~SampleOutput() override { sink.stop(); }
    QAudioSink sink;
};

// The caller takes ownership of the returned player.
MediaFilePlayer* NewFilePlayer(std::function<void()> ended, std::function<void(const QString&)> failed) {
    return new FilePlayer(std::move(ended), std::move(failed));
}

// why is written on every failure, so it must point to a QString. The source is read by the sink
// and is not owned by the output.
MediaSampleOutput* StartSampleOutput(QIODevice* source, int sampleRate, QString* why) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        *why = QStringLiteral("no sound output");
        return nullptr;
    }
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        *why = QStringLiteral("the sound output takes no 16-bit mono at %1 Hz").arg(sampleRate);
        return nullptr;
    }
    // The unique_ptr deletes, and so stops, an output whose start failed on the nullptr return;
    // release hands it to the caller only on success.
    auto output = std::make_unique<SampleOutput>(device, format);
    // Pull mode: the sink reads from source as it plays, so source must outlive the output.
    output->sink.start(source);
    if (output->sink.error() != QAudio::NoError) {
        *why = QStringLiteral("the sound output did not start, error %1").arg(int(output->sink.error()));
        return nullptr;
    }
    return output.release();
}

// Internal linkage and static storage: the pointer TzMediaModule returns stays valid while the
// module is loaded.
const MediaModule Table{NewFilePlayer, StartSampleOutput};

}   // namespace

// extern "C" keeps the name unmangled, so the loader finds it by the plain string "TzMediaModule".
extern "C" Q_DECL_EXPORT const MediaModule* TzMediaModule() { return &Table; }
