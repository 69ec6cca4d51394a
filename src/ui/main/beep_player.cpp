/*
 * Plays a tone melody without blocking. MelodyDevice renders the melody's 16-bit samples on demand
 * as a sequential read-only stream, and the media module's sample output pulls from it. A
 * single-shot timer, set to the melody's length plus a drain margin, ends the play. Stop tears
 * down in a fixed order, output before source, and Finish adds the finished signal on top of Stop.
 */
#include "ui/main/beep_player.h"

#include "model/tone_melody.h"
#include "tools/recordings/media_module.h"
#include "ui/main/ui_log.h"

#include <QIODevice>
#include <QTimer>

#include <algorithm>

// The melody's samples as a read-only stream for the sound output.
class MelodyDevice : public QIODevice {
public:
    MelodyDevice(std::vector<ToneTip> steps, int sampleRate) : melody_(std::move(steps), sampleRate) {}
    const ToneMelody& melody() const { return melody_; }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        // Counts the frames still to render as bytes, two per 16-bit sample, plus anything
        // buffered in the base device; e.g. 48000 frames left gives 96000 bytes.
        return (melody_.totalFrames() - played_) * qint64{sizeof(int16_t)} + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // Rounds down to whole samples, so an odd maxSize leaves its last byte unused.
        const size_t frames = static_cast<size_t>(maxSize / qint64{sizeof(int16_t)});
        std::vector<int16_t> buffer(frames);
        const size_t n = melody_.Render(buffer.data(), frames);
        played_ += static_cast<qint64>(n);
        std::copy_n(reinterpret_cast<const char*>(buffer.data()), n * sizeof(int16_t), data);
        return static_cast<qint64>(n * sizeof(int16_t));
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    ToneMelody melody_;
    qint64 played_ = 0;
};

namespace {
constexpr int kSampleRate = 48000;
// The output's own buffer may still sound when the last sample was handed over.
constexpr int kDrainMs = 300;
}   // namespace

BeepPlayer::BeepPlayer(QObject* parent) : QObject(parent) {
    end_ = new QTimer(this);
    end_->setSingleShot(true);
    connect(end_, &QTimer::timeout, this, [this] { Finish(); });
}

BeepPlayer::~BeepPlayer() { Stop(); }

bool BeepPlayer::Play_Beep_List(const std::vector<ToneTip>& steps) {
    if (playing_) return false;
    const MediaModule* media = Media();
    if (!media) {
        qCInfo(tzUi) << "tone preview: no sound output";
        return false;
    }
    source_ = std::make_unique<MelodyDevice>(steps, kSampleRate);
    source_->open(QIODevice::ReadOnly);
    QString why;
    sink_.reset(media->StartSampleOutput(source_.get(), kSampleRate, &why));
    if (!sink_) {
        qCInfo(tzUi).noquote() << "tone preview:" << why;
        Stop();
        return false;
    }
    playing_ = true;
    // Clamped to the int range because QTimer takes int milliseconds; e.g. a 1200 ms melody ends
    // the play after 1500 ms.
    end_->start(static_cast<int>(std::min<int64_t>(source_->melody().durationMs() + kDrainMs, INT32_MAX)));
    return true;
}

void BeepPlayer::Stop() {
    end_->stop();
    sink_.reset();   // stops the output before its source goes
    source_.reset();
    playing_ = false;
}

void BeepPlayer::Finish() {
    Stop();
    emit finished();
}
