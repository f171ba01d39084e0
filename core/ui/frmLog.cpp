/*
 * Keeps track of one current log window, appends text at its end and writes its contents to a file
 * on request. A guarded pointer holds the window; loading creates it on demand, filled from the
 * search state's ReplaceLog, and showing loads it first if need be. The window deletes itself
 * after closing, so callers should fetch it through these functions rather than keep a pointer.
 */
#include "core/ui/frmLog.h"

#include "core/AdvancedFind.h"
#include "core/FindReplace.h"
#include "core/TextFile.h"
#include "core/ui/RememberedPlace.h"
#include "core/ui/ToolHost.h"
#include "core/ui/frmExtFind.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PlainTextBox.h"
#include "platform/ui/Screen.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace quirnel {

namespace {

QPointer<frmLog>& instance()
{
    // QPointer turns null by itself when the window is destroyed, for instance together with its
    // parent, so it never dangles.
    static QPointer<frmLog> w;
    return w;
}

}  // namespace

frmLog* logWindow()
{
    return instance().data();
}

frmLog& loadLogWindow(ToolHost& host)
{
    if (!instance())
        instance() = new frmLog(host);
    return *instance();
}

void showLogWindow(ToolHost& host)
{
    frmLog& w = loadLogWindow(host);
    w.show();
    w.raise();
}

void unloadLogWindow()
{
    if (frmLog* w = logWindow())
        w->close();
}

frmLog::frmLog(ToolHost& host)
    : QDialog(host.hostWindow(), Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                                     | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
    , host_(host)
{
    setObjectName(QStringLiteral("frmLog"));
    // Closing schedules the deletion, which is why the new in loadLogWindow has no matching
    // delete.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Quirnel Find & Replace Log"));

    txtLog = new PlainTextBox(this);
    txtLog->setObjectName(QStringLiteral("txtLog"));
    txtLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtLog->setMinimumSize(Screen::toPixels(7500), Screen::toPixels(4500));
    cmdCloseFR = new QPushButton(QStringLiteral("Close Advanced Find && Replace"), this);
    cmdClose = new QPushButton(QStringLiteral("Close Log"), this);
    cmdSave = new QPushButton(QStringLiteral("Save Log"), this);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(txtLog);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdCloseFR, cmdClose, cmdSave})
        buttons->addWidget(b);
    lay->addLayout(buttons);

    connect(cmdCloseFR, &QPushButton::clicked, this, &frmLog::cmdCloseFR_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmLog::cmdClose_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmLog::cmdSave_Click);

    // Load: the last log, the window centred on the screen.
    appendLog(searchState().ReplaceLog);
    // The size hint needs the finished layout, and the size is fixed before the move because the
    // centring uses rect.
    setFixedSize(sizeHint());
    move(Screen::availablePixels().center() - rect().center());
}

QString frmLog::logText() const
{
    return withEditorLineBreaks(txtLog->toPlainText());
}

void frmLog::appendLog(const QString& text)
{
    // A separate cursor makes the text land at the end even when the user has clicked or selected
    // elsewhere. Handing it to the box then drops that selection and moves the caret to the new
    // end.
    QTextCursor end(txtLog->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);  // a CR LF becomes one line break
    txtLog->setTextCursor(end);
    txtLog->ensureCursorVisible();
}

void frmLog::cmdCloseFR_Click()
{
    closeAdvancedFindAndLog();
}

void frmLog::cmdClose_Click()
{
    close();
}

void frmLog::cmdSave_Click()
{
    CommonDialog& dlg = host_.commonDialog();
    dlg.InitDir = QDir::homePath();
    // FileName carries the suggested name in and the picked path out, so it is read again only
    // after Accepted.
    dlg.FileName = QStringLiteral("Quirnel Log.txt");
    dlg.Filter = QStringLiteral("Log File (*.txt)|*.txt");
    if (dlg.ShowSave() != DialogResult::Accepted)
        return;
    const QString path = dlg.FileName;
    // The picker does not ask before replacing a file; that is asked here.
    if (QFileInfo::exists(path) && !askToReplace(*this, path, QStringLiteral("Save Log")))
        return;
    const QByteArray bytes = encodeForSave(logText().toUtf8(), TextEncoding::Utf8, LineEndStyle::Lf);
    const SaveResult saved = saveTextFile(path, bytes);
    // A failed save leaves the window and its text in place, so the user can try again.
    if (!saved.ok())
        MsgBoxOver(*this, saved.message, vbExclamation);
}

void frmLog::closeEvent(QCloseEvent* event)
{
    event->accept();
    // The deletion comes only after this handler, so the QPointer would still hold the closing
    // window. Clearing it now makes logWindow return null at once and lets a load in the meantime
    // create a new window.
    instance() = nullptr;  // unloaded: the next load shows ReplaceLog
    showOwnerAgain(host_.hostWindow());
}

}  // namespace quirnel
