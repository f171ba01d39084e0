/*
 * Runs a spelling check as a walk over word positions found once at the start. beginCheck takes
 * the text, splits it into words and lets advance stop at the first unknown one; a decision then
 * edits the text or the word lists and advances again, until no current word is left. The same
 * offsets serve the editor, so a replacement has to shift the words behind it. Dictionaries are
 * loaded on first need and dropped when a path changes. Start wraps these steps either in the
 * dialog or in a loop that makes only the recorded corrections.
 */
#include "platform/ui/SpellChecker.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpellDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <hunspell/hunspell.hxx>

namespace quirnel {

namespace {

std::unique_ptr<SpellChecker>& checkerSlot()
{
    static std::unique_ptr<SpellChecker> checker;
    return checker;
}

constexpr qsizetype kContextReach = 60;  // characters shown on each side of the word

}  // namespace

// The order matches UserFile, whose values index this list in userDictionaryPath.
const QStringList& SpellChecker::UserDictionaryFiles()
{
    static const QStringList files{QStringLiteral("userdic.tlx"), QStringLiteral("correct.tlx"),
                                   QStringLiteral("Quirnel.tlx")};
    return files;
}

SpellChecker::SpellChecker(QObject* parent)
    : QObject(parent),
      affPath_(QStringLiteral("/usr/share/hunspell/en_US.aff")),
      dicPath_(QStringLiteral("/usr/share/hunspell/en_US.dic"))
{
}

// Defined here because destroying hunspell_ needs the full Hunspell type, which the header only
// declares.
SpellChecker::~SpellChecker() = default;

void SpellChecker::setMainDictionaryFiles(const QString& affPath, const QString& dicPath)
{
    affPath_ = affPath;
    dicPath_ = dicPath;
    hunspell_.reset();
}

void SpellChecker::setUserDictionaryFolder(const QString& folder)
{
    userFolder_ = folder;
    // Words of the former folder live inside the Hunspell object, so the next load builds a new
    // one.
    hunspell_.reset();
}

QString SpellChecker::userDictionaryPath(UserFile file) const
{
    const QString folder = userFolder_.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                               : userFolder_;
    return QDir(folder).filePath(UserDictionaryFiles().at(file));
}

// Returns at once while hunspell_ is set. A failed attempt leaves it null, so a later call tries
// again.
bool SpellChecker::load()
{
    if (hunspell_)
        return true;
    for (const QString& path : {affPath_, dicPath_}) {
        if (!QFileInfo(path).isReadable()) {
            error_ = QStringLiteral("The spelling dictionary %1 cannot be read.").arg(path);
            return false;
        }
    }
    error_.clear();
    hunspell_ = std::make_unique<Hunspell>(QFile::encodeName(affPath_).constData(),
                                           QFile::encodeName(dicPath_).constData());
    encoding_ = QByteArray::fromStdString(hunspell_->get_dict_encoding());
    if (!QStringEncoder(encoding_.constData()).isValid())
        encoding_ = "UTF-8";

    // A user folder that cannot be written only matters once a word is to be stored there.
    for (UserFile f : {AddedWords, Corrections, ProgramWords})
        ensureDictionaryFile(userDictionaryPath(f));
    // Corrections are pairs, not words, and are parsed separately below. A word the dictionary's
    // encoding cannot express is skipped.
    for (UserFile f : {AddedWords, ProgramWords}) {
        for (const QString& word : readDictionaryFile(userDictionaryPath(f))) {
            if (const auto bytes = toDictionary(word))
                hunspell_->add(*bytes);
        }
    }
    corrections_ = parseCorrections(readDictionaryFile(userDictionaryPath(Corrections)));
    return true;
}

// Empty when the dictionary's encoding lacks a character; isKnown then answers false and suggest
// gives an empty list.
std::optional<std::string> SpellChecker::toDictionary(const QString& word) const
{
    // Dictionaries spell the apostrophe plainly.
    QString plain = word;
    plain.replace(u'\u2019', u'\'');
    QStringEncoder encoder(encoding_.constData());
    const QByteArray bytes = encoder.encode(plain);
    if (encoder.hasError())
        return std::nullopt;
    return bytes.toStdString();
}

QString SpellChecker::fromDictionary(const std::string& bytes) const
{
    QStringDecoder decoder(encoding_.constData());
    return decoder.decode(QByteArray::fromStdString(bytes));
}

// The ignored words are asked first and by exact spelling, so they count as known even when load
// fails.
bool SpellChecker::isKnown(const QString& word)
{
    if (ignored_.contains(word))
        return true;
    if (!load())
        return false;
    const auto bytes = toDictionary(word);
    return bytes && hunspell_->spell(*bytes);
}

QStringList SpellChecker::suggest(const QString& word)
{
    QStringList list;
    const auto bytes = load() ? toDictionary(word) : std::nullopt;
    if (!bytes)
        return list;
    for (const std::string& s : hunspell_->suggest(*bytes))
        list.append(fromDictionary(s));
    return list;
}

void SpellChecker::setText(const QString& text)
{
    text_ = text;
    // Otherwise beginCheck would overwrite this text with the editor's.
    control_ = nullptr;
}

RichTextBox* SpellChecker::TextControlHWnd() const
{
    return control_;
}

void SpellChecker::setTextControlHWnd(RichTextBox* editor)
{
    control_ = editor;
}

bool SpellChecker::beginCheck()
{
    // Cleared before loading, so after a failure atEnd holds and no word of an earlier check
    // remains.
    words_.clear();
    next_ = 0;
    current_ = -1;
    if (!load())
        return false;
    if (control_)
        text_ = control_->Text();
    words_ = checkableWords(text_);
    advance();
    return true;
}

// next_ moves past a word before it is judged, so a word replaced by a recorded correction is not
// checked again. Known words come before corrections: a pair whose word is in a dictionary has no
// effect.
void SpellChecker::advance()
{
    current_ = -1;
    while (next_ < words_.size()) {
        const int k = next_++;
        const QString word = text_.mid(words_[k].start, words_[k].length);
        if (isKnown(word))
            continue;
        if (const auto it = corrections_.constFind(word); it != corrections_.cend()) {
            replaceAt(k, *it);
            continue;
        }
        current_ = k;
        if (control_) {
            control_->setSelStart(words_[k].start);
            control_->setSelLength(words_[k].length);
        }
        return;
    }
}

void SpellChecker::replaceAt(int index, const QString& replacement)
{
    SpellWord& w = words_[index];
    const QString word = text_.mid(w.start, w.length);
    if (replacement == word)
        return;
    text_.replace(w.start, w.length, replacement);
    if (control_) {
        control_->setSelStart(w.start);
        control_->setSelLength(w.length);
        control_->setSelText(replacement);
    }
    // Replacing "teh" by "their" gives 5 - 3 = 2, so every later word starts 2 further on; a
    // shorter replacement moves them back.
    const qsizetype delta = replacement.size() - w.length;
    w.length = replacement.size();
    for (int j = index + 1; j < words_.size(); ++j)
        words_[j].start += delta;
    emit ReplaceWord(word, replacement);
}

// A failed write is reported but does not stop the check; the word or pair stays in effect in
// memory.
void SpellChecker::persist(UserFile file, const QString& line)
{
    QString why;
    const QString path = userDictionaryPath(file);
    if (!appendDictionaryLine(path, line, &why))
        MsgBox(QStringLiteral("The user dictionary %1 could not be written: %2").arg(QDir::toNativeSeparators(path), why),
               vbExclamation, QString(), owner_);
}

QString SpellChecker::notFoundWord() const
{
    return atEnd() ? QString() : text_.mid(words_[current_].start, words_[current_].length);
}

qsizetype SpellChecker::notFoundPosition() const
{
    return atEnd() ? -1 : words_[current_].start;
}

QStringList SpellChecker::suggestions()
{
    return atEnd() ? QStringList() : suggest(notFoundWord());
}

// Stops at a line break or after kContextReach characters on either side. A word of 5 characters
// at 100 in a long line gives 40 to 165, thus 125 characters.
QString SpellChecker::context() const
{
    if (atEnd())
        return QString();
    const SpellWord& w = words_[current_];
    qsizetype from = w.start;
    while (from > 0 && w.start - from < kContextReach && text_[from - 1] != u'\n' && text_[from - 1] != u'\r')
        --from;
    qsizetype to = w.start + w.length;
    while (to < text_.size() && to - w.start - w.length < kContextReach && text_[to] != u'\r' && text_[to] != u'\n')
        ++to;
    return text_.mid(from, to - from);
}

void SpellChecker::ignore()
{
    advance();
}

void SpellChecker::ignoreAll()
{
    if (!atEnd())
        ignored_.insert(notFoundWord());
    advance();
}

void SpellChecker::change(const QString& replacement)
{
    if (!atEnd())
        replaceAt(current_, replacement);
    advance();
}

// Changes only the current word itself; advance finds the later ones through corrections_, by
// exact spelling. The word is read first because change moves on.
void SpellChecker::changeAll(const QString& replacement)
{
    if (atEnd())
        return;
    const QString word = notFoundWord();
    if (replacement != word) {
        corrections_.insert(word, replacement);
        persist(Corrections, correctionLine(word, replacement));
    }
    change(replacement);
}

// A word that cannot be encoded does not go into Hunspell and is ignored for the session instead;
// it is still written to the file, unless it is already there.
void SpellChecker::add()
{
    if (atEnd())
        return;
    const QString word = notFoundWord();
    if (load()) {
        if (const auto bytes = toDictionary(word))
            hunspell_->add(*bytes);
        else
            ignored_.insert(word);
    }
    if (!readDictionaryFile(userDictionaryPath(AddedWords)).contains(word))
        persist(AddedWords, word);
    advance();
}

// Keeps text_ and the replacements already made; only the remaining words are given up.
void SpellChecker::cancel()
{
    next_ = int(words_.size());
    current_ = -1;
}

bool SpellChecker::Start()
{
    if (!beginCheck())
        return false;
    if (!showDialog_) {
        // ignore only moves on, but each advance makes the corrections it meets.
        while (!atEnd())
            ignore();
        return true;
    }
    if (!atEnd()) {
        SpellDialog dialog(*this, owner_);
        dialog.exec();
    }
    // A dialog closed early leaves the rest of the text as it is.
    cancel();
    return true;
}

SpellChecker& WSpell1()
{
    auto& slot = checkerSlot();
    if (!slot)
        slot = std::make_unique<SpellChecker>();
    return *slot;
}

// A null checker empties the slot, and the next WSpell1 call makes a default one. References to
// the former checker are no longer valid after this.
void setWSpell1(std::unique_ptr<SpellChecker> checker)
{
    checkerSlot() = std::move(checker);
}

}  // namespace quirnel
