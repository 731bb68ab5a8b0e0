#include "search_run.h"

#include "word_list.h"
#include "word_score.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <span>

namespace lettrino {

// The words of a list kept for their tail or head (or both), which the
// matcher accepts and which may therefore be words of the next length:
// packed keys with the two flags on top, for words of the list's length
// that pack; the rest, rare, as text.
namespace {
constexpr std::uint64_t kTailFlag = std::uint64_t{1} << 62, kHeadFlag = std::uint64_t{1} << 63;
} // namespace

// Named rather than file-local: the run's scratch, declared in the header,
// holds two of them.
namespace search_run_detail {
struct Candidates {
    std::size_t letters = 0; // of the packed words
    std::vector<std::uint64_t> packed;
    struct Other {
        std::string word;
        bool tail, head;
    };
    std::vector<Other> others;
    void clear(std::size_t newLetters)
    {
        letters = newLetters;
        packed.clear();
        others.clear();
    }
    // `key`: the word's packHookWord key.
    void add(std::string_view word, std::uint64_t key, WordMatcher::Parts parts)
    {
        if (key == 0 || word.size() != letters) {
            others.push_back({std::string(word), parts.tail, parts.head});
            return;
        }
        packed.push_back(key | (parts.tail ? kTailFlag : 0) | (parts.head ? kHeadFlag : 0));
    }
};
} // namespace search_run_detail
using search_run_detail::Candidates;

struct SearchRun::HookScratch {
    // What the list read last gathered for the length being read, and what
    // the list being read gathers for the next one.
    int candidatesFor = 0; // the length `candidates` serve, 0 for none
    Candidates candidates, nextCandidates;
    // The words found in the list being read (the first foundCount): views
    // into it, or into foundText once they are moved out of it; and their
    // packHookWord keys, taken while the word is at hand. The vectors only
    // grow: a slot past the count may be written without a test.
    std::vector<std::string_view> found;
    std::vector<std::uint64_t> foundKeys;
    std::size_t foundCount = 0;
    std::span<const std::string_view> foundWords() const { return {found.data(), foundCount}; }
    std::span<const std::uint64_t> foundWordKeys() const { return {foundKeys.data(), foundCount}; }
    // Writes slot i of found and foundKeys, growing both when full.
    void writeFound(std::size_t i, std::string_view word, std::uint64_t key)
    {
        if (i == found.size()) {
            found.resize(2 * i);
            foundKeys.resize(2 * i);
        }
        found[i] = word;
        foundKeys[i] = key;
    }
    std::string foundText;
    HookSet hookSet;
};

namespace {
// A thread's buffers for runs with hooks, kept from one run to the next:
// a run fills some hundreds of kilobytes of them, which fresh memory would
// make it pay again, page by page, at every search.
thread_local bool t_scratchInUse = false;
} // namespace

SearchRun::SearchRun(WordListSource lists, SearchQuery query, SearchHost &host, RunOptions options)
    : m_lists(std::move(lists)), m_query(std::move(query)), m_host(host), m_options(options)
{
}

SearchRun::~SearchRun() = default;

void SearchRun::execute()
{
    Tally tally;
    RunEndReason reason = RunEndReason::Done;
    if (m_query.lengthMode == LengthMode::Support)
        searchSupport(tally);
    else
        reason = searchLengths(tally);

    RunEndedReport ended;
    ended.reason = reason;
    ended.totalCount = tally.totalCount;
    ended.bestWord = tally.bestWord;
    ended.bestScore = tally.bestScore;
    ended.bestWordBlanksZero = tally.bestWordBlanksZero;
    ended.bestScoreBlanksZero = tally.bestScoreBlanksZero;
    m_host.runEnded(ended);
}

RunEndReason SearchRun::searchLengths(Tally &tally)
{
    const WordMatcher matcher(m_query);
    RunEndReason reason = RunEndReason::BoundReached;
    const int first = m_query.lengthMode == LengthMode::Exact ? m_query.length : maxLength(m_query);
    // A run started from inside another's host (none is, today) takes
    // buffers of its own.
    struct ScratchClaim {
        bool held = false;
        ~ScratchClaim()
        {
            if (held)
                t_scratchInUse = false;
        }
    } claim;
    if (m_options.hooks) {
        static thread_local HookScratch shared;
        if (!t_scratchInUse) {
            t_scratchInUse = claim.held = true;
            m_scratch = &shared;
        } else {
            m_ownScratch = std::make_unique<HookScratch>();
            m_scratch = m_ownScratch.get();
        }
        m_scratch->candidatesFor = 0;
    }
    for (int n = first; lengthAllowed(m_query, n); --n) {
        // Once stopped, the lengths left count as lengths without words.
        const int groupCount = m_stopRequested         ? 0
                               : m_options.hooks ? searchLengthWithHooks(n, matcher, tally)
                                                 : searchLength(n, matcher, tally);
        if (m_query.lengthMode == LengthMode::Exact ||
            (m_query.lengthMode == LengthMode::Longest && groupCount > 0)) {
            reason = RunEndReason::Done;
            break;
        }
    }
    return reason;
}

// Inline: the search without hooks calls it for every word it accepts.
// `blanks`: the word's blanks' places (WordMatcher::blankPositions).
inline void SearchRun::report(std::string_view word, int n, int groupCount, Hooks hooks, std::uint64_t blanks,
                              Tally &tally, char support)
{
    tally.lastAccepted.assign(word);
    ++tally.totalCount;
    const LetterValues &values = letterValues(m_host.uiLanguage());
    const int score = wordScore(word, values);
    if (score > tally.bestScore) {
        tally.bestScore = score;
        tally.bestWord.assign(word);
    }
    const int scoreBlanksZero = score - blanksWorth(word, values, blanks);
    if (scoreBlanksZero > tally.bestScoreBlanksZero) {
        tally.bestScoreBlanksZero = scoreBlanksZero;
        tally.bestWordBlanksZero.assign(word);
    }
    WordAcceptedReport r;
    r.word = tally.lastAccepted;
    r.score = score;
    r.blanks = blanks;
    r.scoreBlanksZero = scoreBlanksZero;
    r.hooks = hooks;
    r.support = support;
    r.length = n;
    r.newGroup = groupCount == 1;
    r.groupCount = groupCount;
    r.totalCount = tally.totalCount;
    r.bestWord = tally.bestWord;
    r.bestScore = tally.bestScore;
    r.bestWordBlanksZero = tally.bestWordBlanksZero;
    r.bestScoreBlanksZero = tally.bestScoreBlanksZero;
    m_host.wordAccepted(r);
}

int SearchRun::searchLength(int n, const WordMatcher &matcher, Tally &tally)
{
    int groupCount = 0;
    WordList list = m_lists.open(m_host.dictionaryCode(), n);
    // A pattern's words all hold its anchor: the lines without it are
    // passed over unread.
    const WordPattern::Anchor anchor = matcher.anchor();
    while (!m_stopRequested && !list.atEnd()) {
        m_host.pumpEvents();
        const std::string_view word =
            anchor.first != 0 ? list.nextWordHolding(anchor.first, anchor.second, anchor.gap) : list.nextWord();
        if (word.empty())
            break;
        // The letters the blanks supply come with the letter count: a word
        // that needs none, as many do, has no blank's place to look for.
        int missing;
        if (!matcher.matches(word, missing) || word == tally.lastAccepted)
            continue;
        report(word, n, ++groupCount, Hooks{}, missing > 0 ? matcher.blankPositions(word) : 0, tally);
    }
    return groupCount;
}

void SearchRun::keepFoundWords()
{
    std::size_t size = 0;
    for (const std::string_view word : m_scratch->foundWords())
        size += word.size();
    std::string &text = m_scratch->foundText;
    text.clear();
    text.reserve(size);
    for (const std::string_view word : m_scratch->foundWords())
        text.append(word);
    std::size_t at = 0;
    for (std::string_view &word : std::span(m_scratch->found.data(), m_scratch->foundCount)) {
        word = std::string_view(text).substr(at, word.size());
        at += word.size();
    }
}

int SearchRun::searchLengthWithHooks(int n, const WordMatcher &matcher, Tally &tally)
{
    std::optional<WordList> list;
    list.emplace(m_lists.path(m_host.dictionaryCode(), n));
    // No length follows an exact search or the shortest length.
    const bool gather = m_query.lengthMode != LengthMode::Exact && lengthAllowed(m_query, n - 1);
    HookScratch &s = *m_scratch;
    s.nextCandidates.clear(static_cast<std::size_t>(n));
    // The words found are views into the list, which lives until they are
    // reported; the last word accepted before them is the tally's. While
    // gathering, each word that may count is written in any case and
    // counted only when kept: whether a word is kept is not predictable.
    std::string_view last = tally.lastAccepted;
    std::uint64_t lastKey = 0; // of `last`, when it is a word of this list that packs
    std::size_t count = 0;
    if (s.found.size() < 256) {
        s.found.resize(256);
        s.foundKeys.resize(256);
    }
    while (!m_stopRequested && !list->atEnd()) {
        m_host.pumpEvents();
        const std::string_view word = list->nextWord();
        if (gather) {
            const WordMatcher::Parts parts = matcher.matchesWithParts(word);
            if (!(parts.whole | parts.tail | parts.head))
                continue;
            // A word of the list being read: packed 8 letters at a time.
            const std::uint64_t key = packHookWordAhead(word);
            if (parts.tail | parts.head)
                s.nextCandidates.add(word, key, parts);
            s.writeFound(count, word, key);
            // Equal words have equal keys; a word that does not pack is
            // compared as text.
            const bool fresh = key != 0 ? key != lastKey : word != last;
            const bool take = parts.whole & fresh;
            count += take;
            lastKey = take ? key : lastKey;
            last = take ? word : last;
            continue;
        }
        if (!matchWord(matcher, word, last))
            continue;
        s.writeFound(count++, word, packHookWordAhead(word));
        last = word;
    }
    s.foundCount = count;
    const bool complete = !m_stopRequested;

    if (count > 0 && n < kMaxWordLength) {
        if (s.candidatesFor != n) {
            // The first length: its longer list, read for these words alone,
            // to its end even after a stop, or they would lack hooks. The
            // words found move out of their list first, so that one list at
            // a time is in memory.
            keepFoundWords();
            list.reset();
            s.hookSet.assign(s.foundWords(), s.foundWordKeys());
            WordList longer = m_lists.open(m_host.dictionaryCode(), n + 1);
            while (!longer.atEnd()) {
                m_host.pumpEvents();
                s.hookSet.offerListWord(longer.nextWord());
            }
        } else {
            findFoundHooks();
        }
    }
    int groupCount = 0;
    for (std::size_t i = 0; i < count; ++i)
        report(s.found[i], n, ++groupCount, n < kMaxWordLength ? s.hookSet.of(i) : Hooks{},
               m_query.jokers > 0 ? matcher.blankPositions(s.found[i]) : 0, tally);

    // What this list gathered serves the next length.
    std::swap(s.candidates, s.nextCandidates);
    s.candidatesFor = gather && complete ? n - 1 : 0;
    return groupCount;
}

void SearchRun::findFoundHooks()
{
    HookScratch &s = *m_scratch;
    s.hookSet.assign(s.foundWords(), s.foundWordKeys());
    const Candidates &c = s.candidates;
    s.hookSet.offerPackedWords(c.packed, c.letters, kTailFlag, kHeadFlag);
    for (const Candidates::Other &o : c.others)
        s.hookSet.offer(o.word, o.tail, o.head);
}

namespace {
// The place of the blank that X takes over when it joins the pool: the first
// of X's letters that the pool lacks, which the blanks' walk gives a blank.
std::uint64_t firstBlankOf(std::string_view word, char x, std::uint64_t blanks)
{
    for (std::size_t i = 0; i < word.size() && i < 64; ++i)
        if (word[i] == x && (blanks >> i & 1u))
            return std::uint64_t{1} << i;
    return 0;
}
} // namespace

void SearchRun::searchSupport(Tally &tally)
{
    const SearchQuery bingos = bingoQuery(m_query);
    const WordMatcher matcher(bingos);
    const int n = bingos.length;
    const bool hooks = m_options.hooks;

    // The bingos, as their Exact search finds them. With hooks they wait for
    // the longer list, copied out of theirs.
    std::vector<std::string> heldWords;
    std::vector<std::uint64_t> heldBlanks;
    int groupCount = 0;
    if (lengthAllowed(bingos, n)) {
        WordList list = m_lists.open(m_host.dictionaryCode(), n);
        std::string_view last;
        while (!m_stopRequested && !list.atEnd()) {
            m_host.pumpEvents();
            const std::string_view word = list.nextWord();
            if (word.empty())
                break;
            int missing;
            if (!matcher.matches(word, missing) || word == last)
                continue;
            last = word;
            const std::uint64_t blanks = missing > 0 ? matcher.blankPositions(word) : 0;
            if (hooks) {
                heldWords.emplace_back(word);
                heldBlanks.push_back(blanks);
            } else {
                report(word, n, ++groupCount, Hooks{}, blanks, tally);
            }
        }
    }

    // The longer list, once: each word with the letters that support it,
    // as the 26 Exact searches with a board letter would find it, the last
    // word each of them accepted included.
    struct Supported {
        char letter;
        std::string_view word; // into `longer`
        std::uint64_t blanks;
    };
    std::vector<Supported> supported;
    std::optional<WordList> longer;
    if (!m_stopRequested && lengthAllowed(bingos, n + 1)) {
        longer.emplace(m_lists.path(m_host.dictionaryCode(), n + 1));
        std::array<std::string_view, 26> last{};
        while (!m_stopRequested && !longer->atEnd()) {
            m_host.pumpEvents();
            const std::string_view word = longer->nextWord();
            if (word.empty())
                break;
            std::uint32_t letters = matcher.supportLetters(word);
            if (letters == 0)
                continue;
            const std::uint64_t blanks = matcher.blankPositions(word);
            for (; letters != 0; letters &= letters - 1) {
                const int x = std::countr_zero(letters);
                std::string_view &lastOfX = last[static_cast<std::size_t>(x)];
                if (word == lastOfX)
                    continue;
                lastOfX = word;
                const char letter = static_cast<char>('A' + x);
                supported.push_back({letter, word, blanks & ~firstBlankOf(word, letter, blanks)});
            }
        }
        std::stable_sort(supported.begin(), supported.end(),
                         [](const Supported &a, const Supported &b) { return a.letter < b.letter; });
    }

    std::vector<Hooks> supportedHooks;
    if (hooks) {
        // Read to their ends even after a stop, or the words found would
        // lack hooks.
        const std::vector<std::string_view> views(heldWords.begin(), heldWords.end());
        const std::vector<Hooks> bingoHooks =
            longer ? findHooks(*longer, views) : findHooks(m_lists, m_host.dictionaryCode(), n, views);
        for (std::size_t i = 0; i < heldWords.size(); ++i)
            report(heldWords[i], n, ++groupCount, bingoHooks[i], heldBlanks[i], tally);
        std::vector<std::string_view> words;
        words.reserve(supported.size());
        for (const Supported &s : supported)
            words.push_back(s.word);
        supportedHooks = findHooks(m_lists, m_host.dictionaryCode(), n + 1, words);
    }
    groupCount = 0;
    for (std::size_t i = 0; i < supported.size(); ++i)
        report(supported[i].word, n + 1, ++groupCount, hooks ? supportedHooks[i] : Hooks{}, supported[i].blanks,
               tally, supported[i].letter);
}

} // namespace lettrino
