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

// A box without an owner is shown while the splash is the active window; the splash deletes
// itself before the box is answered. The box stays and its answer arrives.
TEST(MessageBox, BoxOutlivesASplashThatDeletesItself)
{
    QtPrompter real;
    struct Case {
        const char* name;
        std::function<int()> show;
        const char* button;  // the answer clicked
        int expected;
    };
    const std::vector<Case> cases = {
        {"message box", [&] { return real.show(nullptr, "Can't open file", vbYesNo, "Quirnel"); }, "Yes", vbYes},
        {"save question", [&] { return real.askSaveAll(nullptr, "/tmp/page.htm"); }, "No to All", answerNoToAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* splash = new QWidget(nullptr, Qt::SplashScreen);
        splash->setObjectName("frmSplash");
        splash->setAttribute(Qt::WA_DeleteOnClose);
        const QPointer<QWidget> alive(splash);
        splash->show();
        splash->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == splash; }));

        QTimer::singleShot(20, splash, &QWidget::close);
        QString answeredBox;
        QTimer::singleShot(200, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            for (QPushButton* b : box->findChildren<QPushButton*>())
                if (b->text().remove(u'&') == QLatin1String(c.button)) {
                    answeredBox = box->metaObject()->className();
                    b->click();
                }
        });
        EXPECT_EQ(c.show(), c.expected);
        EXPECT_FALSE(answeredBox.isEmpty());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull());
    }
}
