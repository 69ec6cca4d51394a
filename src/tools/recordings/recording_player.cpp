#include "tools/recordings/recording_player.h"

#include "tools/recordings/mp3_length.h"
#include "tools/recordings/recordings_log.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

RecordingPlayer::RecordingPlayer(QObject* parent)
    : QObject(parent), player_(std::make_unique<QMediaPlayer>()), output_(std::make_unique<QAudioOutput>()) {
    player_->setAudioOutput(output_.get());
    connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::EndOfMedia && state_ == Playing) {
            SetState(Stopped);
            emit ended();
        }
    });
    connect(player_.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
        qCWarning(tzRecordings) << "cannot play" << path_ << ":" << text << "(I/O)";
    });
}

RecordingPlayer::~RecordingPlayer() = default;

bool RecordingPlayer::Open(const QString& path) {
    Stop();
    const int64_t length = Mp3LengthMs(path);
    if (length <= 0) {
        qCWarning(tzRecordings) << "no length for" << path << "(bad data)";
        return false;
    }
    path_ = path;
    length_ = length;
    player_->setSource(QUrl::fromLocalFile(path));
    return true;
}

void RecordingPlayer::Play() {
    if (path_.isEmpty()) return;
    player_->play();
    SetState(Playing);
}

void RecordingPlayer::Pause() {
    if (state_ != Playing) return;
    player_->pause();
    SetState(Paused);
}

void RecordingPlayer::Stop() {
    player_->stop();
    player_->setSource(QUrl());
    path_.clear();
    length_ = 0;
    SetState(Stopped);
}

qint64 RecordingPlayer::PositionMs() const { return player_->position(); }

void RecordingPlayer::SetState(State s) {
    if (state_ == s) return;
    state_ = s;
    emit stateChanged(int(s));
}
