/*
 * Puts the checker's current word on screen and turns each decision button into one step of the
 * check. A click runs the matching SpellChecker call, which moves the checker to its next unknown
 * word, and showWord then fills the fields from it or accepts the dialog when none is left. The
 * dialog keeps no position of its own: the checker holds it and must outlive the dialog.
 */
#include "platform/ui/SpellDialog.h"

#include "platform/ui/SpellChecker.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quirnel {

SpellDialog::SpellDialog(SpellChecker& checker, QWidget* parent) : QDialog(parent), checker_(checker)
{
    setObjectName(QStringLiteral("SpellDialog"));
    setWindowTitle(tr("Check Spelling"));
    setModal(true);

    txtNotFound = new QLineEdit(this);
    txtNotFound->setReadOnly(true);
    lblContext_ = new QLabel(tr("Context:"), this);
    txtContext = new QLineEdit(this);
    txtContext->setReadOnly(true);
    txtChangeTo = new QLineEdit(this);
    lstSuggestions = new QListWidget(this);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(tr("Not in dictionary:"), this), 0, 0);
    fields->addWidget(txtNotFound, 0, 1);
    fields->addWidget(lblContext_, 1, 0);
    fields->addWidget(txtContext, 1, 1);
    fields->addWidget(new QLabel(tr("Change to:"), this), 2, 0);
    fields->addWidget(txtChangeTo, 2, 1);
    fields->addWidget(new QLabel(tr("Suggestions:"), this), 3, 0, Qt::AlignTop);
    fields->addWidget(lstSuggestions, 3, 1);

    auto* buttons = new QVBoxLayout;
    auto button = [&](const QString& caption) {
        auto* b = new QPushButton(caption, this);
        buttons->addWidget(b);
        return b;
    };
    cmdIgnore = button(tr("&Ignore"));
    cmdIgnoreAll = button(tr("I&gnore All"));
    cmdChange = button(tr("&Change"));
    cmdChangeAll = button(tr("Change A&ll"));
    cmdAdd = button(tr("&Add"));
    cmdCancel = button(tr("Cancel"));
    buttons->addStretch();
    // Enter takes the proposal while the focus is in the text field.
    cmdChange->setDefault(true);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);

    // Wraps a decision so that showWord follows it. The action is captured by value because the
    // connected function runs after the constructor has returned.
    auto decide = [this](auto action) {
        return [this, action] {
            action();
            showWord();
        };
    };
    connect(cmdIgnore, &QPushButton::clicked, this, decide([this] { checker_.ignore(); }));
    connect(cmdIgnoreAll, &QPushButton::clicked, this, decide([this] { checker_.ignoreAll(); }));
    connect(cmdChange, &QPushButton::clicked, this, decide([this] { checker_.change(txtChangeTo->text()); }));
    connect(cmdChangeAll, &QPushButton::clicked, this, decide([this] { checker_.changeAll(txtChangeTo->text()); }));
    connect(cmdAdd, &QPushButton::clicked, this, decide([this] { checker_.add(); }));
    connect(cmdCancel, &QPushButton::clicked, this, &SpellDialog::reject);
    connect(lstSuggestions, &QListWidget::currentTextChanged, txtChangeTo, &QLineEdit::setText);
    // Going through click means a disabled Change button also blocks the double click.
    connect(lstSuggestions, &QListWidget::itemDoubleClicked, cmdChange, &QPushButton::click);
    connect(txtChangeTo, &QLineEdit::textChanged, this, &SpellDialog::updateButtons);

    showWord();
}

void SpellDialog::showWord()
{
    if (checker_.atEnd()) {
        accept();
        return;
    }
    const QString word = checker_.notFoundWord();
    txtNotFound->setText(word);
    lblContext_->setVisible(checker_.ShowContext());
    txtContext->setVisible(checker_.ShowContext());
    txtContext->setText(checker_.context());
    const QStringList suggestions = checker_.suggestions();
    // The list is refilled before txtChangeTo is set, so whatever its signals write there
    // meanwhile is overwritten.
    lstSuggestions->clear();
    lstSuggestions->addItems(suggestions);
    // The first suggestion is proposed; without one the word itself is there to be edited.
    txtChangeTo->setText(suggestions.isEmpty() ? word : suggestions.first());
    if (!suggestions.isEmpty())
        lstSuggestions->setCurrentRow(0);
    txtChangeTo->setFocus();
    txtChangeTo->selectAll();
    // setText emits no textChanged when the text stays the same, so the buttons are set directly.
    updateButtons();
}

void SpellDialog::updateButtons()
{
    // A word is never replaced by nothing.
    const bool any = !txtChangeTo->text().isEmpty();
    cmdChange->setEnabled(any);
    cmdChangeAll->setEnabled(any);
}

// Escape and closing the window end up here too, so the checker drops the remaining words in those
// cases as well; changes already made stay.
void SpellDialog::reject()
{
    checker_.cancel();
    QDialog::reject();
}

}  // namespace quirnel
