// What waking once a second costs any Qt program like this one, for comparison in
// bench/idle_cost.sh: a widget on the screen and a timer that fires every second and writes a
// small file in place, as a heartbeat must (open, write, close), next to the executable. Like the
// program while nothing plays, it holds no media player.
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget widget;
    widget.resize(151, 55);
    widget.show();
    const QByteArray path =
        QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/beat.tmp"));
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&path] {
        const QByteArray text = QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + "\r\n\r\n\r\n\r\n";
        const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (file < 0)
            return;
        if (::pwrite(file, text.constData(), static_cast<size_t>(text.size()), 0) < 0)
            std::perror("idle_floor");
        ::close(file);
    });
    beat.start(1000);
    return QApplication::exec();
}
