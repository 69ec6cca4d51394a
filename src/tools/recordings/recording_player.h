#pragma once
// Plays a recording's MP3 file from the radio's drive: open (its length read from the file), play
// from where it stands, pause, stop (the file is let go). The end of the file stops it by itself.
#include <QObject>
#include <QString>

#include <memory>

class MediaFilePlayer;

class RecordingPlayer : public QObject {
    Q_OBJECT
public:
    enum State { Stopped = 0, Playing = 1, Paused = 2 };

    explicit RecordingPlayer(QObject* parent = nullptr);
    ~RecordingPlayer() override;

    // False (and nothing open) when the file is missing or has no length ("Get File Duration Error!").
    bool Open(const QString& path);
    void Play();
    void Pause();
    // Stops and lets the file go.
    void Stop();

    State PlayState() const { return state_; }
    qint64 LengthMs() const { return length_; }
    qint64 PositionMs() const;
    const QString& Path() const { return path_; }

signals:
    // The file played to its end; the player is stopped.
    void ended();
    void stateChanged(int state);

private:
    void SetState(State s);

    // Made on the first Open: the media module loads only when a recording is played. Stays null
    // when the module cannot be loaded (logged); the player then plays nothing.
    std::unique_ptr<MediaFilePlayer> player_;
    State state_ = Stopped;
    QString path_;
    qint64 length_ = 0;
};
