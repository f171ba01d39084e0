#pragma once
// The View, Options and Help menus' commands that are more than one call: word wrap, colour
// coding, the editor font and the help files.

#include <QString>

namespace quirnel {

class frmEditor;

// Word wrap on or off in every editor; the choice is stored.
void toggleWordWrap(frmEditor& w);
// Colour coding by a colour item (OptionsColorItem, in ColorMode order): every document again.
void setColorMode(frmEditor& w, int item);
// The editor font by a font item (OptionsFontItem): the font dialog, or the system font.
void setEditorFont(frmEditor& w, int item);
// Opens the help file of a help item (HelpItem::HelpCenter to HelpItem::Tutorial).
void showHelpItem(frmEditor& w, int item);

// Opens the help file named by helpFile with the given command (3: contents).
void ShowHelp(frmEditor& w, int command, const QString& topic);
QString& helpFileName();

}  // namespace quirnel
