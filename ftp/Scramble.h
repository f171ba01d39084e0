#pragma once
// The digit form in which older settings files kept FTP passwords. Only read to move such a
// value into the keyring; it is no protection.

#include <QString>

namespace quirnel {

// Digits only: an optional four-digit random prefix (texts under four characters), five digits
// per character, two digits of length, three of divisor. An empty text gives an empty string.
QString ScrambleText(const QString& text);
// The text back; an empty or damaged value gives an empty text.
QString UnscrambleText(const QString& stored);

}  // namespace quirnel
