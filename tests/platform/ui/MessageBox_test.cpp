#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quirnel;

namespace {

struct Seen {
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    bool opensLinks = true;
};

// Shows a real box, looks at the label that carries `expected` while it is up, and closes it.
Seen showAndLook(const std::function<void()>& show, const QString& expected)
{
    Seen seen;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->text().contains(expected))
                continue;
            seen = {label->text(), label->textFormat(), label->openExternalLinks()};
        }
        static_cast<QDialog*>(box)->reject();
    });
    show();
    return seen;
}

}  // namespace

// Text from a server or a file name is shown as it stands: no markup drawn, no link to click.
TEST(MessageBox, RealBoxesShowPlainTextAndOpenNoLinks)
{
    const QString link = QStringLiteral("530 <a href=\"http://example.invalid/\">Click here to sign in again</a>");
    const QString font = QStringLiteral("<font color=red size=6>ALL YOUR FILES WERE DELETED - click Yes");
    QtPrompter real;
    struct Case {
        const char* name;
        std::function<void()> show;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"server reply with a link", [&] { real.show(nullptr, link, vbExclamation, "Quirnel FTP Warning!"); }, link},
        {"file name with markup", [&] { real.show(nullptr, font, vbYesNo | vbDefaultButton2, "Delete"); }, font},
        {"save question naming a path", [&] { real.askSaveAll(nullptr, "/tmp/" + font + ".htm"); }, font},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen seen = showAndLook(c.show, c.expected);
        EXPECT_TRUE(seen.text.contains(c.expected)) << seen.text.toStdString();
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_FALSE(seen.opensLinks);
    }
}

// A window that deletes itself while a box is open: the splash, active while a box without an
// owner is shown, stays clear of the box, which is answered as usual; a box's own owner takes
// the box with it, and the box answers as if closed.
TEST(MessageBox, BoxesOutliveOrGoWithAWindowThatDeletesItself)
{
    QtPrompter real;
    const auto message = [&](QWidget* owner) { return real.show(owner, "Can't open file", vbYesNo, "Quirnel"); };
    const auto saveAll = [&](QWidget* owner) { return real.askSaveAll(owner, "/tmp/page.htm"); };
    struct Case {
        const char* name;
        bool ownsTheBox;
        std::function<int(QWidget*)> show;
        const char* button;  // the answer clicked while the box is still up
        int expected;
    };
    const std::vector<Case> cases = {
        {"message box, active splash", false, message, "Yes", vbYes},
        {"save question, active splash", false, saveAll, "No to All", answerNoToAll},
        {"message box, its owner", true, message, "Yes", vbNo},
        {"save question, its owner", true, saveAll, "No to All", vbCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* window = new QWidget(nullptr, Qt::SplashScreen);
        window->setObjectName(c.ownsTheBox ? "owner" : "frmSplash");
        window->setAttribute(Qt::WA_DeleteOnClose);
        const QPointer<QWidget> alive(window);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }));

        QTimer::singleShot(20, window, &QWidget::close);
        bool clicked = false;
        QObject thisCase;  // the answer below is never given after this case
        QTimer::singleShot(200, &thisCase, [&] {
            if (QWidget* box = QApplication::activeModalWidget())
                for (QPushButton* b : box->findChildren<QPushButton*>())
                    if (b->text().remove(u'&') == QLatin1String(c.button)) {
                        clicked = true;
                        b->click();
                    }
        });
        EXPECT_EQ(c.show(c.ownsTheBox ? window : nullptr), c.expected);
        EXPECT_EQ(clicked, !c.ownsTheBox);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull());
    }
}
