// What waking once a second costs any Qt program like this one, for comparison in
// bench/idle_cost.sh: a widget on the screen, a media player with its audio output, and a timer
// that fires every second and does nothing else.
#include <QApplication>
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget widget;
    widget.resize(151, 55);
    widget.show();
    QAudioOutput output;
    QMediaPlayer player;
    player.setAudioOutput(&output);
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [] {});
    beat.start(1000);
    return QApplication::exec();
}
