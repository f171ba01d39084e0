/*
 * Builds the About dialog from fixed positions in twips, converted to pixels, and runs it modally.
 * The constructor creates the labels and the button as children of the dialog, which deletes them
 * with itself. The two link labels send their mouse events to eventFilter, which recolours them
 * and opens their address. The texts come from static functions that need no dialog.
 */
#include "app/frmAbout.h"

#include "core/ui/TwipsGeometry.h"
#include "platform/ui/Screen.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

namespace quirnel {

namespace {

// Works on a copy of the label's palette, so its other colours are kept. The constructor uses it
// for the starting colours and eventFilter for the pressed state.
void setColour(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

class ProductPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(20, 40, 100));
        p.setPen(QColor(249, 240, 161));
        QFont f(QStringLiteral("Arial"));
        // The letters scale with the picture: at 15 twips to the pixel the height of 1425 twips is
        // 95 pixels, which gives a font of 31.
        f.setPixelSize(height() / 3);
        f.setBold(true);
        p.setFont(f);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Quirnel"));
    }
};
}  // namespace

QString frmAbout::versionText()
{
    // Each arg call fills the lowest numbered marker still left, so major, minor and revision must
    // be passed in this order.
    return QStringLiteral("Version Number: %1.%2.%3")
        .arg(QUIRNEL_VERSION_MAJOR)
        .arg(QUIRNEL_VERSION_MINOR)
        .arg(QUIRNEL_VERSION_REVISION);
}

QString frmAbout::aboutText()
{
    return QStringLiteral("     This program written by Tarrowind...  Any comments or bug reports can be sent directly "
                          "to us at:\r\n\r\n\r\nWe can also be found online at:\r\n\r\n");
}

frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setFixedSize(px(4665), px(3975));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    QFont base(QStringLiteral("MS Sans Serif"));
    base.setPointSizeF(8.25);
    base.setBold(true);
    setFont(base);

    auto* picture = new ProductPicture(this);
    picture->setGeometry(px(645), px(120), px(3360), px(1425));

    lblVersion = new QLabel(versionText(), this);
    QFont vf(QStringLiteral("Arial"));
    vf.setPointSizeF(9.75);
    vf.setBold(true);
    lblVersion->setFont(vf);
    lblVersion->setAlignment(Qt::AlignCenter);
    setColour(lblVersion, QColor(255, 0, 0));
    // The box is widened by 400 twips on both sides and keeps its centre: 1200 + 2550 / 2 and 800
    // + 3350 / 2 are both 2475.
    lblVersion->setGeometry(px(1200) - px(400), px(1560), px(2550) + px(800), px(255));

    lblAbout = new QLabel(aboutText(), this);
    lblAbout->setWordWrap(true);
    lblAbout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setColour(lblAbout, Qt::white);
    // The blank lines in this text leave room for the two links, which are placed over it. They
    // are created later and so lie on top; changing the text or font moves the gaps.
    lblAbout->setGeometry(px(165), px(1860), px(4335), px(1455));

    QFont lf(QStringLiteral("Arial"));
    lf.setPointSizeF(9.75);
    lf.setUnderline(true);
    Label1 = new QLabel(QStringLiteral(QUIRNEL_SUPPORT_ADDRESS), this);
    Label2 = new QLabel(QStringLiteral(QUIRNEL_WEB_ADDRESS), this);
    // Both labels must exist before the filter is installed, because eventFilter compares against
    // both pointers.
    for (QLabel* l : {Label1, Label2}) {
        l->setFont(lf);
        setColour(l, QColor(255, 0, 0));
        l->setCursor(Qt::PointingHandCursor);
        // Shrinks the label to its text, so only the text reacts to the mouse, and gives the width
        // that the centring below needs.
        l->adjustSize();
        l->installEventFilter(this);
    }
    Label1->move((width() - Label1->width()) / 2, px(2385));
    Label2->move((width() - Label2->width()) / 2, px(3060));

    cmdAbout = new QPushButton(QStringLiteral("Back to Quirnel"), this);
    QFont bf(QStringLiteral("MS Sans Serif"));
    bf.setPointSizeF(8.25);
    cmdAbout->setFont(bf);
    cmdAbout->setGeometry(px(1590), px(3525), px(1502), px(410));
    cmdAbout->setDefault(true);  // Enter; Esc rejects the dialog
    connect(cmdAbout, &QPushButton::clicked, this, &QDialog::accept);

    // Centred on the screen.
    const QRect screen = Screen::availablePixels();
    // The left and top of the available area are added because it need not start at 0. With an
    // area 1920 wide from 0 and a dialog of 311 pixels, the left edge is at 804.
    move(screen.left() + (screen.width() - width()) / 2, screen.top() + (screen.height() - height()) / 2);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && (label == Label1 || label == Label2)) {
        if (event->type() == QEvent::MouseButtonPress) {
            setColour(label, QColor(255, 255, 0));
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            setColour(label, QColor(255, 0, 0));
            // Qt sends the release to the label that was pressed even when the pointer has left
            // it, so dragging off before letting go cancels the click.
            if (label->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                const QUrl url = label == Label1 ? QUrl(QStringLiteral("mailto:") + label->text()) : QUrl(label->text());
                QDesktopServices::openUrl(url);
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void showAbout(QWidget* owner)
{
    // The dialog lives on the stack, and exec returns only once it has been closed.
    frmAbout about(owner);
    about.exec();
}

}  // namespace quirnel
