#include "search_run.h"

#include "word_list.h"
#include "word_score.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <optional>
#include <span>

namespace lettrino {

struct SearchRun::HookScratch {
    // The list read last (the length one longer than the length being
    // read), kept with the places of its words that may hold a word of the
    // length being read (WordMatcher::screen): they serve that length's
    // hooks. The list being read gathers its own for the next length.
    int keptFor = 0; // the length `kept` serves, 0 for none
    std::unique_ptr<WordList> kept;
    // Lists read before, whose buffers the next lists are read into.
    std::vector<std::unique_ptr<WordList>> spare;
    std::unique_ptr<WordList> open(const std::filesystem::path &path)
    {
        if (spare.empty())
            return std::make_unique<WordList>(path);
        std::unique_ptr<WordList> list = std::move(spare.back());
        spare.pop_back();
        list->reopen(path);
        return list;
    }
    void giveBack(std::unique_ptr<WordList> list)
    {
        if (list)
            spare.push_back(std::move(list));
    }
    std::vector<WordPlace> candidates, nextCandidates;
    std::size_t candidateCount = 0;
    // The words found in the list being read (the first foundCount), views
    // into it.
    std::vector<std::string_view> found;
    std::size_t foundCount = 0;
    std::span<const std::string_view> foundWords() const { return {found.data(), foundCount}; }
    HookSet hookSet;
};

namespace {
// A thread's buffers for runs with hooks, kept from one run to the next:
// a run fills some hundreds of kilobytes of them, and reads its lists into
// two or three buffers of half a megabyte, which fresh memory would make it
// pay again, page by page, at every search.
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
        m_scratch->keptFor = 0;
        m_scratch->giveBack(std::move(m_scratch->kept));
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

    if (m_scratch)
        m_scratch->giveBack(std::move(m_scratch->kept));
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

int SearchRun::searchLengthWithHooks(int n, const WordMatcher &matcher, Tally &tally)
{
    HookScratch &s = *m_scratch;
    std::unique_ptr<WordList> list = s.open(m_lists.path(m_host.dictionaryCode(), n));
    // No length follows an exact search or the shortest length.
    const bool gather = m_query.lengthMode != LengthMode::Exact && lengthAllowed(m_query, n - 1);
    // The words found are views into the list, which lives until they are
    // reported, and beyond while it serves the next length's hooks. A word
    // equal to the one reported before it is passed over when reported.
    // While gathering, each word that may count is written in any case and
    // counted as found only when it passes: whether it does is not
    // predictable.
    std::size_t count = 0, candidates = 0;
    const char *const text = list->text();
    // Slots written through pointers held here, with room for one more
    // word: the stores through them cannot change the vectors'.
    s.found.resize(std::max<std::size_t>(s.found.size(), 256));
    s.nextCandidates.resize(std::max<std::size_t>(s.nextCandidates.size(), 256));
    std::string_view *found = s.found.data();
    WordPlace *places = s.nextCandidates.data();
    std::size_t room = std::min(s.found.size(), s.nextCandidates.size()); // for count and candidates alike
    while (!m_stopRequested && !list->atEnd()) {
        m_host.pumpEvents();
        const std::string_view word = list->nextWord();
        if (gather) {
            const WordMatcher::Screen screen = matcher.screen(word);
            if (!screen.any)
                continue;
            places[candidates++] =
                WordPlace{static_cast<std::uint32_t>(word.data() - text), static_cast<std::uint32_t>(word.size())};
            found[count] = word;
            count += screen.whole;
        } else {
            if (!matcher.matches(word))
                continue;
            found[count++] = word;
        }
        if (candidates == room || count == room) [[unlikely]] {
            s.found.resize(2 * room);
            s.nextCandidates.resize(2 * room);
            found = s.found.data();
            places = s.nextCandidates.data();
            room *= 2;
        }
    }
    s.foundCount = count;

    if (count > 0 && n < kMaxWordLength) {
        s.hookSet.assignListWords(s.foundWords());
        if (s.keptFor == n) {
            s.hookSet.offerListWords(s.kept->text(), std::span(s.candidates.data(), s.candidateCount));
        } else {
            // The first length: its longer list, which the search does not
            // read, read for these words alone, to its end even after a
            // stop, or they would lack hooks.
            std::unique_ptr<WordList> longer = s.open(m_lists.path(m_host.dictionaryCode(), n + 1));
            s.hookSet.offerList(*longer, [this] { m_host.pumpEvents(); });
            s.giveBack(std::move(longer));
        }
    }
    int groupCount = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view word = s.found[i];
        if (word == tally.lastAccepted)
            continue;
        report(word, n, ++groupCount, n < kMaxWordLength ? s.hookSet.of(i) : Hooks{},
               m_query.jokers > 0 ? matcher.blankPositions(word) : 0, tally);
    }

    // What this list gathered serves the next length, unless it was stopped.
    const bool next = gather && !m_stopRequested;
    std::swap(s.candidates, s.nextCandidates);
    s.candidateCount = candidates;
    s.giveBack(std::move(s.kept));
    s.keptFor = next ? n - 1 : 0;
    if (next)
        s.kept = std::move(list);
    else
        s.giveBack(std::move(list));
    return groupCount;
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
