/*
 * Keeps a table from window names to the functions that open them, so a caller can open a tool
 * window by name alone, and adds helpers for showing such windows and picking pictures.
 */
#include "core/ui/ToolWindows.h"

#include "core/ui/ToolHost.h"
#include "platform/ui/CommonDialog.h"

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace quirnel {

namespace {

QHash<QString, ToolWindowOpener>& openers()
{
    // Created on first use, so registering works even during static initialisation.
    static QHash<QString, ToolWindowOpener> o;
    return o;
}

}  // namespace

void registerToolWindow(const QString& name, ToolWindowOpener open)
{
    // An empty opener removes the name; a second registration replaces the first.
    if (open)
        openers().insert(name, std::move(open));
    else
        openers().remove(name);
}

bool toolWindowRegistered(const QString& name)
{
    return openers().contains(name);
}

bool openToolWindow(const QString& name, ToolHost& host, const ToolOpenRequest& request)
{
    // A copy, so the opener stays valid if the table changes while it runs.
    const ToolWindowOpener open = openers().value(name);
    if (!open)
        return false;
    open(host, request);
    return true;
}

void showToolWindow(QDialog& window, bool modal)
{
    // The window deletes itself on closing, so it must be created with new. Modality has to be set
    // before show() to take effect.
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    window.show();
    window.raise();
    window.activateWindow();
}

QString pickPicture(ToolHost& host)
{
    CommonDialog& dlg = host.commonDialog();
    // The picker is shared, so its fields are set anew for each use.
    dlg.Flags = 0x80000;
    dlg.Filter = QStringLiteral("Background Images - (*.jpg & *.gif & *.png)|*.jpg;*.gif;*.png");
    dlg.InitDir = host.panelFolder();
    dlg.FileName.clear();
    return dlg.ShowOpen(FileSelection::One) == DialogResult::Accepted ? dlg.FileName : QString();
}

QIcon colourPickerPicture()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.fillRect(1, 1, 7, 7, Qt::red);
    p.fillRect(8, 1, 7, 7, Qt::green);
    p.fillRect(1, 8, 7, 7, Qt::blue);
    p.fillRect(8, 8, 7, 7, Qt::yellow);
    p.setPen(Qt::black);
    p.drawRect(1, 1, 14, 14);
    // Painting must end before the pixmap is handed on.
    p.end();
    return QIcon(pm);
}

}  // namespace quirnel
