#pragma once
// Modal message boxes with the classic button and icon codes, behind a seam so tests can script
// the answers instead of blocking on a modal box.

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace quirnel {

enum MsgBoxStyle {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };
// Extra answers of the five-button save question.
enum SaveAllAnswer { answerYesToAll = 20, answerNoToAll = 21 };

class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows a modal box; returns one of MsgBoxResult.
    virtual int show(QWidget* owner, const QString& text, int style, const QString& title) = 0;
    // The five-button question of Close All: vbYes, answerYesToAll, vbNo, answerNoToAll, vbCancel.
    virtual int askSaveAll(QWidget* owner, const QString& path) = 0;
};

// Real boxes (QMessageBox).
class QtPrompter : public Prompter {
public:
    int show(QWidget* owner, const QString& text, int style, const QString& title) override;
    int askSaveAll(QWidget* owner, const QString& path) override;
};

// Records every box and answers from a queue (OK, or the box's first button, when it runs dry).
class ScriptedPrompter : public Prompter {
public:
    struct Shown { QString text; int style; QString title; };
    QList<int> answers;
    QList<Shown> shown;
    // Runs while a box is up (what the window system may do meanwhile).
    std::function<void()> during;
    int show(QWidget* owner, const QString& text, int style, const QString& title) override;
    // Recorded with the style -1 and the title "frmMsgBox"; a dry queue answers Cancel.
    int askSaveAll(QWidget* owner, const QString& path) override;
};

// The prompter in use; replace it in tests.
Prompter& prompter();
void setPrompter(std::unique_ptr<Prompter> p);

// Shows a message box; an empty title means the application title. Once it closes, the window
// that was active when it opened is the active one again, whichever window owns the box.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString(), QWidget* owner = nullptr);
// The same box owned by `owner`.
int MsgBoxOver(QWidget& owner, const QString& text, int style = vbOKOnly, const QString& title = QString());
// The five-button save question of Close All, as MsgBox shows its boxes.
int askToSaveAll(QWidget* owner, const QString& path);
// Asks, in a box owned by `owner`, whether the existing file at path may be replaced; No is the
// default. True on Yes.
bool askToReplace(QWidget& owner, const QString& path, const QString& title);

}  // namespace quirnel
