#pragma once
// A tiny Hunspell dictionary for spelling tests, and a driver that answers the spelling dialog
// while its modal loop runs.

#include "platform/ui/SpellChecker.h"
#include "platform/ui/SpellDialog.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace quirnel::test {

// Main dictionary files in a temporary folder and a user dictionary folder beside them.
struct SpellDictionaryFixture {
    QTemporaryDir dir;
    QString aff = dir.filePath("tiny.aff");
    QString dic = dir.filePath("tiny.dic");
    QString userFolder = dir.filePath("user");

    SpellDictionaryFixture()
    {
        write(aff, "SET UTF-8\nTRY etaoinshrdlucmfwypvbgkqjxz'\n");
        write(dic, "10\nthe\ncat\nsat\non\nmat\na\ndog\nand\nran\nhello\n");
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    std::unique_ptr<SpellChecker> checker() const
    {
        auto c = std::make_unique<SpellChecker>();
        c->setMainDictionaryFiles(aff, dic);
        c->setUserDictionaryFolder(userFolder);
        return c;
    }
    QString userFile(SpellChecker::UserFile f) const
    {
        return userFolder + u'/' + SpellChecker::UserDictionaryFiles().at(f);
    }
};

// Answers each spelling dialog that opens with the next script; records the unknown words the
// dialogs showed. A script clicks the dialog's buttons until it closes.
class SpellDialogDriver {
public:
    using Script = std::function<void(SpellDialog&)>;

    explicit SpellDialogDriver(QList<Script> scripts) : scripts_(std::move(scripts))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    int dialogsAnswered() const { return answered_; }

    // A script that presses the given buttons in turn, noting the word shown before each press.
    static Script press(QStringList* seen, QList<std::function<QPushButton*(SpellDialog&)>> buttons,
                        QList<QString> changeTo = {})
    {
        return [seen, buttons, changeTo](SpellDialog& d) {
            for (qsizetype i = 0; i < buttons.size() && d.isVisible(); ++i) {
                if (seen)
                    seen->append(d.txtNotFound->text());
                if (i < changeTo.size() && !changeTo[i].isNull())
                    d.txtChangeTo->setText(changeTo[i]);
                buttons[i](d)->click();
            }
        };
    }

private:
    void poll()
    {
        auto* d = qobject_cast<SpellDialog*>(QApplication::activeModalWidget());
        if (!d || d->property("driven").toBool())
            return;
        d->setProperty("driven", true);
        ++answered_;
        if (!scripts_.isEmpty())
            scripts_.takeFirst()(*d);
        // A dialog left open (or one no script expected) would hang the test: close it.
        if (d->isVisible())
            d->cmdCancel->click();
    }

    QList<Script> scripts_;
    QTimer timer_;
    int answered_ = 0;
};

inline QPushButton* Ignore(SpellDialog& d) { return d.cmdIgnore; }
inline QPushButton* IgnoreAll(SpellDialog& d) { return d.cmdIgnoreAll; }
inline QPushButton* Change(SpellDialog& d) { return d.cmdChange; }
inline QPushButton* ChangeAll(SpellDialog& d) { return d.cmdChangeAll; }
inline QPushButton* Add(SpellDialog& d) { return d.cmdAdd; }
inline QPushButton* Cancel(SpellDialog& d) { return d.cmdCancel; }

}  // namespace quirnel::test
