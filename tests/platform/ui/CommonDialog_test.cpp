#include "platform/ui/CommonDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quirnel;

// The real file picker starts in a folder on disk, never in the process's current folder, with the
// proposed name whole, and a typed name comes back as a file in the folder shown: a leading ":" is
// part of a file name, not a Qt resource.
TEST(CommonDialog, FilePickerStartsInAFolderOnDiskAndAnswersNamesInTheFolderShown)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CommonDialog::setBackend(std::make_unique<QtDialogBackend>());
    struct Case {
        const char* what;
        QString initDir, fileName;  // as the caller sets them
        QString folder, name;       // what the picker shows
        QString typed;              // typed over the name before Save
    };
    const Case cases[] = {
        {"no start folder given", QString(), QString(), QDir::homePath(), QString(), "b.htm"},
        {"a name in the start folder", dir.path(), ":a.htm", dir.path(), ":a.htm", ":c.htm"},
        {"a full path", QDir::homePath(), dir.path() + "/:a.htm", dir.path(), ":a.htm", ":a.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString folder, name;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            folder = dlg->directory().absolutePath();
            auto* box = dlg->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(box, nullptr);
            name = box->text();
            box->setText(c.typed);
            QTest::keyClick(box, Qt::Key_Return);
            if (dlg->isVisible())
                dlg->reject();
        });
        CommonDialog picker;
        picker.InitDir = c.initDir;
        picker.FileName = c.fileName;
        EXPECT_EQ(picker.ShowSave(), DialogResult::Accepted);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(picker.FileName, QDir(c.folder).absolutePath() + u'/' + c.typed);
        EXPECT_EQ(picker.FileTitle, c.typed);
    }
}
