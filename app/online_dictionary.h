#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

namespace lettrino {

// The built-in address of the online dictionary of a language; the word goes
// between the two slashes after "definition" (French) or at the end
// (English). Null for any other language.
QString builtInDictionaryAddress(std::string_view language);

// The address of a lookup is head + word + tail. In French the address is cut
// just after its first "definition/" (after its tenth character when it has
// none); in English the word is appended.
struct AddressParts {
    QString head;
    QString tail;
};
AddressParts splitDictionaryAddress(std::string_view language, const QString &address);

// The address to fetch for `word`. The word is percent-encoded, so that
// whatever it holds it stays one path segment of the address.
QString lookupAddress(std::string_view language, const QString &address, const QString &word);

// Whether `address` is, or extends, the built-in address of the language (in
// French the built-in address less its final "2007").
bool addressIsBuiltIn(std::string_view language, const QString &address);

// "Definitions/dico_fr.ini" or "Definitions/dico_en.ini", relative to the
// program's directory; null for any other language.
QString addressFileName(std::string_view language);

// The address file of a language in `folder` (with or without its trailing
// '/'; empty: relative, the name alone); null for any other language. Every
// path to an address file is built here.
QString addressFilePath(const QString &folder, std::string_view language);

// The address that a line of an address file names, when it is an http,
// https or dict address; null otherwise.
QString addressFromFileLine(const QString &line);

// The bytes of `bytes` before its first line feed (all of them without one).
QByteArray firstLine(const QByteArray &bytes);

// What the address file of a language holds. Every program reads it here:
// the window, lettrino-find and, through lettrino-address, the set-up.
struct AddressFileRead {
    QString path;      // addressFilePath(appDirectory, language); null for any other language
    bool read = false; // whether the file could be read
    QString line;      // its first line, blanks trimmed
    QString reason;    // why it could not be read (missing, not a regular file, too large)
};
// An address is one short line: a larger file, or a pipe or device in the
// file's place, is no address file and is refused at once.
AddressFileRead readAddressFile(std::string_view language, const QString &appDirectory);

// The address to use for a language: the one of the language's address file
// under `appDirectory` when that file holds an http, https or dict address, the
// built-in one otherwise.
QString dictionaryAddress(std::string_view language, const QString &appDirectory);

// Whether `address` is one the program ships: the built-in address of the
// language (see addressIsBuiltIn), or the DICT address the set-up writes for
// it: the DICT server on 127.0.0.1 or localhost (any port) with the
// language's database ("littre" in French; "english", the source build's own
// server, or "gcide", the package's system server, in English).
bool addressIsShipped(std::string_view language, const QString &address);

// Start-up creates the address file of its language: ensureAddressFile in
// install_check.h.

} // namespace lettrino
