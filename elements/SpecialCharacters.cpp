/*
 * Holds a fixed grid of characters, 15 rows of 6 cells, and finds the character reference that
 * belongs to a cell's text. The lookup walks the same table that the grid is described by, so a
 * cell changed there changes both. The table is built once and is read-only from then on.
 */
#include "elements/SpecialCharacters.h"

namespace quirnel {

using namespace Qt::StringLiterals;

// Each entry gives cell number, row, column, shown text and reference. In rows 0 to 13 the number
// is row * 6 + column and equals the position in the list: row 7, column 4 is 46. In the last row
// the two part: position 84 holds cell 89 and position 88 holds cell 84. Code that wants a cell by
// its number must therefore compare index instead of subscripting the list.
const QList<SpecialCharacter>& specialCharacters()
{
    // Row 15 is numbered from the right, but for its last two cells.
    static const QList<SpecialCharacter> table = {
        {0, 0, 0, u"\u00C1"_s, u"&Aacute;"_s},
        {1, 0, 1, u"\u00E1"_s, u"&aacute;"_s},
        {2, 0, 2, u"\u00C2"_s, u"&Acirc;"_s},
        {3, 0, 3, u"\u00E2"_s, u"&acirc;"_s},
        {4, 0, 4, u"\u00C6"_s, u"&AElig;"_s},
        {5, 0, 5, u"\u00E6"_s, u"&aelig;"_s},
        {6, 1, 0, u"\u00C0"_s, u"&Agrave;"_s},
        {7, 1, 1, u"\u00E0"_s, u"&agrave;"_s},
        {8, 1, 2, u"\u00C5"_s, u"&Aring;"_s},
        {9, 1, 3, u"\u00E5"_s, u"&aring;"_s},
        {10, 1, 4, u"\u00C3"_s, u"&Atilde;"_s},
        {11, 1, 5, u"\u00E3"_s, u"&atilde;"_s},
        {12, 2, 0, u"\u00C4"_s, u"&Auml;"_s},
        {13, 2, 1, u"\u00E4"_s, u"&auml;"_s},
        {14, 2, 2, u"\u00C7"_s, u"&Ccedil;"_s},
        {15, 2, 3, u"\u00E7"_s, u"&ccedil;"_s},
        {16, 2, 4, u"\u00C9"_s, u"&Eacute;"_s},
        {17, 2, 5, u"\u00E9"_s, u"&eacute;"_s},
        {18, 3, 0, u"\u00CA"_s, u"&Ecirc;"_s},
        {19, 3, 1, u"\u00EA"_s, u"&ecirc;"_s},
        {20, 3, 2, u"\u00C8"_s, u"&Egrave;"_s},
        {21, 3, 3, u"\u00E8"_s, u"&egrave;"_s},
        {22, 3, 4, u"\u00CB"_s, u"&Euml;"_s},
        {23, 3, 5, u"\u00EB"_s, u"&euml;"_s},
        {24, 4, 0, u"\u00CD"_s, u"&Iacute;"_s},
        {25, 4, 1, u"\u00ED"_s, u"&iacute;"_s},
        {26, 4, 2, u"\u00CE"_s, u"&Icirc;"_s},
        {27, 4, 3, u"\u00EE"_s, u"&icirc;"_s},
        {28, 4, 4, u"\u00CC"_s, u"&Igrave;"_s},
        {29, 4, 5, u"\u00EC"_s, u"&igrave;"_s},
        {30, 5, 0, u"\u00CF"_s, u"&Iuml;"_s},
        {31, 5, 1, u"\u00EF"_s, u"&iuml;"_s},
        {32, 5, 2, u"\u00D1"_s, u"&Ntilde;"_s},
        {33, 5, 3, u"\u00F1"_s, u"&ntilde;"_s},
        {34, 5, 4, u"\u00D3"_s, u"&Oacute;"_s},
        {35, 5, 5, u"\u00F3"_s, u"&oacute;"_s},
        {36, 6, 0, u"\u00D4"_s, u"&Ocirc;"_s},
        {37, 6, 1, u"\u00F4"_s, u"&ocirc;"_s},
        {38, 6, 2, u"\u00D2"_s, u"&Ograve;"_s},
        {39, 6, 3, u"\u00F2"_s, u"&ograve;"_s},
        {40, 6, 4, u"\u00D8"_s, u"&Oslash;"_s},
        {41, 6, 5, u"\u00F8"_s, u"&oslash;"_s},
        {42, 7, 0, u"\u00D5"_s, u"&Otilde;"_s},
        {43, 7, 1, u"\u00F5"_s, u"&otilde;"_s},
        {44, 7, 2, u"\u00D6"_s, u"&Ouml;"_s},
        {45, 7, 3, u"\u00F6"_s, u"&ouml;"_s},
        {46, 7, 4, u"\u00DA"_s, u"&Uacute;"_s},
        {47, 7, 5, u"\u00FA"_s, u"&uacute;"_s},
        {48, 8, 0, u"\u00DB"_s, u"&Ucirc;"_s},
        {49, 8, 1, u"\u00FB"_s, u"&ucirc;"_s},
        {50, 8, 2, u"\u00D9"_s, u"&Ugrave;"_s},
        {51, 8, 3, u"\u00F9"_s, u"&ugrave;"_s},
        {52, 8, 4, u"\u00DC"_s, u"&Uuml;"_s},
        {53, 8, 5, u"\u00FC"_s, u"&uuml;"_s},
        {54, 9, 0, u"\u00DD"_s, u"&Yacute;"_s},
        {55, 9, 1, u"\u00FD"_s, u"&yacute;"_s},
        {56, 9, 2, u"\u00FF"_s, u"&yuml;"_s},
        {57, 9, 3, u"\u00A3"_s, u"&pound;"_s},
        {58, 9, 4, u"\u00D0"_s, u"&ETH;"_s},
        {59, 9, 5, u"\u00F0"_s, u"&eth;"_s},
        {60, 10, 0, u"\u00DF"_s, u"&szlig;"_s},
        {61, 10, 1, u"\u00FE"_s, u"&thorn;"_s},
        {62, 10, 2, u"\u00BC"_s, u"&frac14;"_s},
        {63, 10, 3, u"\u00BD"_s, u"&frac12;"_s},
        {64, 10, 4, u"\u00BE"_s, u"&frac34;"_s},
        {65, 10, 5, u"\u00B6"_s, u"&para;"_s},
        {66, 11, 0, u"\u00B9"_s, u"&sup1;"_s},
        {67, 11, 1, u"\u00B2"_s, u"&sup2;"_s},
        {68, 11, 2, u"\u00B3"_s, u"&sup3;"_s},
        {69, 11, 3, u"\u00B7"_s, u"&middot;"_s},
        {70, 11, 4, u"\u00AB"_s, u"&laquo;"_s},
        {71, 11, 5, u"\u00BB"_s, u"&raquo;"_s},
        {72, 12, 0, u"<"_s, u"&lt;"_s},
        {73, 12, 1, u">"_s, u"&gt;"_s},
        {74, 12, 2, u"&"_s, u"&amp;"_s},
        {75, 12, 3, u"\""_s, u"&quot;"_s},
        {76, 12, 4, u"\u00AD"_s, u"&shy;"_s},
        {77, 12, 5, u"sp"_s, u"&nbsp;"_s},
        {78, 13, 0, u"\u00A9"_s, u"&copy;"_s},
        {79, 13, 1, u"\u00AE"_s, u"&reg;"_s},
        {80, 13, 2, u"tm"_s, u"&#153;"_s},
        {81, 13, 3, u"\u00A2"_s, u"&cent;"_s},
        {82, 13, 4, u"\u00B1"_s, u"&plusmn;"_s},
        {83, 13, 5, u"\u00B0"_s, u"&deg;"_s},
        {89, 14, 0, u"\u00BF"_s, u"&iquest;"_s},
        {88, 14, 1, u"\u00A1"_s, u"&iexcl;"_s},
        {87, 14, 2, u"\u00B5"_s, u"&micro;"_s},
        {86, 14, 3, u"\u00AF"_s, u"&macr;"_s},
        {84, 14, 4, u"\u00A7"_s, u"&sect;"_s},
        {85, 14, 5, u"\u00A8"_s, u"&uml;"_s},
    };
    // Callers share this one list, which is created on the first call and lives until the program
    // ends, so a reference to it may be kept.
    return table;
}

// The text must match exactly, and case matters: capital and small E with acute accent are
// separate cells with separate references. Two cells show a label instead of their character, "sp"
// for the no-break space and "tm" for the trade mark, so it is the label that finds them; the
// no-break space character itself finds nothing.
QString specialCharacterEntity(const QString& shown)
{
    // A plain scan is enough for 90 entries. No two cells show the same text, so the first match
    // is the only one; a new cell has to keep that so, or the later one could not be reached.
    for (const SpecialCharacter& c : specialCharacters())
        if (c.shown == shown)
            return c.entity;
    // No entry has an empty reference, so an empty result means that the text was not found.
    return QString();
}

}  // namespace quirnel
