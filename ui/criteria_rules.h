#pragma once

// Decisions of the criteria panel that need no window.

#include "search_query.h"
#include "word_pattern.h"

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
// The sequence field holds a word pattern (see WordPattern) while the
// sequence group's pattern rule is checked: its keys are those of the letter
// fields and the pattern's own ? . * [ ] ^, and it holds up to 64 of them.
constexpr int kPatternMaxLength = 64;
bool isPatternKey(QChar key);
// What the pattern field keeps of any text: folded and upper-cased as in the
// letter fields, then A-Z and ? . * [ ] ^ only.
QString fieldPattern(const QString &text);

// What a click on the search button leads to, before any run: the empty-rack
// message (a pattern needs no rack: it then takes any letters), a refused
// pattern and why, or a run.
enum class SearchStart { EnterLetters, BadPattern, Run };
struct SearchDecision {
    SearchStart start = SearchStart::Run;
    lettrino::PatternProblem problem; // for BadPattern
};
SearchDecision searchStart(bool patternRule, const QString &rack, int jokers, const QString &pattern);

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

// The searches the results' menu runs on a word W. Each replaces the
// criteria as a player would: the rack, the pattern and the length are set,
// the jokers go to 0 and every other field is cleared.
//   Anagrams: rack W, exact length |W|.
//   SupportLetters: rack W, the support rule.
//   Benjamins: the pattern ???W, no rack, exact length |W| + 3 (W of 12
//     letters at most: a word has 15).
//   Extensions: the pattern *W*, no rack, all lengths. W itself is none of
//     them: a pattern's word fills at least one of its squares.
enum class WordSearch { Anagrams, SupportLetters, Benjamins, Extensions };
struct WordSearchCriteria {
    QString rack;
    QString pattern; // empty: the sequence group's first rule, its field empty
    int length = 2;  // the length field's value
    lettrino::LengthMode lengthMode = lettrino::LengthMode::Exact;
};
WordSearchCriteria wordSearchCriteria(WordSearch search, const QString &word);
// Can the search run on `word` (Benjamins need a word of 12 letters at most)?
bool wordSearchPossible(WordSearch search, const QString &word);
