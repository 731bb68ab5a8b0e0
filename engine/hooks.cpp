#include "hooks.h"

#include "dictionary.h"
#include "word_list.h"

#include <unordered_set>

namespace lettrino {

std::string letterSetText(LetterSet letters)
{
    std::string text;
    for (char c = 'A'; c <= 'Z'; ++c)
        if (letters & letterBit(c))
            text += c;
    return text;
}

void HookTable::addFront(std::string_view tail, char letter)
{
    if (const LetterSet bit = letterBit(letter))
        m_hooks.try_emplace(std::string(tail)).first->second.front |= bit;
}

void HookTable::addBack(std::string_view head, char letter)
{
    if (const LetterSet bit = letterBit(letter))
        m_hooks.try_emplace(std::string(head)).first->second.back |= bit;
}

void HookTable::addLongerWord(std::string_view word)
{
    if (word.size() < 2)
        return;
    addFront(word.substr(1), word.front());
    addBack(word.substr(0, word.size() - 1), word.back());
}

Hooks HookTable::of(std::string_view word) const
{
    const auto found = m_hooks.find(word);
    return found == m_hooks.end() ? Hooks{} : found->second;
}

std::vector<Hooks> findHooks(std::string_view code, int length, std::span<const std::string_view> words)
{
    std::vector<Hooks> hooks(words.size());
    if (words.empty() || length + 1 > kMaxWordLength)
        return hooks;
    // Only the tails and heads that are words asked about are kept.
    const std::unordered_set<std::string_view> wanted(words.begin(), words.end());
    HookTable table;
    WordList list = openWordList(code, length + 1);
    while (!list.atEnd()) {
        const std::string_view word = list.nextWord();
        if (word.size() < 2)
            continue;
        const std::string_view tail = word.substr(1), head = word.substr(0, word.size() - 1);
        if (wanted.count(tail))
            table.addFront(tail, word.front());
        if (wanted.count(head))
            table.addBack(head, word.back());
    }
    for (std::size_t i = 0; i < words.size(); ++i)
        hooks[i] = table.of(words[i]);
    return hooks;
}

} // namespace lettrino
