#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace platform {

// The media player behind a reminder's melody: one file at a time, positions and lengths in whole
// milliseconds. Opening and playing go on in the background; a file that cannot be played shows
// as failed() a moment later, never as an exception.
class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;

    // Loads the file (a native path) and forgets any earlier one.
    virtual void open(const QString& nativePath) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Stops and goes back to the start; the file stays loaded.
    virtual void stop() = 0;
    virtual void setPosition(qint64 ms) = 0;
    // Ends the melody at once, whatever the format: MIDI cannot seek, so this does not rely on one.
    virtual void moveToEnd() = 0;
    // Unloads the file.
    virtual void close() = 0;

    // The length, 0 while not known yet: an MP3's arrives a moment after it starts.
    virtual qint64 length() const = 0;
    // The position; the length once the melody has ended.
    virtual qint64 position() const = 0;
    // True once the melody has played to its end or was moved there.
    virtual bool ended() const = 0;
    // True when the file could not be opened or played; loaded() tells which.
    virtual bool failed() const = 0;
    // True once the file's data has been read: a failure after it is one of playing.
    virtual bool loaded() const = 0;
    virtual QString errorText() const = 0;
};

// The real player: QMediaPlayer with an audio output (GStreamer on Linux). The first one a process
// builds loads the sound system, which takes a moment (and much longer on an account where
// GStreamer has never run, while it reads all its plugins); later ones take a few milliseconds.
std::unique_ptr<MediaPlayer> createMediaPlayer();

} // namespace platform
