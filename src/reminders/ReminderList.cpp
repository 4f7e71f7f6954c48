/*
 * Reads and writes reminder lines as tagged attribute lines, computes firing moments and keeps the
 * list file in step with memory. Free functions convert between a line and the Reminder fields,
 * find the next firing moment, and arm lines that lack one. ReminderList holds lines_. reload()
 * first arms if asked and retries an unsaved write, then reuses the last read when the file stamp
 * is unchanged, or reads the file anew. due() caches each line's moment and the earliest of them,
 * so frequent checks read no line until something is due. Notices report save failures and
 * unreadable files, and they clear on the next success.
 */
#include "reminders/ReminderList.h"

#include "common/Dialogs.h"
#include "common/ErrorLog.h"
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/TaggedLine.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace {
const QString Tag = QStringLiteral("Памятка");

QString ProblemText(ListFileProblem problem)
{
    switch (problem) {
    case ListFileProblem::Busy:
        return QStringLiteral("он занят другой программой");
    case ListFileProblem::NoPermission:
        return QStringLiteral("нет права на его чтение");
    case ListFileProblem::NotAFile:
        return QStringLiteral("под этим именем находится не файл (папка или устройство)");
    default:
        return QStringLiteral("ошибка чтения");
    }
}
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
    // Only the four fields are written, so any other attribute the line held is dropped when it is
    // rebuilt.
    return QStringLiteral("<Памятка имя=\"") + r.name + QStringLiteral("\" время_установки=\"") + r.setTime +
           QStringLiteral("\" дни_недели=\"") + r.weekdays + QStringLiteral("\" время_запуска=\"") +
           r.fireTime + QStringLiteral("\">");
}

TDateTime NextFiringMoment(const QString& setTime, const QString& weekdays, TDateTime now)
{
    // The integer part of a moment is the day and the fraction is the time. For now = 100.75 and a
    // set time of 0.5, day 100 gives 100.5, which is not after now, so day 101 gives 101.5 if its
    // weekday is listed.
    const double today = std::trunc(now);
    // Eight days, 0 to 7, so that today's weekday whose time has already passed is found again
    // next week.
    for (int day = 0; day <= 7; ++day) {
        const TDateTime d = today + day;
        if (!weekdays.contains(WeekdayText(d, 1)))
            continue;
        TDateTime t = TextToRealQuiet(setTime);
        // A full date-time (1 or more) is returned unchanged on the first listed weekday it comes
        // after now; 0 means no moment was found.
        if (t < 1)
            t = d + (t - std::trunc(t));
        if (t > now)
            return t;
    }
    return 0;
}

bool IsReminderLine(const QString& line) { return FindTag(QStringLiteral("памятка"), line) > 0; }

void ArmReminders(QStringList& list, TDateTime now)
{
    // Nothing here may hold references into the list across an event loop of a message, in which
    // the 1.5 s reload replaces the list: the work is done on a copy, and numbers are read
    // without messages (an unreadable moment is armed anew, an unreadable time reads as 0).
    QStringList armed = list;
    for (QString& line : armed) {
        // Lines without the reminder tag are copied back untouched.
        if (!IsReminderLine(line))
            continue;
        Reminder r = ReadReminder(line);
        if (TextToIntQuiet(r.fireTime) == 0)
            r.fireTime = NumberText(NextFiringMoment(r.setTime, r.weekdays, now));
        line = ReminderLine(r);
    }
    list = armed;
}

bool ArmAndSaveReminders(QStringList& list, const QString& path, TDateTime now)
{
    ArmReminders(list, now);
    return SaveListWithCopy(list, path);
}

// Straight quotes alternate between opening and closing curly ones, so a"b"c becomes a“b”c. A
// straight quote would otherwise end the name attribute that ReminderLine wraps in straight
// quotes.
QString NameWithoutStraightQuotes(const QString& name)
{
    QString result = name;
    bool opening = true;
    for (QChar& ch : result)
        if (ch == u'"') {
            ch = opening ? QChar(0x201C) : QChar(0x201D);
            opening = !opening;
        }
    return result;
}

