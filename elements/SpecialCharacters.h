#pragma once
// The 90 characters of the Characters window: their place in the grid, the text each cell shows
// and the character reference it inserts. Widget-free.

#include <QList>
#include <QString>

namespace quirnel {

struct SpecialCharacter {
    int index;      // the cell's number
    int row;        // 0 to 14
    int column;     // 0 to 5
    QString shown;  // the cell's text
    QString entity; // what a click on the enlarged character inserts
};

// All 90 cells, row by row from the top left.
const QList<SpecialCharacter>& specialCharacters();
// The reference for a cell's text; empty when no cell shows that text.
QString specialCharacterEntity(const QString& shown);

}  // namespace quirnel
