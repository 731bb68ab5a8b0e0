/*
 * Finds hooks by cutting the first or last letter off each longer word and looking up what remains
 * in a hash table of the group's words. Assigning comes first, since it sizes the table and
 * empties the hooks. Words offered afterwards add letter bits to the first of equal words, which
 * m_first leads every repeat to. Bulk offers go in batches, screened by the bitmap before the
 * table is searched.
 */
#include "hooks.h"

#include "dictionary.h"
#include "word_list.h"

#include <algorithm>

namespace lettrino {

std::string letterSetText(LetterSet letters)
{
    std::string text;
    for (char c = 'A'; c <= 'Z'; ++c)
        if (letters & letterBit(c))
            text += c;
    return text;
}

void HookSet::assign(std::span<const std::string_view> words)
{
    assignWords<false>(words);
}

void HookSet::assignListWords(std::span<const std::string_view> words)
{
    assignWords<true>(words);
}

template <bool kAhead>
void HookSet::assignWords(std::span<const std::string_view> words)
{
    // At most half full, so that a word that is not there (most of those
    // offered) is told after a probe or two.
    std::size_t size = 16;
    // Doubling keeps the size a power of two, which the mask and shift rely on: 20 words need 40
    // slots, so 64 are made.
    while (size < 2 * words.size())
        size *= 2;
    m_slots.assign(size, Slot{0, kNone, 0});
    m_mask = size - 1;
    // With 64 slots the shift is 58, so a key's top six bits give a slot from 0 to 63.
    m_shift = 64 - std::countr_zero(size);
    m_others.clear();
    m_bloom.fill(0);
    m_words = words;
    m_bytes.resize(words.size());
    m_first.resize(words.size());
    m_hooks.assign(words.size(), Hooks{});
    for (std::uint32_t w = 0; w < words.size(); ++w) {
        const std::string_view word = words[w];
        if (word.size() > kKeyedLetters) {
            // try_emplace leaves an earlier equal word in place, so a repeat gets that word's
            // index.
            m_first[w] = m_others.try_emplace(word, w).first->second;
            continue;
        }
        const WordBytes bytes = kAhead ? wordBytesAhead(word.data(), word.size()) : wordBytes(word);
        m_bytes[w] = bytes;
        const std::uint64_t key = keyOf(bytes);
        m_bloom[bloomBit(key) >> 6] |= std::uint64_t{1} << (bloomBit(key) & 63);
        std::size_t i = static_cast<std::size_t>(key >> m_shift);
        // Probing wraps round and must end, as at least half the slots stay empty.
        while (m_slots[i].word != kNone && !holds(m_slots[i], key, word.size(), bytes))
            i = (i + 1) & m_mask;
        if (m_slots[i].word == kNone)
            m_slots[i] = {key, w, static_cast<std::uint32_t>(word.size())};
        m_first[w] = m_slots[i].word;
    }
}

void HookSet::offerListWords(const char *text, std::span<const WordPlace> words)
{
    // Each batch restarts m_parts from 0, so its parts must be looked up before the next is
    // screened.
    for (std::size_t first = 0; first < words.size(); first += kScreenedWords) {
        const std::size_t end = std::min(words.size(), first + kScreenedWords);
        std::size_t count = 0;
        for (std::size_t i = first; i < end; ++i)
            count = screenParts(text + words[i].offset, words[i].length, count);
        findParts(count);
    }
}

void HookSet::markPrefixes()
{
    m_prefixes.fill(0);
    // Shorter words need no bit: offerList tests prefixes only when both parts have four letters
    // or more.
    for (const std::string_view word : m_words)
        if (word.size() >= 4) {
            const unsigned prefix = prefixBit(word.data());
            m_prefixes[prefix >> 6] |= std::uint64_t{1} << (prefix & 63);
        }
}

void HookSet::findParts(std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Part &part = m_parts[i];
        if (const std::uint32_t w = findInTable(part.key, part.at, part.letters); w != kNone) {
            // The top bit only tells the side, and is stripped so that the set holds letters
            // alone.
            if (part.letter & kBack)
                m_hooks[w].back |= part.letter & ~kBack;
            else
                m_hooks[w].front |= part.letter;
        }
    }
}

std::uint32_t HookSet::find(std::string_view word) const
{
    if (word.size() <= kKeyedLetters) {
        const WordBytes bytes = wordBytes(word);
        const std::uint64_t key = keyOf(bytes);
        // A clear bit proves the word absent; a set one may come from another key, so the table
        // decides.
        if (!mayHold(key))
            return kNone;
        for (std::size_t i = static_cast<std::size_t>(key >> m_shift);; i = (i + 1) & m_mask) {
            if (m_slots[i].word == kNone)
                return kNone;
            if (holds(m_slots[i], key, word.size(), bytes))
                return m_slots[i].word;
        }
    }
    const auto found = m_others.find(word);
    return found == m_others.end() ? kNone : found->second;
}

std::vector<Hooks> findHooks(const WordListSource &lists, std::string_view code, int length,
                             std::span<const std::string_view> words)
{
    // Words of 15 letters would need a list of 16, so their hooks stay empty and no list is
    // opened.
    if (words.empty() || length + 1 > kMaxWordLength)
        return std::vector<Hooks>(words.size());
    WordList list = lists.open(code, length + 1);
    return findHooks(list, words);
}

std::vector<Hooks> findHooks(WordList &longer, std::span<const std::string_view> words)
{
    std::vector<Hooks> hooks(words.size());
    if (words.empty())
        return hooks;
    HookSet set;
    set.assign(words);
    set.offerList(longer, [] {});
    for (std::size_t i = 0; i < words.size(); ++i)
        hooks[i] = set.of(i);
    return hooks;
}

} // namespace lettrino
