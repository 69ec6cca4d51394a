#pragma once
// Plays tone-tip melodies on the PC's sound output, for the preview buttons of the settings editor.
//
// Play starts the melody and returns at once; the sound output pulls the samples as it needs them
// and a timer ends the play when the melody's time is over, so nothing waits in a loop and the
// windows stay responsive. A Play while a melody plays is ignored. Without a sound output (no
// device, no audio service) Play logs why and returns false; nothing else happens.
#include "model/settings_records.h"

#include <QObject>

#include <memory>
#include <vector>

class MediaSampleOutput;
class QTimer;
class MelodyDevice;

class BeepPlayer : public QObject {
    Q_OBJECT
public:
    explicit BeepPlayer(QObject* parent = nullptr);
    ~BeepPlayer() override;

    // Starts the steps in list order; false when nothing was started (already playing, or no sound
    // output).
    bool Play_Beep_List(const std::vector<ToneTip>& steps);
    bool IsPlaying() const { return playing_; }
    void Stop();

signals:
    void finished();

private:
    void Finish();

    std::unique_ptr<MelodyDevice> source_;
    std::unique_ptr<MediaSampleOutput> sink_;
    QTimer* end_ = nullptr;
    bool playing_ = false;
};
