#include "platform/SystemSounds.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace platform {

void playMessageSound(MessageSound sound, QObject* owner)
{
    const QString file = messageSoundFile(sound);
    if (file.isEmpty())
        return;
    auto* player = new QMediaPlayer(owner);
    player->setObjectName(QStringLiteral("MediaPlayer1"));
    player->setAudioOutput(new QAudioOutput(player));
    // A sound that cannot be played is not worth a word: the message is what counts.
    QObject::connect(player, &QMediaPlayer::errorOccurred, player, [player] { player->setSource(QUrl()); });
    player->setSource(QUrl::fromLocalFile(file));
    player->play();
}

} // namespace platform
