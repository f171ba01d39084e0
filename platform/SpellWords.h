#pragma once
// The widget-free half of the spelling checker: finding the words of a page that are worth
// checking (markup skipped) and reading and writing the user dictionary files.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace quirnel {

// A word of the page's text: its first position and length in UTF-16 units.
struct SpellWord {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const SpellWord&) const = default;
};

// The words of an HTML text to check, in order. Tags (with their attribute names and values),
// comments, entities, processing instructions, server blocks and the contents of script and
// style elements are skipped, as are words joined to digits, underscores or letter entities
// ("caf&eacute;") and the parts of web and mail addresses.
QList<SpellWord> checkableWords(QStringView text);

// The entries of a dictionary file, one a line (UTF-8); blank lines dropped. A missing file
// reads as empty.
QStringList readDictionaryFile(const QString& path);
// Adds one entry as a line at the end of the file, creating it if needed.
bool appendDictionaryLine(const QString& path, const QString& line, QString* error = nullptr);
// Creates the file empty when it does not exist.
bool ensureDictionaryFile(const QString& path, QString* error = nullptr);

// Auto-correct pairs are stored as "word<TAB>replacement" lines; a later line wins.
QString correctionLine(const QString& word, const QString& replacement);
QHash<QString, QString> parseCorrections(const QStringList& lines);

}  // namespace quirnel
