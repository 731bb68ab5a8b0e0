#pragma once

#include <cstddef>
#include <string>

namespace lettrino::import {

// The most forms (words, for a word graph) that one source may give. Far
// above any real list: the French Hunspell dictionary gives about 490,000
// forms that can be words, TWL06 178,691 words. A hostile source of a few
// hundred bytes could otherwise spell billions of them and take all the
// memory. (The tests build an import with a smaller one, which the slow
// build under the sanitizers reaches in seconds.)
#ifdef LETTRINO_MAX_SOURCE_FORMS
inline constexpr std::size_t kMaxSourceForms = LETTRINO_MAX_SOURCE_FORMS;
#else
inline constexpr std::size_t kMaxSourceForms = 3'000'000;
#endif

// What one source may cost on its way to its forms, counted as they are
// made: the forms kept, their text, and the work (rules tried, edges
// followed, forms built and left out), so that a source that keeps nothing
// cannot run for hours either. The text and the work scale with the forms
// allowed; the French dictionary keeps a sixth of the forms and takes under
// a quarter of the work (some 28 million steps, about a second) and a
// twentieth of the text.
class FormBudget {
public:
    static constexpr std::size_t kBytesPerForm = 32;
    static constexpr std::size_t kStepsPerForm = 40;

    // `forms` names what is kept, for the message.
    FormBudget(std::size_t maxForms, const char *forms) : m_maxForms(maxForms), m_forms(forms) {}

    // Each returns false, and sets exceeded(), once a bound is passed.
    bool spend(std::size_t steps)
    {
        m_steps += steps;
        return m_steps <= m_maxForms * kStepsPerForm ||
               stop("more than " + std::to_string(m_maxForms * kStepsPerForm) + " steps without an end");
    }
    bool keep(std::size_t bytes)
    {
        ++m_kept;
        m_bytes += bytes;
        if (m_kept > m_maxForms)
            return stop("more than " + std::to_string(m_maxForms) + ' ' + m_forms);
        return m_bytes <= m_maxForms * kBytesPerForm ||
               stop("more than " + std::to_string(m_maxForms * kBytesPerForm) + " bytes of " + m_forms);
    }
    // A form of `length` characters built: a step, and one more for every
    // 16 characters copied.
    bool build(std::size_t length) { return spend(1 + length / 16); }

    // Why the source was stopped, one line; empty while it is within.
    const std::string &exceeded() const { return m_exceeded; }

private:
    bool stop(const std::string &what)
    {
        m_exceeded = what + ", far more than any real word list: stopped";
        return false;
    }

    std::size_t m_maxForms;
    const char *m_forms;
    std::size_t m_kept = 0;
    std::size_t m_bytes = 0;
    std::size_t m_steps = 0;
    std::string m_exceeded;
};

} // namespace lettrino::import
