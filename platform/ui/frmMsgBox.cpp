/*
 * Builds the save question with a row of buttons that each carry their answer code. A click stores
 * the code through choose and closes the dialog, after which the caller reads answer. Until a
 * click the answer is Cancel, so leaving by Escape counts as Cancel.
 */
#include "platform/ui/frmMsgBox.h"

#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace quirnel {

QString saveAllText(const QString& path)
{
    return QStringLiteral("The text in ") + path + QStringLiteral(" has changed.\r\nDo you want to save the changes?");
}

frmMsgBox::frmMsgBox(const QString& path, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , answer_(vbCancel)
{
    setObjectName(QStringLiteral("frmMsgBox"));
    setWindowTitle(QStringLiteral("Quirnel"));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    auto* lblMsgBox = new QLabel(saveAllText(path), this);
    lblMsgBox->setObjectName(QStringLiteral("lblMsgBox"));
    lblMsgBox->setTextFormat(Qt::PlainText);  // a file name is never markup
    lblMsgBox->setWordWrap(true);
    // A long path without blanks widens the box rather than being cut.
    lblMsgBox->setMinimumWidth(std::min(1600, fontMetrics().horizontalAdvance(path) + 40));
    top->addWidget(icon);
    top->addWidget(lblMsgBox, 1);
    outer->addLayout(top);
    auto* buttons = new QHBoxLayout;
    // The buttons are added in this order.
    const struct { const char* caption; int answer; } specs[] = {
        {"Yes", vbYes}, {"Yes to All", answerYesToAll}, {"No", vbNo}, {"No to All", answerNoToAll}, {"Cancel", vbCancel}};
    for (const auto& s : specs) {
        auto* b = new QPushButton(QString::fromLatin1(s.caption), this);
        // Copied so that the connected function does not depend on specs, which is gone when the
        // constructor returns.
        const int a = s.answer;
        connect(b, &QPushButton::clicked, this, [this, a] { choose(a); });
        if (a == vbCancel)
            b->setDefault(true);  // Cancel is the default button
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
}

// Accepts for No and Cancel as well, so the result of exec does not tell the buttons apart; only
// answer does.
void frmMsgBox::choose(int answer)
{
    answer_ = answer;
    accept();
}

}  // namespace quirnel
