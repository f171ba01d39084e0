/*
 * Offers three browser buttons in a modeless window and reports the one pressed through
 * browserChosen, without starting a browser or closing itself.
 */
#include "app/frmBrowse.h"

#include "platform/ui/Screen.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace quirnel {

frmBrowse::frmBrowse(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmBrowse"));
    setWindowTitle(QStringLiteral("Browser Selection"));
    setModal(false);
    auto* lay = new QVBoxLayout(this);
    // Addresses of the members, so the loop can fill them in.
    QPushButton** buttons[] = {&cmdBrowse1, &cmdBrowse2, &cmdBrowse3};
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = new QPushButton(QStringLiteral("Browser %1").arg(i + 1), this);
        b->setObjectName(QStringLiteral("cmdBrowse%1").arg(i + 1));
        // Stays disabled until setBrowserPaths supplies a path.
        b->setEnabled(false);
        lay->addWidget(b);
        // Capturing i by value gives each button its own number, 1 to 3.
        connect(b, &QPushButton::clicked, this, [this, i] { emit browserChosen(i + 1); });
        *buttons[i] = b;
    }
    cmdBrowse3->setDefault(true);
    // Without an owner the window system picks the place.
    if (owner)
        move(owner->geometry().topLeft() + QPoint(Screen::toPixels(1850), Screen::toPixels(350)));
}

void frmBrowse::setBrowserPaths(const std::array<QString, 3>& paths)
{
    QPushButton* buttons[] = {cmdBrowse1, cmdBrowse2, cmdBrowse3};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setToolTip(paths[i]);
        buttons[i]->setEnabled(!paths[i].isEmpty());
    }
}

}  // namespace quirnel
