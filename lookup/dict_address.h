#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace lettrino {

// A DICT server address in the URL form of RFC 2229,
// "dict://host[:port]/d:WORD:database", where the literal WORD stands for
// the looked-up word. The database "*" asks every database of the server,
// "!" the first one that has the word; without a database "!" is meant.
struct DictAddress {
    static constexpr quint16 kDefaultPort = 2628;
    QString host;
    quint16 port = kDefaultPort;
    QString database = QStringLiteral("!");

    friend bool operator==(const DictAddress &, const DictAddress &) = default;
};

// True when the text is meant as a DICT address (it starts with "dict://",
// in any case), whether or not it is well formed: such a text is never a
// web address.
bool looksLikeDictAddress(const QString &text);

// Parses a DICT address; surrounding blanks are ignored. Nothing for a text
// that is not one, or one the client cannot use: user or authentication
// parts, a port outside 1..65535, another command than "d", a word part
// that is not the placeholder WORD, extra fields, or a database name that
// could not travel as one protocol atom.
std::optional<DictAddress> parseDictAddress(const QString &text);

// The DEFINE command line for a word, CR LF included. The word always goes
// out as a quoted string (backslash before '"' and '\'), UTF-8 encoded.
// Nothing when the word cannot be sent safely: empty, holding a control
// character (CR, LF, TAB, DEL, C1 controls, line or paragraph separators),
// or making the line longer than the protocol's 1024 bytes.
std::optional<QByteArray> defineCommand(const QString &database, const QString &word);

} // namespace lettrino
