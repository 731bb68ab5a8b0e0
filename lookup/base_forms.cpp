/*
 * Guesses which dictionary forms a word may come from, by cutting endings and never checking that
 * a guess is a real word. The lemmas handed to lookupForms go ahead of the guesses of baseForms,
 * so a lookup tries the table's answer first.
 */
#include "base_forms.h"

namespace lettrino {

namespace {

// Only the ASCII letters count, and Y is taken as a vowel, so a doubled accented letter is never
// undoubled.
bool isConsonant(QChar c)
{
    const QChar upper = c.toUpper();
    return upper >= QLatin1Char('A') && upper <= QLatin1Char('Z') &&
           !QStringView(u"AEIOUY").contains(upper);
}

} // namespace

QStringList baseForms(std::string_view language, const QString &word)
{
    const bool french = language == "francais";
    if (!french && language != "anglais")
        return {};
    QStringList forms;
    // Repeats are found whatever their case, and the first one added keeps its place in the order.
    const auto add = [&](const QString &form) {
        if (form.size() >= 2 && form.compare(word, Qt::CaseInsensitive) != 0 &&
            !forms.contains(form, Qt::CaseInsensitive))
            forms.append(form);
    };
    const auto less = [&](QLatin1String ending) {
        if (word.endsWith(ending, Qt::CaseInsensitive))
            add(word.chopped(ending.size()));
    };
    if (french) {
        for (const char *ending : {"S", "X", "E", "ES"})
            less(QLatin1String(ending));
        return forms;
    }
    // STOPPED gives STOPPE and STOPP here, then STOP from the doubled consonant below.
    for (const char *ending : {"S", "ES", "D", "ED", "ING"})
        less(QLatin1String(ending));
    const bool upper = word == word.toUpper();
    if (word.endsWith(QLatin1String("ING"), Qt::CaseInsensitive))
        add(word.chopped(3) + (upper ? QLatin1Char('E') : QLatin1Char('e')));
    for (const char *ending : {"ED", "ING"}) {
        const QLatin1String e(ending);
        if (!word.endsWith(e, Qt::CaseInsensitive))
            continue;
        const QString stem = word.chopped(e.size());
        // Three letters at least, so that the shortened stem still has two.
        if (stem.size() >= 3 && stem.back().toUpper() == stem.at(stem.size() - 2).toUpper() &&
            isConsonant(stem.back()))
            add(stem.chopped(1));
    }
    return forms;
}

// Unlike baseForms, this compares with case, so a lemma that differs from the word only in case is
// kept.
QStringList lookupForms(std::string_view language, const QString &word, const QStringList &lemmas)
{
    QStringList forms;
    for (const QString &form : lemmas + baseForms(language, word))
        if (form != word && !forms.contains(form))
            forms.append(form);
    return forms;
}

QString foundFormLine(const QString &asked, const QString &found)
{
    return asked + QStringLiteral(" \u2192 ") + found;
}

} // namespace lettrino
