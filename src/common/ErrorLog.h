#pragma once

#include <QString>

// The error log "Ошибки программы.txt" and the report that asks the user to send it.
// A guarded handler names each step in ErrorContext before it runs; on a failure it puts its own
// name in front and calls RecordError. The log records which step failed, once for a failure that
// repeats on every tick.

extern QString ErrorContext;
// True while a report is open, so that a tick failing meanwhile does not open a second one.
extern bool ReportShowing;

QString ErrorLogPath();

// Appends "context (dd.mm.yyyy hh:nn:ss)" and shows the report, unless the log's last line
// already holds the context.
void RecordError();

// "В программе произошло N ошибок..." with a button that shows the whole log.
void ShowErrorReport();

// The author's name in the dative case, for the report.
QString AuthorNameDative();
