#pragma once
// The advanced find and replace without its windows: which files a folder contributes, the
// paths a multi-file pick yields, the log text, and replacing in a file on disk so that
// everything outside the replaced text stays as it was. Widget-free.

#include "core/FilePanelRules.h"
#include "core/TextFile.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace quirnel {

// The web files of a folder, not looking into sub-folders and never listing a folder: names
// ending in .htm or .html, then .dhtml, .shtml, .txt, .asp and .css (any letter case), each
// group in name order, as full paths.
QStringList webFilesInFolder(const QString& folder);

// Appends each path that does not name a file already in the list (or added before it).
void addUniquePaths(QStringList& list, const QStringList& paths);

// Text typed into a multi-line box in the editor's form: every line break CR LF.
QString withEditorLineBreaks(QString text);

// The log --------------------------------------------------------------------------------------

// The date and time as the system's general date shows them: short date and time with seconds.
QString generalDate(const QDateTime& when, const QLocale& locale);

// The heading a log starts with: explanation, a line of asterisks, the time of the run.
QString logHeading(const QDateTime& when, const QLocale& locale);

// The log lines of one searched file with its count of replaced items.
QString logFileLine(const QString& path, qint64 replaced);

// The log lines of a file that could not be searched or written, with the reason.
QString logFailureLine(const QString& path, const QString& reason);

// What a file adds to the log: the heading first when the log is still empty, then its lines.
QString logEntry(const QString& log, const QString& fileLines, const QDateTime& when, const QLocale& locale);

// Replacing in files ---------------------------------------------------------------------------

// Replaces every occurrence (case exact) in a decoded file. Line breaks of the file outside the
// replaced text keep their original form, those of the replacement take the file's style.
qint64 replaceInDecodedText(DecodedText& decoded, const QString& find, const QString& replacement);

// The result of replacing in a file on disk.
struct FileReplacement {
    bool ok = true;
    qint64 replaced = 0;
    QString message;  // why the file was left as it was; empty when ok
};

// Reads the file, replaces every occurrence and writes it back in its own encoding and line
// ends. A file without occurrences is not rewritten. A file that cannot be read, cannot hold the
// replacement in its encoding, or cannot be written is left unchanged and reported.
FileReplacement replaceInFile(const QString& path, const QString& find, const QString& replacement);

}  // namespace quirnel
