#pragma once
// Points the program and writable folders at a fresh temporary folder for the fixture's lifetime;
// the language files of the project are copied into it.
#include <QString>
#include <QTemporaryDir>

class TempAppFolder {
public:
    explicit TempAppFolder(bool withResources = true);
    ~TempAppFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const;

private:
    QTemporaryDir dir_;
};
