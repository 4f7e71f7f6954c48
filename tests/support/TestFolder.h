#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary program folder for one test: the program's files, and the per-user values it keeps
// elsewhere, go there and are removed after.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    QString path() const;                       // with its trailing "/"
    QString file(const QString& name) const;    // path() + name
    QByteArray read(const QString& name) const; // the file's bytes; empty when missing
    void write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};
