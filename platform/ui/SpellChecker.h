#pragma once
// The spelling checker: a Hunspell main dictionary plus the user's own word lists. It checks a
// given text, or an editor's text in place, asking about each word it does not know in
// SpellDialog. The check can also be driven step by step (beginCheck, then ignore, change...).

#include "platform/SpellWords.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

class Hunspell;
class QWidget;

namespace quirnel {

class RichTextBox;

class SpellChecker : public QObject {
    Q_OBJECT
public:
    // The user dictionary files, kept in the user folder: added words, auto-correct pairs
    // ("word<TAB>replacement", recorded by Change All) and the program's own word list.
    enum UserFile { AddedWords = 0, Corrections = 1, ProgramWords = 2 };
    static const QStringList& UserDictionaryFiles();

    explicit SpellChecker(QObject* parent = nullptr);
    ~SpellChecker() override;

    // Main dictionary (Hunspell .aff/.dic); Debian's en_US by default.
    void setMainDictionaryFiles(const QString& affPath, const QString& dicPath);
    QString mainAffFile() const { return affPath_; }
    QString mainDicFile() const { return dicPath_; }
    // Folder of the user dictionaries; the user's data folder by default.
    void setUserDictionaryFolder(const QString& folder);
    QString userDictionaryPath(UserFile file) const;
    // Loads the dictionaries once, creating missing user dictionary files. False, with
    // errorString(), when the main dictionary cannot be read.
    bool load();
    QString errorString() const { return error_; }

    // Shows the line around the word in the dialog.
    bool ShowContext() const { return showContext_; }
    void setShowContext(bool on) { showContext_ = on; }
    // The text to check; after Start, the checked text with the user's corrections. Setting it
    // makes the next check work on this text instead of an editor.
    QString Text() const { return text_; }
    void setText(const QString& text);
    bool ShowDialog() const { return showDialog_; }
    void setShowDialog(bool on) { showDialog_ = on; }
    // The editor whose text the next check reads and corrects in place.
    RichTextBox* TextControlHWnd() const;
    void setTextControlHWnd(RichTextBox* editor);
    // The window the dialog is shown over.
    void setOwner(QWidget* owner) { owner_ = owner; }

    // Runs the check. With ShowDialog the dialog asks about each unknown word and Start returns
    // when it closes; without it only the auto-corrections are made. False when the dictionaries
    // could not be loaded.
    bool Start();

    // Known to the main or a user dictionary, or ignored for the rest of the session.
    bool isKnown(const QString& word);
    QStringList suggest(const QString& word);

    // The check in steps. beginCheck reads the text (or the editor's) and stops at the first
    // unknown word; each decision below moves on to the next one.
    bool beginCheck();
    bool atEnd() const { return current_ < 0; }
    QString notFoundWord() const;
    qsizetype notFoundPosition() const;
    QStringList suggestions();
    // The line around the unknown word.
    QString context() const;
    void ignore();
    void ignoreAll();
    void change(const QString& replacement);
    // Changes this and every later occurrence and records the pair as an auto-correction.
    void changeAll(const QString& replacement);
    // Adds the word to the user dictionary for good.
    void add();
    void cancel();

signals:
    // A word of the text was replaced.
    void ReplaceWord(const QString& word, const QString& replacement);

private:
    std::optional<std::string> toDictionary(const QString& word) const;
    QString fromDictionary(const std::string& bytes) const;
    void advance();
    void replaceAt(int index, const QString& replacement);
    void persist(UserFile file, const QString& line);

    QString affPath_, dicPath_, userFolder_;
    std::unique_ptr<Hunspell> hunspell_;
    QByteArray encoding_;
    QString error_;
    QSet<QString> ignored_;
    QHash<QString, QString> corrections_;

    bool showContext_ = false;
    bool showDialog_ = false;
    QString text_;
    QPointer<RichTextBox> control_;
    QPointer<QWidget> owner_;

    QList<SpellWord> words_;
    int next_ = 0;
    int current_ = -1;
};

// The checker of the main window.
SpellChecker& WSpell1();
// Replaces it (tests start from a fresh checker with their own dictionaries).
void setWSpell1(std::unique_ptr<SpellChecker> checker);

}  // namespace quirnel
