#include "platform/MediaPlayer.h"

#include "platform/AudioSinkClock.h"
#include "platform/CameraWatch.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace platform {
namespace {

class QtMediaPlayer : public MediaPlayer {
public:
    QtMediaPlayer()
    {
        turnOffCameraWatch();
        build();
    }

    void open(const QString& nativePath) override
    {
        // After a file it could not play, GStreamer's pipeline does not always come back: the next
        // file could stay silent at position 0. It gets a player of its own.
        if (broken_)
            build();
        reset();
        player_->setSource(QUrl::fromLocalFile(nativePath));
    }
    void play() override { player_->play(); }
    void pause() override { player_->pause(); }
    void stop() override
    {
        ended_ = false;
        player_->stop();
    }
    void setPosition(qint64 ms) override { player_->setPosition(ms); }
    void moveToEnd() override
    {
        // Stopping keeps the file loaded but silent; the melody counts as played to its end.
        ended_ = true;
        player_->stop();
    }
    void close() override
    {
        player_->stop();
        player_->setSource(QUrl());
        reset();
    }

    qint64 length() const override { return player_->duration(); }
    qint64 position() const override { return ended_ ? player_->duration() : player_->position(); }
    bool ended() const override { return ended_; }
    bool failed() const override { return failed_; }
    bool loaded() const override { return loaded_; }
    QString errorText() const override { return errorText_; }

private:
    void build()
    {
        player_.reset();
        output_ = std::make_unique<QAudioOutput>();
        player_ = std::make_unique<QMediaPlayer>();
        player_->setAudioOutput(output_.get());
        broken_ = false;
        QMediaPlayer* player = player_.get();
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player,
                         [this](QMediaPlayer::MediaStatus status) { onStatus(status); });
        QObject::connect(player, &QMediaPlayer::errorOccurred, player,
                         [this](QMediaPlayer::Error error, const QString& text) {
                             if (error != QMediaPlayer::NoError && !player_->source().isEmpty()) {
                                 failed_ = true;
                                 broken_ = true;
                                 errorText_ = text;
                             }
                         });
    }

    void reset()
    {
        ended_ = false;
        failed_ = false;
        loaded_ = false;
        errorText_.clear();
    }

    void onStatus(QMediaPlayer::MediaStatus status)
    {
        switch (status) {
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferingMedia:
        case QMediaPlayer::BufferedMedia:
            loaded_ = true;
            break;
        case QMediaPlayer::EndOfMedia:
            ended_ = true;
            break;
        case QMediaPlayer::InvalidMedia:
            failed_ = true;
            broken_ = true;
            if (errorText_.isEmpty())
                errorText_ = player_->errorString();
            break;
        default:
            break;
        }
    }

    // In place before the first pipeline is built, and for as long as any of them plays.
    AudioSinkClock sinkClock_;
    // The output outlives the player that points at it.
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
    // The player has met a file it could not play since it was built.
    bool broken_ = false;
    bool ended_ = false;
    bool failed_ = false;
    bool loaded_ = false;
    QString errorText_;
};

} // namespace

std::unique_ptr<MediaPlayer> createMediaPlayer() { return std::make_unique<QtMediaPlayer>(); }

} // namespace platform
