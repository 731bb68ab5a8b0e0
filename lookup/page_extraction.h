#pragma once

// Cutting the definition out of an online dictionary's page and building the
// small local page that shows it. Everything here works on bytes: the
// definition line keeps the page's own bytes, whatever its encoding, and the
// markers are plain ASCII.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <string_view>

namespace lettrino {

enum class PageLanguage { French, English };

// "francais" or "anglais"; false for any other language, which selects no
// extraction at all.
bool pageLanguageOf(std::string_view uiLanguage, PageLanguage &out);

namespace markers {
inline constexpr char French[] = "<small> <FONT COLOR=";
inline constexpr char EnglishStart[] = "<!-- google_ad_section_start(name=def) -->";
inline constexpr char EnglishEnd[] = "<!-- google_ad_section_end(name=def) -->";
inline constexpr char Image[] = "<img src=\"http";
inline constexpr char Span[] = "<span class=\"pg\">";
inline constexpr char Table[] = "<table class=\"luna-Ent\">";
inline constexpr char AnchorOpen[] = "<A HREF";
inline constexpr char AnchorClose[] = "</A>";
} // namespace markers

// Fed the page one line at a time (no line end, no CR), so that the caller
// can let the window breathe between lines of a long page.
class PageExtractor {
public:
    explicit PageExtractor(PageLanguage language) : m_language(language) {}

    void addLine(QByteArrayView line);

    bool found() const { return m_found; }
    // Whether later lines can no longer change the definition.
    bool complete() const { return m_stage == Stage::Done; }
    // Before anchor stripping; empty when nothing was found.
    const QByteArray &definition() const { return m_definition; }

private:
    enum class Stage { Searching, FirstLine, Collecting, Done };

    PageLanguage m_language;
    Stage m_stage = Stage::Searching;
    bool m_found = false;
    QByteArray m_definition;
};

// The first definition line of the English dictionary, with its image and
// what stands between the image and the span marker removed.
QByteArray restructureEnglishFirstLine(QByteArrayView line);

// Each upper-case anchor element gives way to its inner text. A closing tag
// with no opening tag before it stays as it is; lower-case anchors are not
// touched.
QByteArray StripAnchorTags(QByteArrayView text);

// `line` made unable to hide what follows it in the page: comments, the
// elements whose content never shows (scripts, style sheets, titles...) and
// the tags that belong in a head (links, metas...) are left out, up to the
// end of the line when they are never closed, and a tag that never ends is
// written as text.
QByteArray containedDefinitionLine(QByteArrayView line);

// Reads page bytes line by line as the extraction reads them: a line ends at
// LF and no line holds a CR. Only a line that holds a CR is copied.
class PageLineReader {
public:
    explicit PageLineReader(QByteArrayView source) : m_source(source) {}
    // The next line, valid until the next call; false after the last.
    bool next(QByteArrayView &line);

private:
    QByteArrayView m_source;
    qsizetype m_pos = 0;
    QByteArray m_withoutCr;
};

// All the lines of PageLineReader at once.
QList<QByteArray> pageLines(QByteArrayView source);

struct Extraction {
    bool found = false;
    QByteArray definition;
};
Extraction extractDefinition(PageLanguage language, QByteArrayView source);

// The definition line when no definition was found. The word is escaped so
// that it can only ever be text, and encoded as the page declares itself
// (ISO-8859-1 in French, UTF-8 in English).
QByteArray noDefinitionLine(PageLanguage language, const QString &word);

// A plain-text definition (a DICT server's answer) as a definition line:
// escaped, encoded as the page declares itself, its line breaks and
// indentation kept, and still one line of the page.
QByteArray plainTextDefinitionLine(PageLanguage language, const QString &text);

// What opens the definition line when the definition was found under
// another form than the word asked for ("RETAINS → RETAIN"), escaped and
// encoded as the page declares itself, with its line break.
QByteArray foundFormHeader(PageLanguage language, const QString &asked, const QString &found);

// The line that follows the definition when the dictionary at the address
// in use could not be reached or refused the request.
QByteArray addressNotCorrectLine(PageLanguage language);

// The whole local page, CR LF after every line; the address line follows the
// definition line when `addressNotCorrect`.
QByteArray definitionPage(PageLanguage language, const QByteArray &definitionLine, bool addressNotCorrect);

// What the definition page shows for one extraction: the stripped and
// contained definition, or the no-definition text.
QByteArray definitionLine(PageLanguage language, const Extraction &extraction, const QString &word);

} // namespace lettrino