QString WeekdaysOfEditor(const QString& dateTimeField, const std::array<bool, 7>& checkedBoxes)
{
    const double x = TextToReal(DateTimeTextToNumberText(dateTimeField));
    // A date in the field overrides the boxes: the weekdays become that date's weekday alone.
    if (x > 1)
        return WeekdayText(x, 1);
    QString text;
    for (int i = 0; i < 7; ++i)
        if (checkedBoxes[i])
            text += WeekdayNames(1, i + 1) + QStringLiteral(", ");
    // Boxes 1 and 3 give "name1, name3"; the chop removes the trailing ", ", and with no box
    // checked the result is empty.
    text.chop(2);
    return text;
}

QString DateTimeFieldProblem(const QString& dateTimeField)
{
    QString datePart;
    QString timePart;
    SplitDateTimeText(dateTimeField, datePart, timePart);
    // An empty part counts as correct, so a field with only a date or only a time passes.
    const bool dateOk = datePart.isEmpty() || IsDateText(datePart);
    const bool timeOk = timePart.isEmpty() || IsTimeText(timePart);
    if (dateOk && timeOk)
        return {};
    // When both parts are wrong, one message names the whole field.
    if (!dateOk && !timeOk)
        return QStringLiteral("Дата и время \"%1\" записаны неправильно!").arg(dateTimeField);
    if (!timeOk)
        return QStringLiteral("Время \"%1\" записано неправильно!").arg(timePart);
    return QStringLiteral("Дата \"%1\" записана неправильно!").arg(datePart);
}

ReminderList::ReminderList(QString path) : path_(std::move(path)) {}

// Reloads the list, keeping unsaved changes in memory ahead of the file.
void ReminderList::reload()
{
    // A pending arm is carried out before the file is read, so its result is saved and not lost.
    armIfAsked(Now());
    if (unsaved_) {
        noteSave(SaveListWithCopy(lines_, path_));
        // While the write still fails, the file is not read, since its older content would replace
        // the unsaved changes in memory.
        if (unsaved_)
            return;
    }
    const platform::FileStamp stamp = platform::fileStamp(path_);
    // The last read is reused only when cached reads are on, it was trusted and the stamp matches.
    // A stamp marked recent is never trusted, so such a file is read again on the next reload.
    if (cachedReads_ && loadedTrusted_ && stamp.sameAs(loadedStamp_)) {
        lines_ = loaded_;
        return;
    }
    // The stamp is taken before the read: a file replaced in between is read again next time.
    loadedTrusted_ = false;
    QStringList read;
    const ListLoadResult loaded = LoadListFile(read, path_);
    if (loaded.state != ListFileState::Unreadable) {
        // The encoding note is written only when an earlier list existed and the new read differs
        // from it.
        if (loaded.readAsUtf8 && !lines_.isEmpty() && read != lines_)
            NoteInErrorLog(QStringLiteral("Файл \"%1\" был в кодировке UTF-8: прочитан как UTF-8, "
                                          "сохраняется в Windows-1251")
                               .arg(QDir::toNativeSeparators(path_)));
        lines_ = read;
        unreadable_.clear();
        loaded_ = read;
        loadedStamp_ = stamp;
        loadedTrusted_ = !stamp.recent;
        return;
    }
    // An unreadable file leaves lines_ as it was and reports through unreadable_ until a read
    // succeeds.
    unreadable_.report(QStringLiteral("Файл \"%1\" не удается прочитать: %2.\r\nПамятки из него не будут "
                                      "напоминать, а изменения в списке не будут сохраняться, пока "
                                      "файл снова не станет доступен для чтения.")
                           .arg(QDir::toNativeSeparators(path_), ProblemText(loaded.problem)));
}

// Offers the backup copy only when the main file fails to load, and only when the file named path
// plus "~" loads with at least one line. A dialog answer of 1 replaces the list and writes it over
// the main file.
void ReminderList::offerBackupCopy()
{
    QStringList read;
    if (LoadList(read, path_))
        return;
    const QString backup = path_ + QLatin1Char('~');
    QStringList copy;
    if (!LoadList(copy, backup) || copy.isEmpty())
        return;
    const QString question =
        QStringLiteral("Файл \"%1\" %2, но есть его резервная копия \"%3\" (памяток в ней: %4).\r\n"
                       "Восстановить список памяток из резервной копии?")
            .arg(QDir::toNativeSeparators(path_),
                 QFile::exists(path_) ? QStringLiteral("не удается прочитать") : QStringLiteral("не найден"),
                 QDir::toNativeSeparators(backup))
            .arg(copy.size());
    if (YesNoDialog(QString(), question) != 1)
        return;
    lines_ = copy;
    noteSave(SaveList(lines_, path_));
}

