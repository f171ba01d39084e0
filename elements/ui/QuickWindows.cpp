/*
 * Holds the helpers the dialogs share: line-break conversion for text boxes, icons painted in
 * code, a radio button with a wrapping caption, and the hand-over of a rewritten document. The
 * radio button measures and paints its caption through the same rectangle and flags, so the two
 * must be changed together. The hand-over decides between replacing the text and merely moving the
 * caret.
 */
#include "elements/ui/QuickWindows.h"

#include "core/ui/ToolHost.h"
#include "core/ui/ToolWindows.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>
#include <algorithm>

namespace quirnel {

QString boxText(QString editorText)
{
    // The pair goes first: with single CRs replaced first, "a\r\nb" would become "a\n\nb" and gain
    // an empty line.
    editorText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    editorText.replace(u'\r', u'\n');
    return editorText;
}

QIcon quickIcon(QuickIcon which)
{
    // The colour picture comes ready-made, so this returns before a pixmap is painted; the Colour
    // case further down just completes the switch.
    if (which == QuickIcon::Colour)
        return colourPickerPicture();
    // The coordinates below are pixels in this 16 by 16 square; what is not painted stays
    // transparent.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    switch (which) {
    case QuickIcon::File:
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 10, 13);
        p.drawLine(5, 5, 11, 5);
        p.drawLine(5, 8, 11, 8);
        p.drawLine(5, 11, 9, 11);
        break;
    case QuickIcon::Folder:
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(1, 4, 13, 10);
        p.drawRect(1, 2, 5, 2);
        break;
    case QuickIcon::Favourites: {
        p.setBrush(QColor(255, 200, 0));
        const QPointF star[] = {{8, 1}, {10, 6}, {15, 6}, {11, 9}, {13, 15}, {8, 11}, {3, 15}, {5, 9}, {1, 6}, {6, 6}};
        p.drawPolygon(star, 10);
        break;
    }
    case QuickIcon::Image:
        p.setBrush(QColor(120, 190, 255));
        p.drawRect(1, 2, 13, 11);
        p.setBrush(QColor(40, 150, 40));
        p.drawEllipse(3, 7, 5, 5);
        p.setBrush(QColor(255, 220, 0));
        p.drawEllipse(9, 4, 3, 3);
        break;
    case QuickIcon::Colour:  // shared, above
        break;
    case QuickIcon::Font: {
        QFont f = p.font();
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("F"));
        break;
    }
    }
    return QIcon(pm);
}

QToolButton* pickerButton(QWidget* parent, const QString& key, const QString& tip, QuickIcon icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(key);
    b->setToolTip(tip);
    b->setIcon(quickIcon(icon));
    b->setAutoRaise(true);
    return b;
}

namespace {
// Shared by heightForWidth and paintEvent: if the flags differed, lines could break at other
// places than measured and the caption would be cut off.
constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
}  // namespace

// Asks the style where the caption goes, so the room for the indicator follows the platform's look
// instead of a fixed number.
QRect WrappingRadioButton::captionRect(int width, int height) const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.rect = QRect(0, 0, width, height);
    return style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, this);
}

int WrappingRadioButton::heightForWidth(int width) const
{
    const QRect caption = captionRect(width, QWIDGETSIZE_MAX);
    // The caption is wrapped at the width left beside the indicator, with practically unlimited
    // height, so the result is the height the text really needs.
    const QRect needed = fontMetrics().boundingRect(QRect(0, 0, caption.width(), QWIDGETSIZE_MAX), kCaptionFlags, text());
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this);
    // The indicator sets the lower limit. With an indicator of 13 pixels, a caption 10 high gives
    // 15 and one 45 high gives 47.
    return std::max(needed.height(), indicator) + 2;
}

void WrappingRadioButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QRect caption = captionRect(width(), height());
    opt.text.clear();  // the style draws the indicator, the caption is drawn wrapped below
    p.drawControl(QStyle::CE_RadioButton, opt);
    p.drawItemText(caption, kCaptionFlags, palette(), isEnabled(), text(), QPalette::WindowText);
}

void applyDocumentRewrite(ToolHost& host, const QString& before, const QString& after, qint64 caret)
{
    // Equal texts are not written back, so pressing OK without a change adds no Undo step.
    if (after != before) {
        host.ReplaceDocumentText(after, caret);
        return;
    }
    // The caret is moved first because recordCaret takes no position of its own.
    host.setCaret(caret);
    host.recordCaret();
}

}  // namespace quirnel
