#include "app/ViewOptionsCommands.h"

#include "app/MenuCommands.h"
#include "app/frmAbout.h"
#include "app/frmEditor.h"
#include "core/Document.h"
#include "core/RtfColor.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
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

// Runs `render` on every document in index order, each made active first, keeping its changed
// mark, caret and first visible line; the document active before is active again afterwards.
void forEveryDocument(frmEditor& w, const std::function<void(RichTextBox&)>& render)
{
    Workspace& ws = workspace();
    const int keep = ws.ActiveDocIndex;
    for (int i : w.documentIndexes()) {
        w.picTabBox_Click(i);
        Document* d = w.document(i);
        RichTextBox* e = w.txtEdit(i);
        const bool changed = d->changed;
        RecordCaretAndLine();
        const qint64 caret = ws.view.SavedCaret;
        const qint64 first = ws.view.FirstVisibleLine;
        e->setRedraw(false);
        render(*e);
        ws.view.FirstVisibleLine = first;
        e->lineScroll(0, first - 1 - e->firstVisibleLine());
        e->setSelStart(caret);
        e->setRedraw(true);
        w.setChanged(i, changed);
        RecordCaretAndLine();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ws.ActiveDocIndex = keep;
    w.ActivateDocument();
}

// Every document shown again in the current mode and font; no undo step, the text is the same.
void rerenderAll(frmEditor& w)
{
    forEveryDocument(w, [](RichTextBox& e) {
        workspace().snippet.TextBuffer = e.Text();
        ColorDocument();
    });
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
    case 11: showElementList(); break;
    case 15: w.showView(0); break;
    case 16: w.showView(1); break;
    default: break;
    }
}

void mnuOptionsItem_Click(frmEditor& w, int index)
{
    if (index == 4)
        setWordWrap(w);
}

void mnuOptionsColorItem_Click(frmEditor& w, int index)
{
    if (index < 0 || index > 2)
        return;
    Workspace& ws = workspace();
    checkOnly(w, QStringLiteral("mnuOptionsColorItem"), {0, 1, 2}, index);
    ws.colorMode = static_cast<ColorMode>(index);
    ws.RecolorPending = false;
    rerenderAll(w);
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
            dlg.FontSize = ws.EditorFontSize.toDouble();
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
    rerenderAll(w);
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
    QList<int> view = {4, 7, 8, 11};
    registerMenuHandler(QStringLiteral("mnuViewItem"), mnuViewItem_Click, view << 15 << 16);
    registerMenuHandler(QStringLiteral("mnuOptionsItem"), mnuOptionsItem_Click, {4});
    registerMenuHandler(QStringLiteral("mnuOptionsColorItem"), mnuOptionsColorItem_Click, {0, 1, 2});
    registerMenuHandler(QStringLiteral("mnuOptionsFontItem"), mnuOptionsFontItem_Click, {1, 2});
    registerMenuHandler(QStringLiteral("mnuHelpItem"), mnuHelpItem_Click_Help, {1, 2, 3, 4, 5, 8});
}

}  // namespace quirnel
