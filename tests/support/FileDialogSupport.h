#pragma once
// The real Qt file picker, answered as a user answers it.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace quirnel::test {

// Once the next real file picker is up, `look` sees it and its name box (and may change what is
// there); then Enter answers it, and a picker still up after that is cancelled.
inline void answerNextFilePicker(std::function<void(QFileDialog&, QLineEdit&)> look)
{
    QTimer::singleShot(0, [look = std::move(look)] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        look(*dlg, *name);
        QTest::keyClick(name, Qt::Key_Return);
        if (dlg->isVisible())
            dlg->reject();
    });
}

}  // namespace quirnel::test
