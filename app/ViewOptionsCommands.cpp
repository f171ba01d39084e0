/*
 * Applies the word wrap, colour and editor font choices and opens the help files. An option
 * command marks its menu item, updates the editors or the workspace preferences, and writes the
 * choice to the Config section of the stored settings. Colour and font changes also render every
 * document again. The help functions share one file name, which showHelpItem sets just for the
 * length of its call.
 */
#include "app/ViewOptionsCommands.h"

#include "app/RerenderDocuments.h"
#include "app/frmEditor.h"
#include "core/RtfColor.h"
#include "core/StoredNumber.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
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

// Makes the listed items behave as a radio group by marking the one equal to on and clearing the
// others. Items the menu does not have are skipped.
void checkOnly(frmEditor& w, const QList<MenuKey>& items, const MenuKey& on)
{
    for (const MenuKey& i : items)
        if (QAction* a = w.menuItem(i)) {
            // An action has to be checkable before its mark can show, and buildMenus makes only
            // the items that start out checked checkable.
            a->setCheckable(true);
            a->setChecked(i == on);
        }
}

}  // namespace

void toggleWordWrap(frmEditor& w)
{
    QAction* a = w.menuItem(OptionsItem::WordWrap);
    if (!a)
        return;
    // The mark still shows the state before the click, because the menu handler undoes Qt's own
    // toggle before it runs a command. The new state is therefore the opposite of the mark.
    const bool on = !a->isChecked();
    a->setCheckable(true);
    a->setChecked(on);
    for (RichTextBox* e : w.allEditors())
        e->setRightMargin(on ? 0 : RichTextBox::kNoWrapMargin);
    saveConfig(QStringLiteral("wordwrap"), on ? QStringLiteral("True") : QStringLiteral("False"));
    RecordCaretAndLine();
}

QString& helpFileName()
{
    static QString name;
    return name;
}

void setColorMode(frmEditor& w, int item)
{
    // The item is cast straight to ColorMode below, so numbers outside None to Full must stop
    // here.
    if (item < OptionsColorItem::None || item > OptionsColorItem::Full)
        return;
    Workspace& ws = workspace();
    checkOnly(w, {OptionsColorItem::None, OptionsColorItem::Minimal, OptionsColorItem::Full},
              OptionsColorItem::Item(item));
    ws.preferences.colorMode = static_cast<ColorMode>(item);
    // Every document is rendered again on the next line, so no recolouring is left waiting.
    ws.documents.RecolorPending = false;
    RerenderAllDocuments(w);
    saveConfig(QStringLiteral("ColorInfo"), QString::number(item));
}

void setEditorFont(frmEditor& w, int item)
{
    Workspace& ws = workspace();
    const QList<MenuKey> fontItems{OptionsFontItem::UserFont, OptionsFontItem::SystemFont};
    if (item == OptionsFontItem::UserFont) {
        CommonDialog& dlg = w.CMDialog1();
        dlg.CancelError = true;
        dlg.Flags = 3;
        // An empty name or size means no font has been chosen, and the dialog then keeps the value
        // it already holds.
        if (!ws.preferences.EditorFontName.isEmpty())
            dlg.FontName = ws.preferences.EditorFontName;
        if (!ws.preferences.EditorFontSize.isEmpty())
            dlg.FontSize = editorFontPoints(ws.preferences.EditorFontSize);
        // Cancelling returns before the preferences, marks or stored settings have been touched.
        if (dlg.ShowFont() != DialogResult::Accepted)
            return;
        ws.preferences.EditorFontName = dlg.FontName;
        ws.preferences.EditorFontSize = QString::number(dlg.FontSize);
        checkOnly(w, fontItems, OptionsFontItem::UserFont);
        saveConfig(QStringLiteral("fntName"), ws.preferences.EditorFontName);
        saveConfig(QStringLiteral("fntSize"), ws.preferences.EditorFontSize);
        saveConfig(QStringLiteral("fntCheck"), QStringLiteral("True"));
    } else if (item == OptionsFontItem::SystemFont) {
        ws.preferences.EditorFontName = QStringLiteral("MS Sans Serif");
        ws.preferences.EditorFontSize = QStringLiteral("8");
        checkOnly(w, fontItems, OptionsFontItem::SystemFont);
        // Only the flag is stored; a user font saved earlier under fntName and fntSize stays in
        // the settings.
        saveConfig(QStringLiteral("fntCheck"), QStringLiteral("False"));
    } else {
        return;
    }
    // The size field is halved to get points, since RTF counts font sizes in half-points.
    for (RichTextBox* e : w.allEditors())
        e->setEditorFont(ws.preferences.EditorFontName, rtfSizeField(ws.preferences.EditorFontSize) / 2.0);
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
    // Of the four accepted commands, 2 passes the check but opens nothing; 3, 4 and 261 open the
    // file in the desktop's program for it.
    if (command != 2 && command != 3 && command != 4 && command != 261) {
        MsgBox(QStringLiteral("Invalid Help Command Value"), vbOKOnly, QString(), &w);
        return;
    }
    Q_UNUSED(topic);
    if (command != 2)
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void showHelpItem(frmEditor& w, int item)
{
    // By item, from HelpItem::HelpCenter.
    static const char* files[] = {nullptr, "Morrowdesk.hlp", "Quirnel.hlp", "Varnholt.hlp", "Css.hlp",
                                  "QuirnelTutorial.hlp"};
    // The item number is the index into files, so the HelpItem values and the array's order must
    // stay in step.
    if (item >= HelpItem::HelpCenter && item <= HelpItem::Tutorial) {
        helpFileName() = QCoreApplication::applicationDirPath() + u'/' + QString::fromLatin1(files[item]);
        ShowHelp(w, 3, QString());
        helpFileName().clear();
    }
}

}  // namespace quirnel
