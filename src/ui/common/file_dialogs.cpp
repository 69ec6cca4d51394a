/*
 * Routes every open and save dialog through one replaceable FileDialogs object. CurrentFileDialogs
 * returns the one installed with SetFileDialogs, or else a static QFileDialog-based one. The free
 * helpers turn the program's "text|pattern" filters into QFileDialog's form and choose the folder
 * a dialog starts in.
 */
#include "ui/common/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

namespace {

class QtFileDialogs : public FileDialogs {
public:
    QString GetOpenFileName(QWidget* owner, const QString& folder, const QString& filter) override {
        return QFileDialog::getOpenFileName(owner, QString(), folder, QtFileFilter(filter));
    }
    QString GetSaveFileName(QWidget* owner, const QString& path, const QString& filter) override {
        QFileDialog dialog(owner, QString(), QString(), QtFileFilter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The dialog adds the extension itself, so that its overwrite question names the file written:
        // that of the filter's first pattern ("*.dat"), else the data file's.
        static const QRegularExpression firstPattern(QStringLiteral(R"(\|\*\.(\w+))"));
        // For "Data Files (*.rdt)|*.rdt" the match gives "rdt"; a filter whose first pattern is
        // "*.*" has no word after the dot, gives "", and falls back to "rdt".
        const QString suffix = firstPattern.match(filter).captured(1);
        dialog.setDefaultSuffix(suffix.isEmpty() ? QStringLiteral("rdt") : suffix);
        dialog.setDirectory(QFileInfo(path).absolutePath());
        dialog.selectFile(QFileInfo(path).fileName());
        if (dialog.exec() != QDialog::Accepted) return {};
        // value(0) gives an empty string when nothing was selected, which callers take as a
        // cancel.
        return dialog.selectedFiles().value(0);
    }
};

QtFileDialogs& DefaultDialogs() {
    static QtFileDialogs dialogs;
    return dialogs;
}

FileDialogs* g_dialogs = nullptr;

QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the platform reports no documents location.
    return documents.isEmpty() ? QDir::homePath() : documents;
}

}   // namespace

FileDialogs* SetFileDialogs(FileDialogs* dialogs) {
    FileDialogs* previous = g_dialogs;
    g_dialogs = dialogs;
    return previous;
}

FileDialogs& CurrentFileDialogs() { return g_dialogs ? *g_dialogs : DefaultDialogs(); }

QString QtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList texts;
    // Only the even-index parts are texts, e.g. "A (*.a)|*.a|B (*.b)|*.b" gives "A (*.a);;B
    // (*.b)".
    for (qsizetype i = 0; i < parts.size(); i += 2) texts << parts[i];
    return texts.join(QStringLiteral(";;"));
}

QString FileDialogFolder(const QString& currentFile, bool newFile) {
    const QFileInfo current(currentFile);
    // A relative path also counts as having no folder, so the dialog never starts in the working
    // directory.
    if (newFile || !current.isAbsolute()) return DocumentsFolder();
    return current.absolutePath();
}
