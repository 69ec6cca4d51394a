/*
 * Wraps a media-module file player that is made on the first Open: Open reads the MP3's length and
 * gives the player the file, while Play, Pause and Stop forward to it and keep state_. SetState
 * emits stateChanged only when the state really changes. Without a player the states still change
 * as usual, so the window behaves the same but nothing sounds.
 */
#include "tools/recordings/recording_player.h"

#include "tools/recordings/media_module.h"
#include "tools/recordings/mp3_length.h"
#include "tools/recordings/recordings_log.h"

RecordingPlayer::RecordingPlayer(QObject* parent) : QObject(parent) {}

RecordingPlayer::~RecordingPlayer() = default;

bool RecordingPlayer::Open(const QString& path) {
    // Stopping first lets the previous file go and leaves the player Stopped, so a failed Open
    // leaves nothing open.
    Stop();
    const int64_t length = Mp3LengthMs(path);
    if (length <= 0) {
        qCWarning(tzRecordings) << "no length for" << path << "(bad data)";
        return false;
    }
    // Media() is consulted only while no player exists; once made, the player is kept for every
    // later file.
    const MediaModule* media = player_ ? nullptr : Media();
    if (media) {
        const auto atEnd = [this] {
            // Only a file that is playing stops and reports its end; after a pause or stop no
            // ended is emitted.
            if (state_ == Playing) {
                SetState(Stopped);
                emit ended();
            }
        };
        const auto onError = [this](const QString& text) {
            qCWarning(tzRecordings) << "cannot play" << path_ << ":" << text << "(I/O)";
        };
        player_.reset(media->NewFilePlayer(atEnd, onError));
    }
    path_ = path;
    length_ = length;
    if (player_) player_->SetSource(path);
    return true;
}

void RecordingPlayer::Play() {
    // Play needs an open file; without one the state does not change.
    if (path_.isEmpty()) return;
    if (player_) player_->Play();
    SetState(Playing);
}

void RecordingPlayer::Pause() {
    // Pause acts only while playing.
    if (state_ != Playing) return;
    if (player_) player_->Pause();
    SetState(Paused);
}

void RecordingPlayer::Stop() {
    if (player_) {
        player_->Stop();
        player_->SetSource(QString());
    }
    path_.clear();
    length_ = 0;
    SetState(Stopped);
}

qint64 RecordingPlayer::PositionMs() const { return player_ ? player_->PositionMs() : 0; }

void RecordingPlayer::SetState(State s) {
    if (state_ == s) return;
    state_ = s;
    emit stateChanged(int(s));
}
