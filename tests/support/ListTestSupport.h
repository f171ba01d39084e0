#pragma once
// Picking list rows with the mouse, as a user does.

#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace quirnel::test {

// The row showing exactly this text, scrolled into view; nullptr when there is none.
inline QListWidgetItem* listRow(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    if (items.isEmpty())
        return nullptr;
    list->scrollToItem(items.first());
    return items.first();
}

// Clicks the row showing this text.
inline void clickRow(QListWidget* list, const QString& text)
{
    QListWidgetItem* item = listRow(list, text);
    ASSERT_TRUE(item) << qPrintable(text);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Clicks the row showing this text, then double-clicks it.
inline void doubleClickRow(QListWidget* list, const QString& text)
{
    QListWidgetItem* item = listRow(list, text);
    ASSERT_TRUE(item) << qPrintable(text);
    const QPoint p = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, p);
}

}  // namespace quirnel::test
