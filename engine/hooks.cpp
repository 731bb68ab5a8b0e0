#include "hooks.h"

#include "dictionary.h"
#include "word_list.h"

#include <algorithm>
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

std::size_t HookTable::slotOf(std::uint64_t key) const
{
    // Fibonacci hashing; the table's size is a power of two.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
    while (m_slots[i].key != 0 && m_slots[i].key != key)
        i = (i + 1) & mask;
    return i;
}

void HookTable::grow()
{
    std::vector<Slot> old = std::move(m_slots);
    // A run of seven letters and two blanks adds some 12,000 words a length.
    m_slots.assign(old.empty() ? 32768 : old.size() * 2, Slot{});
    for (const Slot &s : old)
        if (s.key != 0)
            m_slots[slotOf(s.key)] = s;
}

void HookTable::add(std::string_view word, Hooks hooks)
{
    if (hooks.front == 0 && hooks.back == 0)
        return; // a character outside A-Z is no hook
    const std::uint64_t key = pack(word);
    if (key == 0) {
        Hooks &h = m_others.try_emplace(std::string(word)).first->second;
        h.front |= hooks.front;
        h.back |= hooks.back;
        return;
    }
    if ((m_used + 1) * 2 > m_slots.size())
        grow();
    Slot &s = m_slots[slotOf(key)];
    if (s.key == 0) {
        s.key = key;
        ++m_used;
    }
    s.hooks.front |= hooks.front;
    s.hooks.back |= hooks.back;
}

void HookTable::clear()
{
    if (m_used > 0)
        std::fill(m_slots.begin(), m_slots.end(), Slot{});
    m_used = 0;
    m_others.clear();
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
    const std::uint64_t key = pack(word);
    if (key == 0) {
        const auto found = m_others.find(word);
        return found == m_others.end() ? Hooks{} : found->second;
    }
    if (m_slots.empty())
        return {};
    return m_slots[slotOf(key)].hooks; // an empty slot holds no hooks
}

std::string HookMerge::unpack(std::uint64_t key)
{
    std::string word;
    for (; key != 0; key >>= 5)
        word.insert(word.begin(), static_cast<char>('A' - 1 + (key & 31)));
    return word;
}

void HookMerge::toTable()
{
    for (std::size_t i = 0; i < m_fronts.size(); ++i)
        for (const std::uint64_t key : m_fronts[i])
            m_table.addFront(unpack(key), static_cast<char>('A' + i));
    for (const std::uint64_t key : m_backs)
        m_table.addBack(unpack(key >> 5), static_cast<char>('A' - 1 + (key & 31)));
    m_inTable = true;
}

void HookMerge::addFront(std::string_view tail, char letter)
{
    if (letterBit(letter) == 0)
        return; // a character outside A-Z is no hook
    if (m_inTable) {
        m_table.addFront(tail, letter);
        return;
    }
    std::vector<std::uint64_t> &run = m_fronts[static_cast<std::size_t>(letter - 'A')];
    const std::uint64_t key = pack(tail);
    if (key == 0 || (!run.empty() && key < run.back())) {
        toTable();
        m_table.addFront(tail, letter);
        return;
    }
    if (run.empty())
        m_frontNext[static_cast<std::size_t>(letter - 'A')] = key;
    run.push_back(key);
}

void HookMerge::addBack(std::string_view head, char letter)
{
    if (letterBit(letter) == 0)
        return;
    if (m_inTable) {
        m_table.addBack(head, letter);
        return;
    }
    const std::uint64_t key = head.size() < kPackedLetters ? pack(head) : 0;
    const std::uint64_t entry = (key << 5) | static_cast<std::uint64_t>(letter - 'A' + 1);
    if (key == 0 || (!m_backs.empty() && entry < m_backs.back())) {
        toTable();
        m_table.addBack(head, letter);
        return;
    }
    m_backs.push_back(entry);
}

Hooks HookMerge::of(std::string_view word)
{
    if (m_inTable)
        return m_table.of(word);
    // A word that does not pack has no packed tail or head to meet: any
    // would have sent the length to the table.
    const std::uint64_t key = pack(word);
    if (key == 0)
        return {};
    if (key < m_lastAsked) {
        toTable();
        return m_table.of(word);
    }
    m_lastAsked = key;
    Hooks hooks;
    // The key each run's cursor is on, side by side: one pass over 26 of them
    // tells which runs hold the word and which must move on.
    LetterSet behind = 0;
    for (std::size_t i = 0; i < m_frontNext.size(); ++i) {
        behind |= static_cast<LetterSet>(m_frontNext[i] < key) << i;
        hooks.front |= static_cast<LetterSet>(m_frontNext[i] == key) << i;
    }
    for (; behind != 0; behind &= behind - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(behind));
        const std::vector<std::uint64_t> &run = m_fronts[i];
        std::size_t at = m_frontAt[i];
        while (at < run.size() && run[at] < key)
            ++at;
        m_frontAt[i] = at;
        m_frontNext[i] = at < run.size() ? run[at] : kNone;
        hooks.front |= static_cast<LetterSet>(m_frontNext[i] == key) << i;
    }
    if (word.size() < kPackedLetters) {
        const std::uint64_t first = key << 5;
        while (m_backAt < m_backs.size() && m_backs[m_backAt] < first)
            ++m_backAt;
        for (std::size_t at = m_backAt; at < m_backs.size() && (m_backs[at] >> 5) == key; ++at)
            hooks.back |= LetterSet{1} << ((m_backs[at] & 31) - 1);
    }
    return hooks;
}

void HookMerge::clear()
{
    for (std::vector<std::uint64_t> &run : m_fronts)
        run.clear();
    m_frontAt.fill(0);
    m_frontNext.fill(kNone);
    m_backs.clear();
    m_backAt = 0;
    m_lastAsked = 0;
    if (m_inTable)
        m_table.clear();
    m_inTable = false;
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
