#include "reminders/ReminderList.h"

#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/TaggedLine.h"

#include <cmath>

namespace {
const QString Tag = QStringLiteral("Памятка");
const QString NameKey = QStringLiteral("имя");
const QString SetTimeKey = QStringLiteral("время_установки");
const QString WeekdaysKey = QStringLiteral("дни_недели");
const QString FireTimeKey = QStringLiteral("время_запуска");
} // namespace

Reminder ReadReminder(const QString& line)
{
    return {GetAttribute(line, Tag, NameKey), GetAttribute(line, Tag, SetTimeKey),
            GetAttribute(line, Tag, WeekdaysKey), GetAttribute(line, Tag, FireTimeKey)};
}

QString ReminderLine(const Reminder& r)
{
    return QStringLiteral("<Памятка имя=\"") + r.name + QStringLiteral("\" время_установки=\"") + r.setTime +
           QStringLiteral("\" дни_недели=\"") + r.weekdays + QStringLiteral("\" время_запуска=\"") +
           r.fireTime + QStringLiteral("\">");
}

TDateTime NextFiringMoment(const QString& setTime, const QString& weekdays, TDateTime now)
{
    const double today = std::trunc(now);
    for (int day = 0; day <= 7; ++day) {
        const TDateTime d = today + day;
        if (!weekdays.contains(WeekdayText(d, 1)))
            continue;
        TDateTime t = TextToReal(setTime);
        if (t < 1)
            t = d + (t - std::trunc(t));
        if (t > now)
            return t;
    }
    return 0;
}

void ArmReminders(QStringList& list, TDateTime now)
{
    // Reading a number may open a message with an event loop of its own, in which the 1.5 s
    // reload replaces the list: the work is done on a copy, never through references into it.
    QStringList armed = list;
    for (QString& line : armed) {
        Reminder r = ReadReminder(line);
        if (TextToInt(r.fireTime) == 0)
            r.fireTime = NumberText(NextFiringMoment(r.setTime, r.weekdays, now));
        line = ReminderLine(r);
    }
    list = armed;
}

void ArmAndSaveReminders(QStringList& list, const QString& path, TDateTime now)
{
    ArmReminders(list, now);
    SaveListWithCopy(list, path);
}

QString WeekdaysOfEditor(const QString& dateTimeField, const std::array<bool, 7>& checkedBoxes)
{
    const double x = TextToReal(DateTimeTextToNumberText(dateTimeField));
    if (x > 1)
        return WeekdayText(x, 1);
    QString text;
    for (int i = 0; i < 7; ++i)
        if (checkedBoxes[i])
            text += WeekdayNames(1, i + 1) + QStringLiteral(", ");
    text.chop(2);
    return text;
}

QString DateTimeFieldProblem(const QString& dateTimeField)
{
    QString datePart;
    QString timePart;
    SplitDateTimeText(dateTimeField, datePart, timePart);
    const bool dateOk = datePart.isEmpty() || IsDateText(datePart);
    const bool timeOk = timePart.isEmpty() || IsTimeText(timePart);
    if (dateOk && timeOk)
        return {};
    if (!dateOk && !timeOk)
        return QStringLiteral("Дата и время \"%1\" записаны неправильно!").arg(dateTimeField);
    if (!timeOk)
        return QStringLiteral("Время \"%1\" записано неправильно!").arg(timePart);
    return QStringLiteral("Дата \"%1\" записана неправильно!").arg(datePart);
}

ReminderList::ReminderList(QString path) : path_(std::move(path)) {}

void ReminderList::reload() { LoadList(lines_, path_); }

void ReminderList::armAndSave(TDateTime now) { ArmAndSaveReminders(lines_, path_, now); }

double ReminderList::firingMoment(int index)
{
    const QString line = lines_.at(index);
    if (moments_.size() <= index)
        moments_.resize(index + 1);
    if (moments_[index].first.isNull() || moments_[index].first != line) {
        const double moment = TextToReal(GetAttribute(line, Tag, FireTimeKey));
        // The message about an unreadable moment runs an event loop that may have replaced the
        // list: the moment is kept only for the line it was read from.
        if (index < moments_.size())
            moments_[index] = {line, moment};
        return moment;
    }
    return moments_[index].second;
}

int ReminderList::firstDue(TDateTime now)
{
    if (moments_.size() > lines_.size())
        moments_.resize(lines_.size());
    for (int i = 0; i < lines_.size(); ++i) {
        const double x = firingMoment(i);
        if (x > 0 && x < now && i < lines_.size())
            return i;
    }
    return -1;
}
