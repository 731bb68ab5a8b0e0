#include "letter_fold.h"

#include <algorithm>

namespace lettrino {

QString foldLetters(QStringView text)
{
    // Most input is plain ASCII already (an English word list, typed keys):
    // it needs no decomposition.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toString().toUpper();
    QString spelt = text.toString();
    // A byte-order mark is no character of the text: one starts every file
    // joined to another one (cat a.txt b.txt) at its first line.
    spelt.remove(QChar(0xFEFF));
    spelt.replace(QChar(0x0152), QLatin1String("OE")); // Œ
    spelt.replace(QChar(0x0153), QLatin1String("oe")); // œ
    spelt.replace(QChar(0x00C6), QLatin1String("AE")); // Æ
    spelt.replace(QChar(0x00E6), QLatin1String("ae")); // æ
    const QString decomposed = spelt.normalized(QString::NormalizationForm_D);
    QString bare;
    bare.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const auto category = c.category();
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining &&
            category != QChar::Mark_Enclosing)
            bare.append(c);
    }
    return bare.toUpper();
}

} // namespace lettrino
