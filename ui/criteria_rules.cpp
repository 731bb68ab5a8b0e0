/*
 * Decides what the criteria fields may hold and what their contents lead to. Key tests screen
 * single characters, field functions clean or refuse whole texts, and query functions turn the
 * accepted text into search values. Nothing here keeps state or touches a control: each result
 * depends on the arguments alone, so the caller must apply it.
 */
#include "criteria_rules.h"

#include "letter_fold.h"

bool isLetterKey(QChar key)
{
    const char16_t c = key.unicode();
    // Code 8 is backspace, let through so that the player can still erase.
    return c == 8 || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

QString fieldLetters(const QString &text)
{
    QString letters = lettrino::foldLetters(text);
    // Folding has to come first: a lower-case letter still present here would be dropped.
    letters.removeIf([](QChar c) { return c < QLatin1Char('A') || c > QLatin1Char('Z'); });
    return letters;
}

namespace {
bool isPatternSign(QChar c)
{
    return c == QLatin1Char('?') || c == QLatin1Char('.') || c == QLatin1Char('*') || c == QLatin1Char('[') ||
           c == QLatin1Char(']') || c == QLatin1Char('^');
}
} // namespace

bool isPatternKey(QChar key)
{
    return isLetterKey(key) || isPatternSign(key);
}

QString fieldPattern(const QString &text)
{
    QString kept = lettrino::foldLetters(text);
    kept.removeIf([](QChar c) { return (c < QLatin1Char('A') || c > QLatin1Char('Z')) && !isPatternSign(c); });
    return kept;
}

SearchDecision searchStart(bool patternRule, const QString &rack, int jokers, const QString &pattern)
{
    SearchDecision decision;
    if (!patternRule) {
        // Jokers alone are enough to search; the pattern is not looked at in this branch.
        if (rack.isEmpty() && jokers == 0)
            decision.start = SearchStart::EnterLetters;
        return decision;
    }
    if (!lettrino::WordPattern::parse(pattern.toStdString(), &decision.problem))
        decision.start = SearchStart::BadPattern;
    return decision;
}

bool isDigitKey(QChar key)
{
    const char16_t c = key.unicode();
    return c == 8 || (c >= '0' && c <= '9');
}

NumberCheck checkNumberField(const QString &text, const QString &previous, int lower)
{
    NumberCheck result{text, std::nullopt};
    if (text.isEmpty())
        return result;
    bool ok = false;
    const int value = text.toInt(&ok);
    // Text that is not a number (it can only be pasted) is refused like an
    // out-of-range value.
    if (!ok || value > 15 || value < lower)
        result.text = previous;
    // Runs on the restored text too; "07" becomes "7".
    if (result.text.size() == 2 && result.text.at(0) == QLatin1Char('0'))
        result.text = result.text.mid(1);
    // The position follows the text kept, so with "12" before, typing "123" yields 12 again; an
    // empty field yields none.
    if (!result.text.isEmpty()) {
        const int shown = result.text.toInt(&ok);
        if (ok)
            result.position = shown;
    }
    return result;
}

std::string queryLetters(const QString &text)
{
    return text.toLatin1().toStdString();
}

int queryNumber(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : fallback;
}

WordSearchCriteria wordSearchCriteria(WordSearch search, const QString &word)
{
    using lettrino::LengthMode;
    const int n = static_cast<int>(word.size());
    switch (search) {
    case WordSearch::Anagrams:
        return {word, QString(), n, LengthMode::Exact};
    case WordSearch::SupportLetters:
        return {word, QString(), n, LengthMode::Support};
    case WordSearch::Benjamins:
        // Three unknown letters go in front, so a 7-letter word asks for exactly 10.
        return {QString(), QStringLiteral("???") + word, n + 3, LengthMode::Exact};
    case WordSearch::Extensions:
        return {QString(), QLatin1Char('*') + word + QLatin1Char('*'), n, LengthMode::All};
    }
    return {};
}

bool wordSearchPossible(WordSearch search, const QString &word)
{
    if (word.size() < 2 || word.size() > 15)
        return false;
    // The three added letters must fit within 15, which rules out words longer than 12.
    return search != WordSearch::Benjamins || word.size() + 3 <= 15;
}
