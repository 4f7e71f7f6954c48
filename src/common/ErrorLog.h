#pragma once

#include <QString>
#include <exception>
#include <utility>

// The error log "Ошибки программы.txt" and the report that asks the user to send it.
// A guarded handler runs each step that can fail through RunStep, which names the step; on a
// failure the handler puts its own name in front of the step's and calls RecordError. The log
// records which step failed, once for a failure that repeats on every tick.

QString ErrorLogPath();

// Appends "context (dd.mm.yyyy hh:nn:ss)" and shows the report, unless the log's last line
// already holds the context. While a report is open a second one is not shown.
void RecordError(const QString& context);

// Appends "text (dd.mm.yyyy hh:nn:ss)" to the log without a report: something the program put
// right by itself, which the log's reader should still learn of.
void NoteInErrorLog(const QString& text);

// A step of a guarded handler that failed, with the text that names it in the error log
// ("<1> MediaPlayer1 не может открыть файл: /music/a.mp3").
class FailedStep : public std::exception {
public:
    explicit FailedStep(QString step) : step_(std::move(step)) {}
    const QString& step() const { return step_; }
    const char* what() const noexcept override { return "failed step"; }

private:
    QString step_;
};

// Runs one step of a guarded handler: any failure inside leaves as a FailedStep named `step`,
// unless an inner step already named it.
template <typename Step> decltype(auto) RunStep(const QString& step, Step&& body)
{
    try {
        return std::forward<Step>(body)();
    } catch (const FailedStep&) {
        throw;
    } catch (...) {
        throw FailedStep(step);
    }
}

// The error log's text for the failure being handled, from inside a catch block: the handler's
// name followed by the failed step's text (only the name when no step was named).
QString FailureContext(const QString& handler);

// "В программе произошло N ошибок..." with a button that shows the whole log.
void ShowErrorReport();

// The author's name in the dative case, for the report.
QString AuthorNameDative();
