#pragma once
// Sound output lives in a module of its own (media/), loaded the first time something plays. The
// media libraries bring a sound stack, codecs and the network libraries with them; linked into the
// program they would be loaded at every start for a tone preview or a recording that most runs
// never play.
//
// The module exports one function, TzMediaModule, that hands out the table below. Its objects speak
// Qt Core types only, so nothing outside the module includes a media header.
#include <QString>

#include <functional>

class QIODevice;

// An audio file being played.
class MediaFilePlayer {
public:
    virtual ~MediaFilePlayer() = default;
    // An empty path lets the file go.
    virtual void SetSource(const QString& path) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual qint64 PositionMs() const = 0;
};

// 16-bit mono samples pulled from a device by the sound output; deleting it stops the output.
class MediaSampleOutput {
public:
    virtual ~MediaSampleOutput() = default;
};

struct MediaModule {
    // `ended` runs when the file has played to its end, `failed` with the player's text on an error.
    MediaFilePlayer* (*NewFilePlayer)(std::function<void()> ended, std::function<void(const QString&)> failed);
    // Starts the default sound output on `source`; nullptr, with the reason in `why`, when there is
    // none or it does not take the format.
    MediaSampleOutput* (*StartSampleOutput)(QIODevice* source, int sampleRate, QString* why);
};

// The module's table, loaded on the first call; nullptr when the module cannot be loaded (the
// reason is logged once).
const MediaModule* Media();
