#include "app/BrowserPreview.h"
#include "app/ViewOptionsCommands.h"

#include "app/MainToolHost.h"
#include "app/MenuCommands.h"
#include "app/RerenderDocuments.h"
#include "app/frmAbout.h"
#include "app/frmUserDef.h"
#include "app/frmEditor.h"
#include "app/frmSettings.h"
#include "core/RtfColor.h"
#include "core/StoredNumber.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "core/ui/ToolWindows.h"
#include "elements/ui/ElementWindows.h"
#include "platform/SettingsStore.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace quirnel {

namespace {

void saveConfig(const QString& key, const QString& value)
{
    SettingsStore::SaveSetting(settingsApp(), QStringLiteral("Config"), key, value);
}

void checkOnly(frmEditor& w, const QString& array, QList<int> items, int on)
{
    for (int i : items)
        if (QAction* a = w.menuItem(array, i)) {
            a->setCheckable(true);
            a->setChecked(i == on);
        }
}

void setWordWrap(frmEditor& w)
{
    QAction* a = w.menuItem(QStringLiteral("mnuOptionsItem"), 4);
    if (!a)
        return;
    const bool on = !a->isChecked();
    a->setCheckable(true);
    a->setChecked(on);
    for (RichTextBox* e : w.allEditors())
        e->setRightMargin(on ? 0 : RichTextBox::kNoWrapMargin);
    saveConfig(QStringLiteral("wordwrap"), on ? QStringLiteral("True") : QStringLiteral("False"));
    RecordCaretAndLine();
}

}  // namespace

QString& helpFileName()
{
    static QString name;
    return name;
}

void mnuViewItem_Click(frmEditor& w, int index)
{
    switch (index) {
    case 4: w.toggleFilePanel(); break;
    case 7: w.ActivateNextDocument(); break;
    case 8: w.ActivatePreviousDocument(); break;
    case 10: openToolWindow(QStringLiteral("frmSpecChar"), mainToolHost(), {false}); break;
    case 11: showElementList(); break;
    case 13: w.preview()->ViewInExternalBrowser(); break;
    case 15: w.showView(0); break;
    case 16: w.showView(1); break;
    default: break;
    }
}

void mnuOptionsItem_Click(frmEditor& w, int index)
{
    if (index == 4)
        setWordWrap(w);
    else if (index == 9)
        showSettings(w);
    else if (index == 14)
        showUserDef(w);
}

void mnuOptionsColorItem_Click(frmEditor& w, int index)
{
    if (index < 0 || index > 2)
        return;
    Workspace& ws = workspace();
    checkOnly(w, QStringLiteral("mnuOptionsColorItem"), {0, 1, 2}, index);
    ws.colorMode = static_cast<ColorMode>(index);
    ws.RecolorPending = false;
    RerenderAllDocuments(w);
    saveConfig(QStringLiteral("ColorInfo"), QString::number(index));
}

void mnuOptionsFontItem_Click(frmEditor& w, int index)
{
    Workspace& ws = workspace();
    if (index == 1) {
        CommonDialog& dlg = w.CMDialog1();
        dlg.CancelError = true;
        dlg.Flags = 3;
        if (!ws.EditorFontName.isEmpty())
            dlg.FontName = ws.EditorFontName;
        if (!ws.EditorFontSize.isEmpty())
            dlg.FontSize = editorFontPoints(ws.EditorFontSize);
        if (dlg.ShowFont() != DialogResult::Accepted)
            return;
        ws.EditorFontName = dlg.FontName;
        ws.EditorFontSize = QString::number(dlg.FontSize);
        checkOnly(w, QStringLiteral("mnuOptionsFontItem"), {1, 2}, 1);
        saveConfig(QStringLiteral("fntName"), ws.EditorFontName);
        saveConfig(QStringLiteral("fntSize"), ws.EditorFontSize);
        saveConfig(QStringLiteral("fntCheck"), QStringLiteral("True"));
    } else if (index == 2) {
        ws.EditorFontName = QStringLiteral("MS Sans Serif");
        ws.EditorFontSize = QStringLiteral("8");
        checkOnly(w, QStringLiteral("mnuOptionsFontItem"), {1, 2}, 2);
        saveConfig(QStringLiteral("fntCheck"), QStringLiteral("False"));
    } else {
        return;
    }
    for (RichTextBox* e : w.allEditors())
        e->setEditorFont(ws.EditorFontName, rtfSizeField(ws.EditorFontSize) / 2.0);
    RerenderAllDocuments(w);
}

void ShowHelp(frmEditor& w, int command, const QString& topic)
{
    const QString file = helpFileName().trimmed();
    // Without a help file (none is installed with the program) there is nothing to show.
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        MsgBox(QStringLiteral("No Help File Available"), vbOKOnly, QString(), &w);
        return;
    }
    if (command != 2 && command != 3 && command != 4 && command != 261) {
        MsgBox(QStringLiteral("Invalid Help Command Value"), vbOKOnly, QString(), &w);
        return;
    }
    Q_UNUSED(topic);
    if (command != 2)
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void mnuHelpItem_Click_Help(frmEditor& w, int index)
{
    static const char* files[] = {nullptr, "Morrowdesk.hlp", "Quirnel.hlp", "Varnholt.hlp", "Css.hlp",
                                  "QuirnelTutorial.hlp"};
    if (index == 8) {
        showAbout(&w);
        return;
    }
    if (index >= 1 && index <= 5) {
        helpFileName() = QCoreApplication::applicationDirPath() + u'/' + QString::fromLatin1(files[index]);
        ShowHelp(w, 3, QString());
        helpFileName().clear();
    }
}

void installViewOptionsCommands()
{
    QList<int> view = {4, 7, 8, 10, 11, 13};
    registerMenuHandler(QStringLiteral("mnuViewItem"), mnuViewItem_Click, view << 15 << 16);
    registerMenuHandler(QStringLiteral("mnuOptionsItem"), mnuOptionsItem_Click, {4, 9, 14});
    registerMenuHandler(QStringLiteral("mnuOptionsColorItem"), mnuOptionsColorItem_Click, {0, 1, 2});
    registerMenuHandler(QStringLiteral("mnuOptionsFontItem"), mnuOptionsFontItem_Click, {1, 2});
    registerMenuHandler(QStringLiteral("mnuHelpItem"), mnuHelpItem_Click_Help, {1, 2, 3, 4, 5, 8});
}

}  // namespace quirnel