void ReminderList::refuseEditing() const
{
    ShowMessageBox(QStringLiteral("Вермело: список памяток"),
                   QStringLiteral("Список памяток сейчас нельзя изменить: файл \"%1\" не удается "
                                  "прочитать, и запись заменила бы то, что в нем есть.")
                       .arg(QDir::toNativeSeparators(path_)));
}

void ReminderList::armIfAsked(TDateTime now)
{
    if (armAsked_)
        armAndSave(now);
}

void ReminderList::armAndSave(TDateTime now)
{
    // The flag is cleared first, so a failure below does not arm the list again on every reload.
    armAsked_ = false;
    // While the list is not editable it is armed in memory only, because writing would replace the
    // file's unreadable content.
    if (!editable()) {
        ArmReminders(lines_, now);
        return;
    }
    noteSave(ArmAndSaveReminders(lines_, path_, now));
}

void ReminderList::noteSave(bool saved)
{
    // unsaved_ makes reload() retry the write before reading the file again.
    unsaved_ = !saved;
    if (saved) {
        unwritable_.clear();
        return;
    }
    unwritable_.report(QStringLiteral("Не удалось сохранить список памяток в файл \"%1\" (нет места на "
                                      "диске или нет права записи).\r\nИзменения сохранены в памяти "
                                      "программы, и она будет пытаться записать их снова.")
                           .arg(QDir::toNativeSeparators(path_)));
}

double ReminderList::firingMoment(int index)
{
    // Precondition: index is within lines_.
    const QString line = lines_.at(index);
    if (moments_.size() <= index)
        moments_.resize(index + 1);
    // The cache is keyed on the line's text, so a moment is read again only when the line at that
    // position changes; a null text marks a slot never filled.
    if (moments_[index].first.isNull() || moments_[index].first != line) {
        // Read without a message box: a box opened here, twenty times a second, would keep every
        // other reminder from firing. An unreadable moment never fires, and is told once for its
        // line, naming the file and the reminder.
        const QString text = GetAttribute(line, Tag, FireTimeKey);
        bool ok = true;
        const double moment = TextToRealQuiet(text, &ok);
        moments_[index] = {line, moment};
        if (!ok)
            ProblemNotice(QStringLiteral("Вермело: список памяток"))
                .report(QStringLiteral("В файле \"%1\" у памятки \"%2\" время запуска \"%3\" не читается "
                                       "как число. Эта памятка не сработает, пока ее не изменить.")
                            .arg(QDir::toNativeSeparators(path_), ReadReminder(line).name,
                                 text.size() > 40 ? text.left(40) + QStringLiteral("…") : text));
        return moment;
    }
    return moments_[index].second;
}

void ReminderList::takeMoments()
{
    // An edit to lines_ detaches it from the copy kept here, so still shared data means no line
    // has changed since the last pass.
    if (lines_.isSharedWith(momentsTakenFrom_))
        return;
    // The cache is trimmed when the list shrank, so due() scans no moments of removed lines.
    if (moments_.size() > lines_.size())
        moments_.resize(lines_.size());
    earliest_ = 0;
    for (int i = 0; i < lines_.size(); ++i) {
        const double x = firingMoment(i);
        // earliest_ is the smallest positive moment; 0 means no reminder is armed.
        if (x > 0 && (earliest_ == 0 || x < earliest_))
            earliest_ = x;
    }
    momentsTakenFrom_ = lines_;
}

ReminderList::Due ReminderList::due(TDateTime now)
{
    takeMoments();
    Due found;
    found.earliest = earliest_;
    // Nothing is due before the earliest moment: a wake between moments reads no line.
    if (earliest_ == 0 || !(earliest_ < now))
        return found;
    // The comparison is strict, so a moment equal to now is not yet due. With earliest 100.5 and
    // now 100.6, the first position whose moment lies between 0 and now is returned.
    for (int i = 0; i < moments_.size(); ++i) {
        const double x = moments_[i].second;
        if (x > 0 && x < now) {
            found.first = i;
            break;
        }
    }
    return found;
}
