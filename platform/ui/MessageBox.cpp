#include "platform/ui/MessageBox.h"

#include "platform/ProgramName.h"
#include "platform/ui/ModalWindow.h"
#include "platform/ui/frmMsgBox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <optional>

namespace quirnel {

namespace {
std::unique_ptr<Prompter>& current()
{
    static std::unique_ptr<Prompter> p = std::make_unique<QtPrompter>();
    return p;
}

bool isSplash(const QWidget* w)
{
    return w && w->objectName() == QLatin1String("frmSplash");
}

// A box shown while the splash is up must never end up under it.
void hideSplash()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (isSplash(w) && w->isVisible())
            w->hide();
}

// The window a box belongs to: the one given, else the active window, but never the splash,
// which deletes itself after its time and would take the box with it.
QWidget* boxOwner(QWidget* owner)
{
    if (owner)
        return owner;
    QWidget* active = QApplication::activeWindow();
    return isSplash(active) ? nullptr : active;
}

// Runs a box made on the heap and reads its answer; nullopt when its owner went while it was
// open, taking the box with it.
template <typename Box, typename Answer>
std::optional<int> runBox(Box* box, Answer answer)
{
    const QPointer<Box> guard(box);
    box->exec();
    if (!guard)
        return std::nullopt;
    const int result = answer(*box);
    delete box;
    return result;
}

struct ButtonSpec { QMessageBox::StandardButton button; int result; };

QList<ButtonSpec> buttonsFor(int style)
{
    switch (style & 7) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default: return {{QMessageBox::Ok, vbOK}};
    }
}
}  // namespace

int QtPrompter::show(QWidget* owner, const QString& text, int style, const QString& title)
{
    hideSplash();
    auto* box = new QMessageBox(boxOwner(owner));
    box->setWindowTitle(title);
    // Text from outside (a server's reply, a file name) is never read as markup or a link.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setOpenExternalLinks(false);
    switch (style & 0x70) {
    case vbCritical: box->setIcon(QMessageBox::Critical); break;
    case vbQuestion: box->setIcon(QMessageBox::Question); break;
    case vbExclamation: box->setIcon(QMessageBox::Warning); break;
    case vbInformation: box->setIcon(QMessageBox::Information); break;
    default: break;
    }
    const auto specs = buttonsFor(style);
    QMessageBox::StandardButtons buttons;
    for (const auto& s : specs)
        buttons |= s.button;
    box->setStandardButtons(buttons);
    const int defIndex = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    if (defIndex < specs.size())
        box->setDefaultButton(specs[defIndex].button);
    const std::optional<int> clicked =
        runBox(box, [](QMessageBox& b) { return int(b.standardButton(b.clickedButton())); });
    for (const auto& s : specs)
        if (clicked && s.button == *clicked)
            return s.result;
    // Closed with Esc or the title bar: Cancel where there is one, else the only answer.
    for (const auto& s : specs)
        if (s.result == vbCancel || s.result == vbNo)
            return s.result;
    return specs.first().result;
}

int ScriptedPrompter::show(QWidget*, const QString& text, int style, const QString& title)
{
    shown.append({text, style, title});
    if (during)
        during();
    if (!answers.isEmpty())
        return answers.takeFirst();
    return buttonsFor(style).first().result;
}

int ScriptedPrompter::askSaveAll(QWidget*, const QString& path)
{
    shown.append({saveAllText(path), -1, QStringLiteral("frmMsgBox")});
    if (during)
        during();
    if (!answers.isEmpty())
        return answers.takeFirst();
    return vbCancel;
}

int QtPrompter::askSaveAll(QWidget* owner, const QString& path)
{
    hideSplash();
    return runBox(new frmMsgBox(path, boxOwner(owner)), [](frmMsgBox& b) { return b.answer(); })
        .value_or(vbCancel);
}

Prompter& prompter()
{
    return *current();
}

void setPrompter(std::unique_ptr<Prompter> p)
{
    current() = std::move(p);
}

int MsgBox(const QString& text, int style, const QString& title, QWidget* owner)
{
    const ActiveWindowKept keys;
    return prompter().show(owner, text, style, title.isEmpty() ? applicationTitle() : title);
}

int MsgBoxOver(QWidget& owner, const QString& text, int style, const QString& title)
{
    return MsgBox(text, style, title, &owner);
}

int askToSaveAll(QWidget* owner, const QString& path)
{
    const ActiveWindowKept keys;
    return prompter().askSaveAll(owner, path);
}

bool askToReplace(QWidget& owner, const QString& path, const QString& title)
{
    return MsgBoxOver(owner, path + QStringLiteral(" already exists.\r\nDo you want to replace it?"),
                      vbExclamation | vbYesNo | vbDefaultButton2, title)
        == vbYes;
}

}  // namespace quirnel
