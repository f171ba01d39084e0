/*
 * Converts a password to and from a string of digits. Each character code is multiplied by a
 * weight of 1 to 4 that depends on its position, then split by a common divisor into quotient and
 * remainder. Length and divisor stand at the end, so UnscrambleText reads them first and works out
 * the layout from there.
 */
#include "ftp/Scramble.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace quirnel {

namespace {

int positionWeight(int position)  // position from 1
{
    return (position - 1) % 4 + 1;
}

QString digits(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

}  // namespace

QString ScrambleText(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QByteArray codes = text.toLatin1();
    int sum = 0, maxWeighted = 0;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const int code = static_cast<unsigned char>(codes[i]);
        sum += code;
        maxWeighted = std::max(maxWeighted, code * positionWeight(int(i) + 1));
    }
    // Near the mean code, but large enough that every quotient stays below 100.
    const int mean = int(std::lround(double(sum) / double(codes.size())));
    const int divisor = std::clamp(std::max(mean, maxWeighted / 100 + 1), 1, 999);

    QString out;
    if (codes.size() < 4)
        out += digits(int(QRandomGenerator::global()->bounded(10000)), 4);
    // "AB" gives the weighted codes 65 and 132 and the divisor 66, so the groups are 00065 and
    // 02000 and the ending is 02066.
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const int weighted = static_cast<unsigned char>(codes[i]) * positionWeight(int(i) + 1);
        out += digits(weighted / divisor, 2) + digits(weighted % divisor, 3);
    }
    out += digits(int(codes.size()), 2) + digits(divisor, 3);
    return out;
}

QString UnscrambleText(const QString& stored)
{
    if (stored.size() < 5)
        return {};
    for (const QChar c : stored)
        if (c < u'0' || c > u'9')
            return {};
    const int divisor = stored.right(3).toInt();
    const int n = stored.mid(stored.size() - 5, 2).toInt();
    const qsizetype prefix = n < 4 ? 4 : 0;
    // Two characters need exactly 4 + 10 + 5 = 19 digits; another length means a damaged value.
    if (n < 1 || stored.size() != prefix + 5 * n + 5)
        return {};
    QByteArray codes;
    for (int k = 1; k <= n; ++k) {
        const QStringView group = QStringView(stored).mid(prefix + 5 * (k - 1), 5);
        const int weighted = group.left(2).toInt() * divisor + group.mid(2).toInt();
        // An intact value divides evenly by its weight, so rounding matters only for a damaged
        // one.
        const int code = int(std::lround(double(weighted) / positionWeight(k)));
        if (code < 0 || code > 255)
            return {};
        codes += char(code);
    }
    return QString::fromLatin1(codes);
}

}  // namespace quirnel
