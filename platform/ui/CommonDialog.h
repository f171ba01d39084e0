#pragma once
// The shared file, colour, font and printer picker. Callers set the properties they need, show
// the dialog and read the results; what one caller leaves stays for the next, except how many
// files an Open dialog picks, which every showing states. The pickers run through a backend that
// tests replace with a scripted one.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class QPrinter;

namespace quirnel {

enum class DialogResult { Accepted, Cancelled };

// How many files an Open dialog lets the user pick.
enum class FileSelection { One, Several };

// What one picker returns.
struct PickerAnswer {
    bool accepted = false;
    QStringList files;      // file pickers
    qint64 color = 0;       // colour picker, red in the low byte
    QString fontName;       // font picker
    double fontSize = 0;
    int copies = 1;         // printer picker
};

class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    enum Kind { Open, Save, Color, Font, Printer, Folder };
    struct Request {
        Kind kind;
        QString title, filter, initDir, fileName;
        bool multiSelect = false;
        bool executablesOnly = false;  // list folders and the files the user may run
        qint64 color = 0;
        QString fontName;
        double fontSize = 0;
        int copies = 1;
        QPrinter* printer = nullptr;
    };
    virtual PickerAnswer run(QWidget* owner, const Request& request) = 0;
};

class QtDialogBackend : public DialogBackend {
public:
    PickerAnswer run(QWidget* owner, const Request& request) override;
};

// Answers from a queue and records each request; a dry queue cancels.
class ScriptedDialogBackend : public DialogBackend {
public:
    QList<PickerAnswer> answers;
    QList<Request> requests;
    // Runs while a picker is up (what the window system may do meanwhile).
    std::function<void()> during;
    PickerAnswer run(QWidget* owner, const Request& request) override;
};

class CommonDialog {
public:
    explicit CommonDialog(QWidget* owner = nullptr);
    ~CommonDialog();

    // "description|patterns|description|patterns", patterns separated by ";".
    QString Filter;
    int FilterIndex = 1;
    QString FileName;
    QString FileTitle;
    QString InitDir;
    QString DialogTitle;
    long Flags = 0;
    bool CancelError = false;
    qint64 Color = 0;
    QString FontName;
    double FontSize = 0;
    int Copies = 1;
    bool PrinterDefault = true;
    // The next Open dialog lists only programs (files the user may run); reset by each showing.
    bool ExecutablesOnly = false;

    // Several files come back as the folder, NUL, and the names separated by NUL in FileName.
    DialogResult ShowOpen(FileSelection selection);
    DialogResult ShowSave();
    DialogResult ShowColor();
    DialogResult ShowFont();
    DialogResult ShowPrinter();

    QPrinter* printer();

    // The Qt form of a "description|patterns" filter.
    static QString toQtFilter(const QString& filter);

    // The folder picker: only file-system folders; empty when cancelled.
    static QString pickFolder(QWidget* owner, const QString& title);

    static void setBackend(std::unique_ptr<DialogBackend> backend);
    static DialogBackend& backend();

private:
    DialogResult runFilePicker(DialogBackend::Kind kind, FileSelection selection);
    QWidget* owner_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace quirnel
