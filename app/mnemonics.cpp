/*
 * Marks a group of captions with distinct access letters, or strips such marks. withMnemonics
 * reduces each caption to its shown text, has pickLetter choose a position there and rebuilds the
 * caption around it. The set of taken letters is carried along the list, so earlier captions
 * choose first.
 */
#include "mnemonics.h"

#include <QSet>

namespace lettrino {

QString withoutMnemonic(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                shown += caption[++i];
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

namespace {

// Letters compare without case or accent: Alt+E reaches "Énergie".
QChar key(QChar c)
{
    const QString base = QString(c).normalized(QString::NormalizationForm_D);
    // Decomposed, "É" is E followed by its accent, so the first character is the bare letter.
    return base.isEmpty() ? c : base[0].toUpper();
}

qsizetype pickLetter(const QString &caption, const QSet<QChar> &taken)
{
    const auto free = [&](qsizetype i) { return caption[i].isLetterOrNumber() && !taken.contains(key(caption[i])); };
    // Word starts come first: with S taken, "Save As" gives index 5, the A.
    for (qsizetype i = 0; i < caption.size(); ++i)
        if ((i == 0 || !caption[i - 1].isLetterOrNumber()) && free(i))
            return i;
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (free(i))
            return i;
    return -1;
}

} // namespace

QStringList withMnemonics(const QStringList &captions)
{
    QSet<QChar> taken;
    QStringList marked;
    marked.reserve(captions.size());
    for (const QString &caption : captions) {
        const QString shown = withoutMnemonic(caption);
        const qsizetype at = pickLetter(shown, taken);
        QString escaped;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            // The position is a letter or digit, so the mark never lands on a literal '&'.
            if (i == at)
                escaped += QLatin1Char('&');
            escaped += shown[i];
            if (shown[i] == QLatin1Char('&'))
                escaped += QLatin1Char('&');
        }
        if (at >= 0)
            taken.insert(key(shown[at]));
        marked << escaped;
    }
    return marked;
}

} // namespace lettrino
