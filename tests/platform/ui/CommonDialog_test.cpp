#include "platform/ui/CommonDialog.h"
#include "support/FileDialogSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quirnel;
using namespace quirnel::test;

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
        answerNextFilePicker([&](QFileDialog& dlg, QLineEdit& box) {
            folder = dlg.directory().absolutePath();
            name = box.text();
            box.setText(c.typed);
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
