#pragma once
// What previewing a document in a browser needs without a window: the temporary preview copy
// and the browser pane's address history.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quirnel {

// The temporary copy of a document shown in a browser. Each copy is a new file created
// exclusively in the given folder (never an existing file or a symbolic link), named after
// "QUIRNEL_TEMP" with a unique part and ".HTM". Only the exact path created last is ever
// deleted.
class PreviewCopy {
public:
    PreviewCopy() = default;
    ~PreviewCopy();
    PreviewCopy(const PreviewCopy&) = delete;
    PreviewCopy& operator=(const PreviewCopy&) = delete;

    // Deletes the previous copy, then writes bytes into a new one in folder. Returns its path,
    // or an empty text with error() saying why.
    QString write(const QString& folder, const QByteArray& bytes);
    // Deletes the copy made last, if it still exists; harmless when there is none.
    void remove();
    // The copy's path while it exists; empty otherwise.
    QString path() const { return path_; }
    QString error() const { return error_; }
    // Whether a browser location (a path or a file URL) is a preview copy.
    static bool isPreviewLocation(const QString& location);

private:
    QString path_;
    QString error_;
};

// The address list after the browser showed location: the location once, at the top; a preview
// copy is never listed. Returns whether the location was listed (false for a preview copy).
bool updateAddressHistory(QStringList& history, const QString& location);

}  // namespace quirnel
