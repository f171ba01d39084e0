#pragma once
// The spelling checker's dialog: shows each word the checker does not know with suggestions and
// passes the user's decision back to it. It closes by itself after the last word.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quirnel {

class SpellChecker;

class SpellDialog : public QDialog {
    Q_OBJECT
public:
    explicit SpellDialog(SpellChecker& checker, QWidget* parent = nullptr);

    QLineEdit* txtNotFound = nullptr;   // the unknown word
    QLineEdit* txtContext = nullptr;    // the line around it, when the checker shows context
    QLineEdit* txtChangeTo = nullptr;
    QListWidget* lstSuggestions = nullptr;
    QPushButton* cmdIgnore = nullptr;
    QPushButton* cmdIgnoreAll = nullptr;
    QPushButton* cmdChange = nullptr;
    QPushButton* cmdChangeAll = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdCancel = nullptr;

    void reject() override;

private:
    // Shows the checker's current word, or closes when the check is done.
    void showWord();
    void updateButtons();

    SpellChecker& checker_;
    QLabel* lblContext_ = nullptr;
};

}  // namespace quirnel
