#pragma once
// Pasting into a text box (multi-line, one-line or an editable list) the ways a user does (Ctrl+V,
// Shift+Insert, the context menu's Paste), with the clipboard in each state it can be in. On X11 a
// clipboard whose owner has quit hands over data without any format; the offscreen platform is put
// in the same state by handing it such data.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace quirnel::test {

enum class ClipboardState { NothingCopied, OwnerGone, HoldsText };
enum class PasteWay { CtrlV, ShiftInsert, ContextMenu };

inline const struct {
    const char* name;
    PasteWay way;
} kPasteWays[] = {
    {"Ctrl+V", PasteWay::CtrlV}, {"Shift+Insert", PasteWay::ShiftInsert}, {"context menu", PasteWay::ContextMenu}};

inline const QString kPastedText = QStringLiteral("one\ntwo");

inline void setClipboard(ClipboardState state)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (state) {
    case ClipboardState::NothingCopied:
        clipboard->clear();
        break;
    case ClipboardState::OwnerGone:
        clipboard->setMimeData(new QMimeData);
        break;
    case ClipboardState::HoldsText:
        clipboard->setText(kPastedText);
        break;
    }
}

// Gives the box the keyboard focus in its active window, as a click into it does.
inline bool focusBox(QWidget* box)
{
    box->window()->activateWindow();
    box->setFocus(Qt::MouseFocusReason);
    return QTest::qWaitFor([box] { return QApplication::focusWidget() == box; }, 2000);
}

// Where a right click on the box lands: a multi-line box's text area, an editable list's box.
inline QWidget* clickedPart(QWidget* box)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box))
        return area->viewport();
    if (auto* list = qobject_cast<QComboBox*>(box))
        return list->lineEdit();
    return box;
}

// Pastes into the focused box: the keys go to its window as typed keys do; the context menu is
// opened on the box and its Paste chosen when it is offered. Returns whether Paste was offered.
inline bool pasteInto(QWidget* box, PasteWay way)
{
    switch (way) {
    case PasteWay::CtrlV:
        QTest::keyClick(box->window()->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        return true;
    case PasteWay::ShiftInsert:
        QTest::keyClick(box->window()->windowHandle(), Qt::Key_Insert, Qt::ShiftModifier);
        return true;
    case PasteWay::ContextMenu: {
        QWidget* part = clickedPart(box);
        const QPoint at = part->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, part->mapToGlobal(at));
        QApplication::sendEvent(part, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        bool offered = false;
        for (QAction* a : menu->actions())
            if (a->text().section(u'\t', 0, 0).remove(u'&') == QLatin1String("Paste") && a->isEnabled()) {
                offered = true;
                a->trigger();
            }
        menu->close();
        return offered;
    }
    }
    return false;
}

// Pastes into the box every way with the clipboard in every state: only text is ever inserted,
// in place of the selection; a read-only box never changes.
inline void pasteEveryWay(QPlainTextEdit* box)
{
    const bool editable = !box->isReadOnly();
    const struct {
        const char* name;
        ClipboardState state;
    } states[] = {
        {"nothing ever copied", ClipboardState::NothingCopied},
        {"the clipboard's owner has quit", ClipboardState::OwnerGone},
        {"text copied", ClipboardState::HoldsText},
    };
    for (const auto& s : states)
        for (const auto& w : kPasteWays) {
            SCOPED_TRACE(std::string(s.name) + ", " + w.name);
            box->setPlainText(QStringLiteral("aXb"));
            QTextCursor c = box->textCursor();
            c.setPosition(1);
            c.setPosition(2, QTextCursor::KeepAnchor);
            box->setTextCursor(c);
            ASSERT_TRUE(focusBox(box)) << "the box takes the focus";
            setClipboard(s.state);
            const bool hasText = s.state == ClipboardState::HoldsText;
            const bool offered = pasteInto(box, w.way);
            if (w.way == PasteWay::ContextMenu)
                EXPECT_EQ(offered, hasText && editable) << "Paste is offered only when there is text to paste";
            EXPECT_EQ(box->toPlainText(), hasText && editable ? "a" + kPastedText + "b" : QStringLiteral("aXb"));
        }
    box->clear();
}

}  // namespace quirnel::test
