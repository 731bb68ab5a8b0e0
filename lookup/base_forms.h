#pragma once

#include <QString>
#include <QStringList>

#include <string_view>

namespace lettrino {

// The forms `word` may be an inflection of, in the order a lookup tries them
// when the word itself has no definition. English ("anglais"): less -S, -ES,
// -D, -ED, -ING, -ING with an E put back (MAKING -> MAKE), and a doubled
// final consonant before -ED or -ING (STOPPED -> STOP). French ("francais"):
// less -S, -X, -E, -ES. Each form once, of at least two letters, never the
// word itself; nothing for any other language.
QStringList baseForms(std::string_view language, const QString &word);

// Every form a lookup of `word` asks for after the word itself, in order:
// the lemmas the set's table gives, then the base forms above; each once,
// never the word itself.
QStringList lookupForms(std::string_view language, const QString &word, const QStringList &lemmas);

// The first line of a definition found under another form than the one
// asked for: "RETAINS → RETAIN".
QString foundFormLine(const QString &asked, const QString &found);

} // namespace lettrino
