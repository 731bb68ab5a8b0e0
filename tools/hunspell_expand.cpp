/*
 * Expands a Hunspell affix file and dictionary into the word forms they spell, each paired with
 * its root. The affix text is parsed first, since its flag type decides how the dictionary's flags
 * are read; its rules are grouped in classes looked up by flag. Each dictionary entry that passes
 * the filters then goes to one Expander, which applies prefixes and suffixes to the root and
 * appends the results to a shared list. One budget covers the whole dictionary, and passing it
 * throws through the nested loops up to the entry loop. The list is sorted and freed of duplicates
 * at the end; a failure gives no list, only an error line.
 */
#include "hunspell_expand.h"

#include <QChar>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <unordered_map>

namespace lettrino::import {

namespace {

using Flag = std::uint32_t;
using Flags = std::vector<Flag>;
// Marks an option that the affix file has not set. The numeric flag parser refuses 0, so no
// numeric flag can take this value.
constexpr Flag kNoFlag = 0;

// Flag lists are kept sorted and unique (see asSet), so that a line of
// thousands of flags costs a search, not a walk, at each affix tried.
bool has(const Flags &flags, Flag flag)
{
    // The first test lets callers ask about an option that was never set: the answer is no,
    // whatever the list holds. The search itself needs a list that went through asSet.
    return flag != kNoFlag && std::binary_search(flags.begin(), flags.end(), flag);
}

// Puts a flag list in the form that has() needs. The flags B, A, B become A, B, so a class named
// twice on a line is still applied once.
Flags asSet(Flags flags)
{
    std::sort(flags.begin(), flags.end());
    // unique only removes equal neighbours, hence the sort before it.
    flags.erase(std::unique(flags.begin(), flags.end()), flags.end());
    return flags;
}

// Strict UTF-8: a dictionary in another encoding must fail, not expand into
// mangled words.
bool decodeUtf8(std::string_view bytes, std::u32string &out)
{
    out.clear();
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int extra;
        char32_t c;
        // The high bits of the lead byte tell how many bytes follow, and its low bits start the
        // code point. For é, the bytes C3 A9, the lead gives 3 and one byte to follow; the loop
        // below then makes 3 * 64 + 0x29 = 0xE9.
        if (lead < 0x80) {
            extra = 0;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
        } else {
            return false;
        }
        // The last byte of the sequence must lie inside the text, so a sequence cut short at the
        // end is refused before its missing bytes are read.
        if (i + static_cast<std::size_t>(extra) >= bytes.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each length, indexed by the number of following
        // bytes. It refuses overlong spellings: C0 80 decodes to 0 in two bytes, below the minimum
        // of 0x80. Surrogates and values above 0x10FFFF are refused with them.
        static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// The reverse of decodeUtf8, which has already refused surrogates and values out of range, so
// nothing is checked again here. It adds to what `out` holds: a caller that wants only this text
// starts from an empty string.
void appendUtf8(std::string &out, const std::u32string &text)
{
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

// Cuts a line at runs of spaces and tabs, without empty fields. The fields are views into the line
// itself, not copies: the line must outlive them, and expandHunspellWithRoots relies on it to find
// where the first field ends.
std::vector<std::string_view> splitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        // Blanks at the end of the line leave nothing after them, and so no field.
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// Blank lines are kept, so that an index in the result plus one is the line number given in
// errors. "a\nb\n" gives "a", "b" and an empty last line; a carriage return before the newline is
// dropped.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // start may equal the size, which yields the empty line after a final newline; the step past
    // `end` then ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// How flags are written: one byte each, two bytes each, one UTF-8 character each, or decimal
// numbers parted by commas.
enum class FlagType { Char, Long, Utf8, Num };

// One position of an affix condition: any character, or a character in (or,
// negated, not in) a set.
struct ConditionItem {
    bool any = false;
    bool negated = false;
    std::u32string chars;

    bool matches(char32_t c) const
    {
        if (any)
            return true;
        // For [^ab], the letter c is not in the set and the item is negated, so the two differ and
        // it matches; the letter a is in the set, so it does not.
        const bool in = chars.find(c) != std::u32string::npos;
        return in != negated;
    }
};

// One affix rule: `strip` is taken off the word's end (or its start, for a prefix) and `add` put
// in its place, provided the condition fits the word as it was before the strip.
struct Rule {
    std::u32string strip;
    std::u32string add;
    std::vector<ConditionItem> condition;
    // The flags that a form made by this rule carries in turn: they open further affixes to it.
    // Kept as a set for has().
    Flags continuation;
    bool needsAffix = false; // the continuation holds NEEDAFFIX
    std::size_t fitCost = 1; // steps to try the rule: its strip and condition compared
};

// The rules that share one flag. `cross` holds the Y of the header: a prefix and a suffix are
// combined on one word only where the classes involved have it.
struct AffixClass {
    Flag flag = kNoFlag;
    bool cross = false;
    std::vector<Rule> rules;
};

// The parsed affix file. The maps hold positions rather than pointers, as the vectors still grow
// during parsing and would leave pointers dangling. Prefixes and suffixes are indexed apart, so
// one flag may name a class of each.
struct AffixFile {
    FlagType flagType = FlagType::Char;
    bool fullStrip = false;
    Flag needAffix = kNoFlag;
    Flag keepCase = kNoFlag;
    Flag noSuggest = kNoFlag;
    Flag forbidden = kNoFlag;
    std::vector<AffixClass> prefixes;
    std::vector<AffixClass> suffixes;
    std::unordered_map<Flag, std::size_t> prefixIndex;
    std::unordered_map<Flag, std::size_t> suffixIndex;

    // Null when no prefix class has this flag, which is common: the same lists also carry suffix
    // flags and markers such as KEEPCASE. The pointer points into the vector, so it holds only
    // while no class is added.
    const AffixClass *prefix(Flag flag) const
    {
        const auto it = prefixIndex.find(flag);
        return it == prefixIndex.end() ? nullptr : &prefixes[it->second];
    }
    const AffixClass *suffix(Flag flag) const
    {
        const auto it = suffixIndex.find(flag);
        return it == suffixIndex.end() ? nullptr : &suffixes[it->second];
    }
};

// Reads a list of flags as the file's flag type writes them, in order and with duplicates; callers
// that search the list pass it through asSet. An empty text is an empty list, while malformed text
// gives nothing.
std::optional<Flags> parseFlags(std::string_view text, FlagType type)
{
    Flags flags;
    switch (type) {
    case FlagType::Char:
        for (const char c : text)
            flags.push_back(static_cast<unsigned char>(c));
        break;
    case FlagType::Long:
        // An odd length would leave half a flag.
        if (text.size() % 2 != 0)
            return std::nullopt;
        // The first byte goes in the high half: "Aa" gives 0x4161, so "Aa" and "aA" stay distinct.
        for (std::size_t i = 0; i < text.size(); i += 2)
            flags.push_back(static_cast<Flag>(static_cast<unsigned char>(text[i])) << 8 |
                            static_cast<unsigned char>(text[i + 1]));
        break;
    case FlagType::Utf8: {
        std::u32string chars;
        if (!decodeUtf8(text, chars))
            return std::nullopt;
        flags.assign(chars.begin(), chars.end());
        break;
    }
    case FlagType::Num: {
        std::size_t start = 0;
        // Going on while start equals the size makes a trailing comma an error: "12," leaves an
        // empty number after it. The emptiness test spares a text without flags the same fate.
        while (start <= text.size() && !text.empty()) {
            std::size_t end = text.find(',', start);
            if (end == std::string_view::npos)
                end = text.size();
            Flag value = 0;
            const auto *first = text.data() + start;
            const auto *last = text.data() + end;
            const auto result = std::from_chars(first, last, value);
            // The digits must fill the whole piece and fit in 32 bits; 0 is refused because it
            // stands for no flag.
            if (result.ec != std::errc() || result.ptr != last || value == kNoFlag)
                return std::nullopt;
            flags.push_back(value);
            start = end + 1;
        }
        break;
    }
    }
    return flags;
}

// For places that take a single flag. With one-byte flags "AB" is refused, and so is é, which is
// two bytes.
std::optional<Flag> parseOneFlag(std::string_view text, FlagType type)
{
    const auto flags = parseFlags(text, type);
    if (!flags || flags->size() != 1)
        return std::nullopt;
    return flags->front();
}

// Gives one item for each character of the word that the condition looks at, so the item count is
// also the shortest word it can fit: "[^aeiou]y" gives two items.
std::optional<std::vector<ConditionItem>> parseCondition(const std::u32string &text)
{
    std::vector<ConditionItem> items;
    // A lone dot asks nothing of the word, not even a length, so it becomes an empty list rather
    // than one item.
    if (text == U".")
        return items;
    for (std::size_t i = 0; i < text.size(); ++i) {
        ConditionItem item;
        if (text[i] == U'.') {
            item.any = true;
        } else if (text[i] == U'[') {
            const std::size_t close = text.find(U']', i + 1);
            if (close == std::u32string::npos)
                return std::nullopt;
            std::size_t from = i + 1;
            if (from < close && text[from] == U'^') {
                item.negated = true;
                ++from;
            }
            item.chars = text.substr(from, close - from);
            // Jumps to the closing bracket; the loop's own step then moves past it.
            i = close;
        } else {
            item.chars = text.substr(i, 1);
        }
        items.push_back(std::move(item));
    }
    return items;
}

// Lines are counted from 0 in the code and from 1 in messages.
std::string lineError(std::size_t index, const std::string &what)
{
    return "line " + std::to_string(index + 1) + ": " + what;
}

// Reads the affix file in one pass; a PFX or SFX header also consumes the rule lines under it.
// Flags are parsed with the type known so far, so a FLAG line takes effect only for the lines
// after it. Keys not listed here are skipped. On failure `error` names the line.
std::optional<AffixFile> parseAffixFile(std::string_view text, std::string &error)
{
    AffixFile aff;
    const auto lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto fields = splitFields(lines[i]);
        if (fields.empty() || fields[0].front() == '#')
            continue;
        const std::string_view key = fields[0];
        // Reads the flag that follows the key of the current line into one of the file's options,
        // or sets `error`.
        const auto flagValue = [&](Flag &target) {
            const auto flag = fields.size() >= 2 ? parseOneFlag(fields[1], aff.flagType) : std::nullopt;
            if (!flag) {
                error = lineError(i, "bad " + std::string(key) + " flag");
                return false;
            }
            target = *flag;
            return true;
        };
        if (key == "SET") {
            if (fields.size() < 2 || fields[1] != "UTF-8") {
                error = lineError(i, "only UTF-8 dictionaries can be read");
                return std::nullopt;
            }
        } else if (key == "FLAG") {
            const std::string_view type = fields.size() >= 2 ? fields[1] : std::string_view();
            if (type == "long")
                aff.flagType = FlagType::Long;
            else if (type == "UTF-8")
                aff.flagType = FlagType::Utf8;
            else if (type == "num")
                aff.flagType = FlagType::Num;
            else {
                error = lineError(i, "unknown FLAG type");
                return std::nullopt;
            }
        } else if (key == "AF" || key == "IGNORE" || key == "COMPLEXPREFIXES") {
            // Each changes what the entries mean; guessing would write wrong words.
            error = lineError(i, std::string(key) + " is not supported");
            return std::nullopt;
        } else if (key == "FULLSTRIP") {
            aff.fullStrip = true;
        } else if (key == "NEEDAFFIX" || key == "PSEUDOROOT") {
            if (!flagValue(aff.needAffix))
                return std::nullopt;
        } else if (key == "KEEPCASE") {
            if (!flagValue(aff.keepCase))
                return std::nullopt;
        } else if (key == "NOSUGGEST") {
            if (!flagValue(aff.noSuggest))
                return std::nullopt;
        } else if (key == "FORBIDDENWORD") {
            if (!flagValue(aff.forbidden))
                return std::nullopt;
        } else if (key == "PFX" || key == "SFX") {
            const bool isPrefix = key == "PFX";
            int count = 0;
            // A header holds the key, the flag, Y or N and the rule count, with one more field
            // tolerated. Another number of fields gives no flag, and the test of it below comes
            // first, which keeps fields[2] from being read when absent.
            const auto flag = fields.size() == 4 || fields.size() == 5 ? parseOneFlag(fields[1], aff.flagType)
                                                                       : std::nullopt;
            const auto countResult = fields.size() >= 4
                                         ? std::from_chars(fields[3].data(), fields[3].data() + fields[3].size(), count)
                                         : std::from_chars_result{nullptr, std::errc::invalid_argument};
            if (!flag || (fields[2] != "Y" && fields[2] != "N") || countResult.ec != std::errc() || count < 0) {
                error = lineError(i, "bad " + std::string(key) + " header");
                return std::nullopt;
            }
            auto &classes = isPrefix ? aff.prefixes : aff.suffixes;
            auto &index = isPrefix ? aff.prefixIndex : aff.suffixIndex;
            // A flag met before keeps its class: the new rules join the old ones, and the Y or N
            // of the first header stands. A new flag is given the position that the push below
            // fills.
            const auto [it, added] = index.emplace(*flag, classes.size());
            if (added)
                classes.push_back({*flag, fields[2] == "Y", {}});
            AffixClass &affixClass = classes[it->second];
            for (int r = 0; r < count; ++r) {
                // The outer index moves along with the rules, so the main loop resumes after the
                // last one. Blank and comment lines are not skipped here: they fail the test
                // below, as does the end of the file.
                ++i;
                const auto rule = i < lines.size() ? splitFields(lines[i]) : std::vector<std::string_view>();
                if (rule.size() < 4 || rule[0] != key || parseOneFlag(rule[1], aff.flagType) != flag) {
                    error = lineError(i, "expected " + std::to_string(count) + " " + std::string(key) +
                                             " rules of its class");
                    return std::nullopt;
                }
                Rule entry;
                std::string_view add = rule[3];
                const std::size_t slash = add.find('/');
                // The continuation flags are cut off before the text is compared with "0": "0/X"
                // adds nothing to the word, yet carries the flag X.
                if (slash != std::string_view::npos) {
                    const auto continuation = parseFlags(add.substr(slash + 1), aff.flagType);
                    if (!continuation) {
                        error = lineError(i, "bad continuation flags");
                        return std::nullopt;
                    }
                    entry.continuation = asSet(*continuation);
                    add = add.substr(0, slash);
                }
                std::u32string condition;
                // "0" stands for an empty text, and a rule without a condition takes any word, as
                // with ".".
                if (!decodeUtf8(rule[2] == "0" ? std::string_view() : rule[2], entry.strip) ||
                    !decodeUtf8(add == "0" ? std::string_view() : add, entry.add) ||
                    !decodeUtf8(rule.size() >= 5 ? rule[4] : std::string_view("."), condition)) {
                    error = lineError(i, "not UTF-8");
                    return std::nullopt;
                }
                const auto items = parseCondition(condition);
                if (!items) {
                    error = lineError(i, "bad condition");
                    return std::nullopt;
                }
                entry.condition = *items;
                // Prices the rule by the characters it may compare, so that long conditions are
                // not tried for free. Stripping one letter under a set of 40 compares 1 + 1 + 40 =
                // 42, which costs 1 + 42 / 16 = 3 steps; a short rule costs 1.
                std::size_t compared = entry.strip.size();
                for (const ConditionItem &item : entry.condition)
                    compared += 1 + item.chars.size();
                entry.fitCost = 1 + compared / 16;
                affixClass.rules.push_back(std::move(entry));
            }
        }
    }
    // Done once the whole file is read, because the NEEDAFFIX line may come after the rules whose
    // continuations use its flag.
    for (auto *classes : {&aff.prefixes, &aff.suffixes})
        for (AffixClass &affixClass : *classes)
            for (Rule &rule : affixClass.rules)
                rule.needsAffix = has(rule.continuation, aff.needAffix);
    return aff;
}

// Thrown when the budget is spent, from however deep in the expansion.
struct BudgetSpent {};

// Generates the forms of one entry, following the checks Hunspell makes when
// it accepts a word, from the root outwards. Every rule tried, form built
// and continuation walked is paid for from the budget.
class Expander {
public:
    // Keeps references to the affix file, the budget and the output, which must all outlive it.
    // One expander serves all the entries, so forms and costs add up from one to the next.
    Expander(const AffixFile &aff, bool dropNonLetterForms, FormBudget &budget, std::vector<HunspellForm> &out)
        : m_aff(aff), m_dropNonLetterForms(dropNonLetterForms), m_budget(budget), m_out(out)
    {
    }

    // Keeps the root, then its prefixed forms, then its suffixed forms with or without a prefix.
    // With a prefix "re" and a suffix "s", both cross, "play" gives play, replay, plays and
    // replays. The flags must come from asSet, for has() and so that no class is applied twice.
    void expand(const std::u32string &root, const Flags &flags)
    {
        // Set before the first keep(), which stores it beside each form.
        m_root.clear();
        appendUtf8(m_root, root);
        // A root marked NEEDAFFIX is no word by itself, but still serves as the base of the forms
        // below.
        if (!has(flags, m_aff.needAffix))
            keep(root);
        for (const Flag flag : flags)
            if (const AffixClass *prefix = m_aff.prefix(flag))
                for (const Rule &p : prefix->rules)
                    if (!p.needsAffix && fitsPrefix(p, root))
                        keep(withPrefix(p, root));
        for (const Flag flag : flags)
            if (const AffixClass *suffix = m_aff.suffix(flag))
                expandSuffix(root, flags, *suffix);
        // Suffixes that a prefix's continuation class brings, the root
        // carrying the prefix's flag only.
        for (const Flag flag : flags) {
            const AffixClass *prefix = m_aff.prefix(flag);
            if (!prefix || !prefix->cross)
                continue;
            for (const Rule &p : prefix->rules) {
                // The added step makes a rule without continuation flags cost something too.
                spend(1 + p.continuation.size());
                for (const Flag enabled : p.continuation) {
                    const AffixClass *suffix = m_aff.suffix(enabled);
                    // When the root carries the suffix flag itself, expandSuffix has already
                    // paired it with this prefix.
                    if (suffix && suffix->cross && !has(flags, enabled))
                        expandEnabledSuffix(root, *prefix, p, *suffix);
                }
            }
        }
    }

private:
    // Applies one suffix class to the root, then to each result the suffixes that its rule's
    // continuation allows: two suffixes at most, with at most one prefix in front. Prefixes may
    // come from the root's flags or from a continuation.
    void expandSuffix(const std::u32string &root, const Flags &flags, const AffixClass &suffix)
    {
        for (const Rule &s1 : suffix.rules) {
            if (!fitsSuffix(s1, root))
                continue;
            const std::u32string w1 = withSuffix(s1, root);
            // A suffix that needs another affix gives no word alone, but w1 remains the base for
            // what follows.
            if (!s1.needsAffix)
                keep(w1);
            if (suffix.cross)
                forCrossPrefixes(flags, s1.continuation, [&](const AffixClass &, const Rule &p) {
                    // The prefix is fitted to the suffixed word, not to the root. Either affix can
                    // supply what the other needs, but not when both need one.
                    if (fitsPrefix(p, w1) && !(s1.needsAffix && p.needsAffix))
                        keep(withPrefix(p, w1));
                });
            spend(s1.continuation.size());
            for (const Flag flag2 : s1.continuation) {
                const AffixClass *suffix2 = m_aff.suffix(flag2);
                if (!suffix2)
                    continue;
                for (const Rule &s2 : suffix2->rules) {
                    if (!fitsSuffix(s2, w1))
                        continue;
                    const std::u32string w2 = withSuffix(s2, w1);
                    keep(w2);
                    if (!suffix2->cross)
                        continue;
                    const auto prefixTo2 = [&](const AffixClass &, const Rule &p) {
                        if (fitsPrefix(p, w2))
                            keep(withPrefix(p, w2));
                    };
                    // A prefix allowed by the outer suffix needs nothing of the
                    // inner one; any other, cross products all through.
                    forCrossPrefixes(s2.continuation, {}, prefixTo2);
                    if (suffix.cross)
                        forCrossPrefixes(flags, s1.continuation, [&](const AffixClass &prefix, const Rule &p) {
                            // Prefixes named by the outer suffix were visited just above; passing
                            // over them here avoids making the same form twice.
                            if (!has(s2.continuation, prefix.flag))
                                prefixTo2(prefix, p);
                        });
                }
            }
        }
    }

    // The root does not carry this suffix's flag: only the prefix rule p brings it. So w1 and w2
    // are built as steps on the way, and only forms with p in front are kept.
    void expandEnabledSuffix(const std::u32string &root, const AffixClass &prefix, const Rule &p,
                             const AffixClass &suffix)
    {
        for (const Rule &s1 : suffix.rules) {
            if (!fitsSuffix(s1, root))
                continue;
            const std::u32string w1 = withSuffix(s1, root);
            // Fitted to w1 rather than to the root: a prefix condition of three characters can
            // take "abs" where it refuses "ab".
            if (fitsPrefix(p, w1) && !(s1.needsAffix && p.needsAffix))
                keep(withPrefix(p, w1));
            spend(s1.continuation.size());
            for (const Flag flag2 : s1.continuation) {
                const AffixClass *suffix2 = m_aff.suffix(flag2);
                // The prefix is present in whatever is kept here, so the second suffix must allow
                // cross products too.
                if (!suffix2 || !suffix2->cross)
                    continue;
                for (const Rule &s2 : suffix2->rules) {
                    if (has(s2.continuation, prefix.flag) || !fitsSuffix(s2, w1))
                        continue;
                    const std::u32string w2 = withSuffix(s2, w1);
                    if (fitsPrefix(p, w2))
                        keep(withPrefix(p, w2));
                }
            }
        }
    }

    // Every rule of the cross-product prefix classes named in either flag
    // list, each class once.
    template <typename Visit>
    void forCrossPrefixes(const Flags &first, const Flags &second, Visit &&visit)
    {
        // Walking the lists is paid for even when none of their flags names a prefix class.
        spend(first.size() + second.size());
        for (const Flags *flags : {&first, &second})
            for (const Flag flag : *flags) {
                const AffixClass *prefix = m_aff.prefix(flag);
                // A flag in both lists is visited from the first only: {A, C} and {A, B} give A,
                // C, then B. Both lists must be sorted for has().
                if (!prefix || !prefix->cross || (flags == &second && has(first, flag)))
                    continue;
                for (const Rule &p : prefix->rules)
                    visit(*prefix, p);
            }
    }

    // Checks lengths before any comparison: fitsSuffix and fitsPrefix index the word by the
    // condition's size and would run outside a shorter one. A rule that strips the whole word,
    // such as "s" from "s", is allowed only under FULLSTRIP.
    bool stemAllowed(const Rule &rule, const std::u32string &word) const
    {
        if (word.size() < rule.strip.size() || word.size() < rule.condition.size())
            return false;
        return word.size() > rule.strip.size() || m_aff.fullStrip;
    }

    bool fitsSuffix(const Rule &rule, const std::u32string &word)
    {
        // Paid before the test, so that rules that never fit use up the budget as well.
        spend(rule.fitCost);
        if (!stemAllowed(rule, word) || !word.ends_with(rule.strip))
            return false;
        // The condition is lined up with the end of the word: for "happy" and "[^aeiou]y", start
        // is 5 - 2 = 3, and the items meet p and y.
        const std::size_t start = word.size() - rule.condition.size();
        for (std::size_t k = 0; k < rule.condition.size(); ++k)
            if (!rule.condition[k].matches(word[start + k]))
                return false;
        return true;
    }

    // The counterpart of fitsSuffix: strip and condition are both compared from the word's first
    // character.
    bool fitsPrefix(const Rule &rule, const std::u32string &word)
    {
        spend(rule.fitCost);
        if (!stemAllowed(rule, word) || !word.starts_with(rule.strip))
            return false;
        for (std::size_t k = 0; k < rule.condition.size(); ++k)
            if (!rule.condition[k].matches(word[k]))
                return false;
        return true;
    }

    // Call only after fitsSuffix has accepted the word, as the subtraction relies on the strip
    // being no longer than it. "happy", stripping "y" and adding "iness", gives "happiness".
    std::u32string withSuffix(const Rule &rule, const std::u32string &word)
    {
        std::u32string form = word.substr(0, word.size() - rule.strip.size()) + rule.add;
        built(form);
        return form;
    }

    // Needs fitsPrefix first: substr throws when the strip is longer than the word.
    std::u32string withPrefix(const Rule &rule, const std::u32string &word)
    {
        std::u32string form = rule.add + word.substr(rule.strip.size());
        built(form);
        return form;
    }

    // Adds a form with the current root to the output, unless the letter filter drops it. A
    // dropped form does not count among those kept, though building it has been paid for.
    // Duplicates are let in and count; they are removed at the very end.
    void keep(const std::u32string &form)
    {
        std::string bytes;
        appendUtf8(bytes, form);
        // Looks at ASCII bytes only: an apostrophe, hyphen or digit drops the form, while the
        // bytes of é, all 0x80 or more, pass. The cast matters, since isalpha must not be given a
        // negative char.
        if (m_dropNonLetterForms && std::any_of(bytes.begin(), bytes.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x80 && !std::isalpha(static_cast<unsigned char>(c));
            }))
            return;
        if (!m_budget.keep(bytes.size()))
            throw BudgetSpent{};
        m_out.push_back({std::move(bytes), m_root});
    }

    // Turns the budget's refusal into an exception, which leaves the nested loops and visitors at
    // once without each having to pass a result back.
    void spend(std::size_t steps)
    {
        if (!m_budget.spend(steps))
            throw BudgetSpent{};
    }

    // Charges a form by its length in characters: 40 of them cost 1 + 40 / 16 = 3 steps.
    void built(const std::u32string &form)
    {
        if (!m_budget.build(form.size()))
            throw BudgetSpent{};
    }

    const AffixFile &m_aff;
    bool m_dropNonLetterForms;
    FormBudget &m_budget;
    std::vector<HunspellForm> &m_out;
    std::string m_root; // of the entry being expanded, UTF-8
};

} // namespace

// Runs the whole expansion. Errors say which text they come from, except when the budget runs out,
// where the message is the budget's own. A single bad entry fails the whole call, and the forms
// made before it are discarded.
std::optional<std::vector<HunspellForm>> expandHunspellWithRoots(std::string_view affText, std::string_view dicText,
                                                                 const HunspellFilters &filters, std::string &error,
                                                                 std::size_t maxForms)
{
    std::string where;
    const auto aff = parseAffixFile(affText, where);
    if (!aff) {
        error = "affix file, " + where;
        return std::nullopt;
    }
    const auto lines = splitLines(dicText);
    std::vector<HunspellForm> forms;
    // Shared by all entries, so that many modest ones cannot add up to more than the bound either.
    FormBudget budget(maxForms, "forms");
    Expander expander(*aff, filters.dropNonLetterForms, budget, forms);
    std::u32string root;
    // The first line holds the entry count, a hint only.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto fields = splitFields(lines[i]);
        if (fields.empty())
            continue;
        // The entry ends at its flags' slash or at the first blank; what
        // follows the blank is morphology.
        std::string_view entry = fields[0];
        Flags flags;
        const std::size_t slash = entry.find('/');
        if (slash != std::string_view::npos) {
            const auto parsed = parseFlags(entry.substr(slash + 1), aff->flagType);
            if (!parsed) {
                error = "dictionary, " + lineError(i, "bad flags");
                return std::nullopt;
            }
            flags = asSet(*parsed);
            entry = entry.substr(0, slash);
        }
        if (!decodeUtf8(entry, root)) {
            error = "dictionary, " + lineError(i, "not UTF-8");
            return std::nullopt;
        }
        // Empty roots must go before the filters, which read root.front().
        if (root.empty() || has(flags, aff->forbidden))
            continue;
        // The length counts characters, not bytes: "été" is 3 long, though it takes 5 bytes.
        if (static_cast<int>(root.size()) < filters.minRootLength ||
            (filters.dropCapitalised && QChar::isUpper(root.front())) ||
            (filters.dropKeepCase && has(flags, aff->keepCase)) ||
            (filters.dropNoSuggest && has(flags, aff->noSuggest)))
            continue;
        if (filters.keepEntry) {
            const std::string_view line = lines[i];
            // Both pointers lie in the same line, so their difference is an offset. It is taken
            // from fields[0], as `entry` has lost its flags by now: in "chat/S po:nom" the field
            // ends at 6 and the morphology is "po:nom".
            const std::size_t end = static_cast<std::size_t>(fields[0].data() + fields[0].size() - line.data());
            std::string_view morphology = line.substr(end);
            while (!morphology.empty() && (morphology.front() == ' ' || morphology.front() == '\t'))
                morphology.remove_prefix(1);
            if (!filters.keepEntry(entry, morphology))
                continue;
        }
        try {
            expander.expand(root, flags);
        } catch (const BudgetSpent &) {
            error = budget.exceeded();
            return std::nullopt;
        }
    }
    // Several affix paths or repeated entries can give the same form and root; sorting brings them
    // together for unique. expandHunspell also needs equal forms of different roots side by side.
    std::sort(forms.begin(), forms.end());
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    return forms;
}

// The same expansion without the roots, so a form reached from several roots appears once.
std::optional<std::vector<std::string>> expandHunspell(std::string_view affText, std::string_view dicText,
                                                       const HunspellFilters &filters, std::string &error,
                                                       std::size_t maxForms)
{
    auto withRoots = expandHunspellWithRoots(affText, dicText, filters, error, maxForms);
    if (!withRoots)
        return std::nullopt;
    std::vector<std::string> forms;
    forms.reserve(withRoots->size());
    // Comparing with the last form kept is enough, as equal forms are neighbours. It also avoids
    // reading a string already moved from.
    for (HunspellForm &form : *withRoots)
        if (forms.empty() || forms.back() != form.form)
            forms.push_back(std::move(form.form));
    return forms;
}

} // namespace lettrino::import
