#include "reminders/ReminderList.h"

#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/TaggedLine.h"

#include <cmath>

QStringList ReminderList;
QString ReminderFilePath;
int CurrentReminderIndex = 0;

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
    for (QString& line : list) {
        Reminder r = ReadReminder(line);
        if (TextToInt(r.fireTime) == 0)
            r.fireTime = NumberText(NextFiringMoment(r.setTime, r.weekdays, now));
        line = ReminderLine(r);
    }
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
