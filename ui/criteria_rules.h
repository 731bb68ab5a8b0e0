#pragma once

// Decisions of the criteria panel that need no window.

#include <QChar>
#include <QString>

#include <optional>
#include <string>

// Characters the letter fields admit from the keyboard: Backspace, A-Z, a-z.
bool isLetterKey(QChar key);
// What a letter field keeps of any text that reaches it (typed, composed,
// pasted or set): the text folded as the word lists are spelt (É -> E,
// Œ -> OE), upper case, and everything else that is not A-Z dropped.
QString fieldLetters(const QString &text);
// Characters the number fields admit: Backspace and 0-9.
bool isDigitKey(QChar key);

// The number check on key release: a value above 15 or below `lower` puts the
// previous text back; "0n" becomes "n"; a non-empty result sets the up-down.
struct NumberCheck {
    QString text;
    std::optional<int> position;
};
NumberCheck checkNumberField(const QString &text, const QString &previous, int lower);

// Field text as the engine takes it: 8-bit, characters outside Latin-1 as '?'
// (they match no letter, as the engine wants of any character outside A-Z).
std::string queryLetters(const QString &text);
// A number field's value; `fallback` for a field left empty or not a number.
int queryNumber(const QString &text, int fallback);
