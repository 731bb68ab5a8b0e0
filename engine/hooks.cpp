#include "hooks.h"

#include "dictionary.h"
#include "word_list.h"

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
    std::vector<std::uint64_t> keys(words.size());
    for (std::size_t w = 0; w < words.size(); ++w)
        keys[w] = packHookWord(words[w]);
    assign(words, keys);
}

void HookSet::assign(std::span<const std::string_view> words, std::span<const std::uint64_t> keys)
{
    // At most half full, so that a word that is not there (most of those
    // offered) is told after a probe or two.
    std::size_t size = 16;
    while (size < 2 * words.size())
        size *= 2;
    m_keys.assign(size, 0);
    m_slotWord.resize(size);
    m_mask = size - 1;
    m_shift = 64 - std::countr_zero(size);
    m_others.clear();
    m_prefixes.fill(0);
    m_bloom.fill(0);
    m_first.resize(words.size());
    m_hooks.assign(words.size(), Hooks{});
    for (std::uint32_t w = 0; w < words.size(); ++w) {
        const std::uint64_t key = keys[w];
        if (key == 0) {
            const std::string_view word = words[w];
            const unsigned prefix = prefixKey(word);
            m_prefixes[prefix >> 6] |= std::uint64_t{1} << (prefix & 63);
            m_first[w] = m_others.try_emplace(word, w).first->second;
            continue;
        }
        const unsigned prefix = prefixKey(key, words[w].size());
        m_prefixes[prefix >> 6] |= std::uint64_t{1} << (prefix & 63);
        const std::uint64_t hash = hashOf(key);
        m_bloom[bloomBit(hash) >> 6] |= std::uint64_t{1} << (bloomBit(hash) & 63);
        std::size_t i = static_cast<std::size_t>(hash >> m_shift);
        while (m_keys[i] != 0 && m_keys[i] != key)
            i = (i + 1) & m_mask;
        if (m_keys[i] == 0) {
            m_keys[i] = key;
            m_slotWord[i] = w;
        }
        m_first[w] = m_slotWord[i];
    }
}

void HookSet::offerPackedWords(std::span<const std::uint64_t> keys, std::size_t letters, std::uint64_t tailFlag,
                               std::uint64_t headFlag)
{
    if (letters < 2)
        return;
    constexpr std::uint32_t kBack = std::uint32_t{1} << 31;
    const std::size_t firstShift = 5 * (letters - 1);
    const std::uint64_t tailMask = (std::uint64_t{1} << firstShift) - 1;
    m_parts.resize(2 * keys.size() + 2);
    std::size_t count = 0;
    for (const std::uint64_t k : keys) {
        const std::uint64_t word = k & ~(tailFlag | headFlag);
        const std::uint64_t tailKey = word & tailMask, headKey = word >> 5;
        m_parts[count] = {tailKey, LetterSet{1} << ((word >> firstShift) - 1)};
        count += static_cast<std::size_t>(((k & tailFlag) != 0) & mayHoldKey(tailKey));
        m_parts[count] = {headKey, kBack | LetterSet{1} << ((word & 31) - 1)};
        count += static_cast<std::size_t>(((k & headFlag) != 0) & mayHoldKey(headKey));
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Part part = m_parts[i];
        if (const std::uint32_t w = findInTable(part.key); w != kNone) {
            if (part.letter & kBack)
                m_hooks[w].back |= part.letter & ~kBack;
            else
                m_hooks[w].front |= part.letter;
        }
    }
}

std::uint32_t HookSet::find(std::string_view word) const
{
    const std::uint64_t key = packHookWord(word);
    if (key != 0)
        return find(key);
    const auto found = m_others.find(word);
    return found == m_others.end() ? kNone : found->second;
}

std::vector<Hooks> findHooks(const WordListSource &lists, std::string_view code, int length,
                             std::span<const std::string_view> words)
{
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
    longer.rewind();
    while (!longer.atEnd())
        set.offerListWord(longer.nextWord());
    for (std::size_t i = 0; i < words.size(); ++i)
        hooks[i] = set.of(i);
    return hooks;
}

} // namespace lettrino
