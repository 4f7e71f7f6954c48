#pragma once

#include <QString>
#include <QStringList>

// "internet.ini", the file through which the program tells the maker's updater where things live:
// line 0 the updater's web folder, line 1 the updater's own (kept as found), line 2 this
// program's web folder, line 3 the program file line. The lines are kept in memory for the
// whole run and saved when asked.
class UpdaterExchange {
public:
    // The file in the program folder, or another one (tests).
    explicit UpdaterExchange(const QString& path = QString());

    QString path() const { return path_; }
    const QStringList& lines() const { return lines_; }
    QString line(int index) const;

    // Reads the file (missing or unreadable: no lines) and puts the updater's default web
    // folder into an empty line 0, in memory only.
    void load();

    // Sets the line when overwrite is set or the line is empty, adding empty lines up to it;
    // then saves the file when asked. A negative index does nothing at all.
    void putLine(int index, const QString& text, bool save, bool overwrite);

    // The program's own lines at every start: its web folder into an empty line 2, and the
    // program file line into line 3; the file is saved.
    void writeProgramLines(const QString& exeName, const QString& title);

    bool save() const;

private:
    QString path_;
    QStringList lines_;
};

// "<file name='%s' caption='%s' size='%s' data='%s'>" with the executable's file name, the
// title, and the released size and date fixed by the build.
QString ProgramFileLine(const QString& exeName, const QString& title);
