#pragma once
// Pieces the quick dialogs share: how they open over their host and how editor text shows in
// their boxes.

#include <QString>

class QDialog;
class QIcon;

namespace quirnel {

struct ToolOpenRequest;

// Shows a dialog built over its host's window: deleted when it closes, modal unless the
// request asks otherwise. Returns at once; the dialog hands its result to the host itself.
void showQuickWindow(QDialog* dialog, const ToolOpenRequest& request);

// Editor text (CR LF line breaks) as a text box holds it (LF).
QString boxText(QString editorText);

// The small pictures of the dialogs' picker buttons.
enum class QuickIcon { File, Favourites, Image, Colour, Font };
QIcon quickIcon(QuickIcon which);

}  // namespace quirnel
