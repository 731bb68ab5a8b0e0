/*
 * Checks how a dictionary address is chosen, split around the word and turned into a lookup
 * address, and which texts the interface shows as a lookup runs and ends. The address tests are
 * plain string work on the two built-in addresses held as constants. The file tests build a
 * temporary program folder with a Definitions subfolder, let the code write or read dico_fr.ini
 * and dico_en.ini there, and compare the outcome with those same constants. The order of steps
 * matters in the file tests, since the state left on disk by one call decides what the next one
 * reports.
 */
#include "install_check.h"
#include "online_dictionary.h"
#include "ui_texts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace lettrino;

namespace {
// The double slash is the gap for the word: it goes between "definition/" and "/2007". The English
// address has no such gap, so the word is simply appended.
const QString fr = QStringLiteral("http://www.mediadico.com/traduction/dictionnaire.asp/definition//2007");
const QString en = QStringLiteral("http://dictionary.reference.com/browse/");
} // namespace

TEST(DictionaryAddress, HeadAndTail)
{
    struct Row {
        const char *language;
        QString address, head, tail;
    };
    const Row rows[] = {
        {"francais", fr, "http://www.mediadico.com/traduction/dictionnaire.asp/definition/", "/2007"},
        {"francais", "http://127.0.0.1:8080/x/definition/?y=1", "http://127.0.0.1:8080/x/definition/", "?y=1"},
        {"francais", "http://a.b/definition/definition/z", "http://a.b/definition/", "definition/z"},
        // No "definition/": cut after the tenth character.
        {"francais", "http://example.org/", "http://exa", "mple.org/"},
        {"anglais", en, en, ""},
        {"anglais", "http://x/definition//2007", "http://x/definition//2007", ""},
    };
    for (const Row &r : rows) {
        // Head and tail put together give the address back unchanged, so nothing is lost at the
        // cut.
        const AddressParts parts = splitDictionaryAddress(r.language, r.address);
        EXPECT_EQ(parts.head, r.head) << r.address.toStdString();
        EXPECT_EQ(parts.tail, r.tail) << r.address.toStdString();
    }
}

TEST(DictionaryAddress, WordIsPercentEncoded)
{
    // The word is encoded from its UTF-8 bytes, so É becomes the two bytes %C3%89 while the plain
    // T stays as it is.
    EXPECT_EQ(lookupAddress("francais", fr, QStringLiteral("ÉTÉ")),
              "http://www.mediadico.com/traduction/dictionnaire.asp/definition/%C3%89T%C3%89/2007");
    // Characters with a meaning in an address are encoded too. Left alone, '/' would start a new
    // path segment, '?' a query and '#' a fragment, and the server would get a different word.
    EXPECT_EQ(lookupAddress("anglais", en, QStringLiteral("A/B?C#D E")),
              "http://dictionary.reference.com/browse/A%2FB%3FC%23D%20E");
    // With an empty word nothing goes between head and tail, so the result is the configured
    // address itself.
    EXPECT_EQ(lookupAddress("anglais", en, QString()), en);
    EXPECT_EQ(lookupAddress("francais", fr, QString()), fr);
}

TEST(DictionaryAddress, BuiltInTest)
{
    EXPECT_TRUE(addressIsBuiltIn("francais", fr));
    // The part after the gap may differ: 2024 in place of 2007 still counts as built in. The next
    // check changes the host instead, and that does not.
    EXPECT_TRUE(addressIsBuiltIn("francais", QString(fr).replace("2007", "2024")));
    EXPECT_FALSE(addressIsBuiltIn("francais", "http://127.0.0.1/traduction/dictionnaire.asp/definition//2007"));
    EXPECT_TRUE(addressIsBuiltIn("anglais", en));
    // The comparison is made with the address of the language asked about, so the French address
    // is not built in for English.
    EXPECT_FALSE(addressIsBuiltIn("anglais", fr));
    EXPECT_FALSE(addressIsBuiltIn("klingon", en));
}

// The line saying the address is not correct is kept for addresses of the
// player's own: the set-up's server and the package's system server are ours.
TEST(DictionaryAddress, ShippedAddresses)
{
    // Shipped means a local host, a port the client accepts and a database that belongs to the
    // language: littre for French, english or gcide for English. The scheme, the host and the
    // command letter are matched without regard to case.
    const struct {
        const char *language, *address;
        bool shipped;
    } cases[] = {
        {"francais", "dict://127.0.0.1:2629/d:WORD:littre", true},
        {"francais", "dict://localhost/d:WORD:littre", true},
        {"anglais", "dict://127.0.0.1:2629/d:WORD:english", true},
        {"anglais", "dict://localhost/d:WORD:gcide", true},
        {"anglais", "dict://localhost/d:WORD:littre", false},
        {"francais", "dict://localhost/d:WORD:gcide", false},
        {"francais", "dict://dict.example.org/d:WORD:littre", false},
        {"anglais", "dict://localhost/d:WORD:wn", false},
        {"klingon", "dict://localhost/d:WORD:littre", false},
        // Ports the client refuses are no server of ours.
        {"francais", "dict://localhost:65535/d:WORD:littre", true},
        {"francais", "dict://localhost:0/d:WORD:littre", false},
        {"anglais", "dict://127.0.0.1:65536/d:WORD:gcide", false},
        {"anglais", "dict://127.0.0.1:000002628/d:WORD:gcide", false},
        {"francais", "DICT://LocalHost/D:WORD:littre", true},
        {"francais", "dict://localhost/d:word:littre", false}, // the word's place is WORD exactly
    };
    for (const auto &c : cases)
        EXPECT_EQ(addressIsShipped(c.language, QString::fromLatin1(c.address)), c.shipped)
            << c.language << ' ' << c.address;
}

TEST(AddressFile, OnlyHttpAndDictAddressesCount)
{
    // The line end and surrounding blanks are trimmed, but the scheme keeps its capitals, as the
    // next check shows. A refused line gives a null string, which callers can tell from an
    // address.
    EXPECT_EQ(addressFromFileLine("http://x/browse/\r\n"), "http://x/browse/");
    EXPECT_EQ(addressFromFileLine("  HTTPS://x/browse/ "), "HTTPS://x/browse/");
    EXPECT_EQ(addressFromFileLine("dict://127.0.0.1:2629/d:WORD:littre\r\n"), "dict://127.0.0.1:2629/d:WORD:littre");
    EXPECT_TRUE(addressFromFileLine("file:///etc/passwd").isNull());
    EXPECT_TRUE(addressFromFileLine("javascript:alert(1)").isNull());
    EXPECT_TRUE(addressFromFileLine("").isNull());
}

TEST(AddressFile, CreatedWhenMissingAndReadBack)
{
    QTemporaryDir dir;
    const QString app = dir.path() + "/";
    ASSERT_TRUE(QDir(app).mkdir("Definitions"));
    // This has to come before the file is created: it shows the fallback when there is nothing to
    // read.
    EXPECT_EQ(dictionaryAddress("francais", app), fr); // no file: built in

    ASSERT_EQ(ensureAddressFile(app, "francais"), AddressFileResult::Created);
    QFile created(app + "Definitions/dico_fr.ini");
    ASSERT_TRUE(created.open(QIODevice::ReadOnly));
    EXPECT_EQ(created.readAll(), fr.toUtf8() + "\r\n");
    created.close();
    // Creating the French file must leave the English one alone. The steps below also rely on its
    // absence to write their own.
    EXPECT_FALSE(QFile::exists(app + "Definitions/dico_en.ini"));

    QFile own(app + "Definitions/dico_en.ini");
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    // The second line is there to show that the address comes from the first line and the rest is
    // passed over.
    own.write("http://127.0.0.1:9/browse/\r\nignored\r\n");
    own.close();
    EXPECT_EQ(ensureAddressFile(app, "anglais"), AddressFileResult::Present); // an existing file is kept
    EXPECT_EQ(dictionaryAddress("anglais", app), "http://127.0.0.1:9/browse/");

    // The same file now starts with a line that is no address, so the reader falls back to the
    // built-in one instead of handing the text on.
    ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
    own.write("not an address\r\n");
    own.close();
    EXPECT_EQ(dictionaryAddress("anglais", app), en);
}

// The file start-up writes is the one every reader reads, the folder given
// with its trailing '/' or without.
TEST(AddressFile, OnePathWhateverTheFolderEndsWith)
{
    QTemporaryDir dir;
    for (const QString &folder : {dir.path(), dir.path() + "/"}) {
        for (const char *language : {"francais", "anglais"}) {
            // The second pass names the same folder with a trailing '/', so the file from the
            // first pass would still be there and the result would be Present. No Definitions
            // folder is made here, so ensureAddressFile has to create it as well.
            QFile::remove(addressFilePath(dir.path(), language));
            ASSERT_EQ(ensureAddressFile(folder, language), AddressFileResult::Created) << language;
            const AddressFileRead file = readAddressFile(language, folder);
            EXPECT_EQ(file.path, addressFilePath(folder, language));
            EXPECT_TRUE(file.read) << qPrintable(file.path);
        }
    }
    EXPECT_EQ(addressFilePath(QStringLiteral("/data"), "anglais"), QStringLiteral("/data/Definitions/dico_en.ini"));
    // An empty folder gives a relative path. A '/' put in regardless would point at the root of
    // the file system.
    EXPECT_EQ(addressFilePath(QString(), "francais"), QStringLiteral("Definitions/dico_fr.ini"));
    EXPECT_TRUE(addressFilePath(QStringLiteral("/data/"), "klingon").isNull());
}

TEST(LookupStatusTexts, BothLanguages)
{
    // The blanks are part of the expected texts: one leading blank throughout, and two before the
    // quoted word in the completion texts below but one here.
    EXPECT_EQ(texts::statusLookupStarted("francais", "MOT"), QStringLiteral(" Recherche de \"MOT\" en cours..."));
    EXPECT_EQ(texts::statusLookupStarted("anglais", "WORD"), QStringLiteral(" Searching definition for \"WORD\" ..."));
    EXPECT_EQ(texts::statusLookupDone("francais", "MOT"), QStringLiteral(" Recherche de  \"MOT\" terminée."));
    EXPECT_EQ(texts::statusLookupDone("anglais", "WORD"), QStringLiteral(" Search for  \"WORD\" complete."));
    // An empty word keeps its quotes, so the sentence stays whole.
    EXPECT_EQ(texts::statusLookupStarted("francais", ""), QStringLiteral(" Recherche de \"\" en cours..."));
    EXPECT_EQ(texts::pageSaveErrorText("francais"), QStringLiteral("La page internet ne peut être téléchargée"));
    EXPECT_EQ(texts::pageSaveErrorText("anglais"), QStringLiteral("Impossible to download internet page"));
    EXPECT_TRUE(texts::statusLookupDone("klingon", "X").isNull());
    // A lookup without a definition never ends in the completion text.
    EXPECT_EQ(texts::statusLookupEnded("francais", "MOT", texts::LookupEnd::Found), texts::statusLookupDone("francais", "MOT"));
    EXPECT_EQ(texts::statusLookupEnded("francais", "MOT", texts::LookupEnd::NoDefinition),
              QStringLiteral(" Aucune définition de \"MOT\" n'a été trouvée."));
    EXPECT_EQ(texts::statusLookupEnded("anglais", "WORD", texts::LookupEnd::NoDefinition),
              QStringLiteral(" No definition of \"WORD\" found."));
    EXPECT_EQ(texts::statusLookupEnded("francais", "MOT", texts::LookupEnd::NoAnswer),
              QStringLiteral(" Le dictionnaire n'a pas répondu pour \"MOT\"."));
    EXPECT_EQ(texts::statusLookupEnded("anglais", "WORD", texts::LookupEnd::NoAnswer),
              QStringLiteral(" The dictionary did not answer for \"WORD\"."));
    EXPECT_TRUE(texts::statusLookupEnded("klingon", "X", texts::LookupEnd::NoAnswer).isNull());
    EXPECT_EQ(texts::definitionLookingUp("francais", "MOT"), QStringLiteral("Recherche de la définition de MOT..."));
    EXPECT_EQ(texts::definitionLookingUp("anglais", "WORD"), QStringLiteral("Looking up WORD..."));
    // When the page could not be saved, the message has to name the file concerned; the wording
    // around it is left open.
    EXPECT_TRUE(texts::statusLookupNotSaved("anglais", "W", "/d/reponse.html").contains("/d/reponse.html"));
}

TEST(AddressFile, OneReaderForEveryProgram)
{
    struct Case {
        const char *name;
        // The two markers are compared as plain content below, and neither is written to disk.
        QByteArray content; // "<none>": no file; "<pipe>": a pipe in its place
        bool read;
        QString line;
    };
    // Reading and judging are separate: an empty file or a line that is no address is still read,
    // and addressFromFileLine decides later whether it is usable. A file of 8192 bytes is turned
    // down as a whole, not cut short.
    const Case cases[] = {
        {"first line, blanks trimmed", "  dict://127.0.0.1/d:WORD:fd \r\nsecond\r\n", true,
         "dict://127.0.0.1/d:WORD:fd"},
        {"no line end", "http://x/browse/", true, "http://x/browse/"},
        {"empty file", "", true, ""},
        {"not an address is still the line", "not an address\r\n", true, "not an address"},
        {"longer than an address file", QByteArray(8 * 1024, 'h'), false, QString()},
        {"missing", "<none>", false, QString()},
        {"a pipe", "<pipe>", false, QString()},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString app = dir.path() + "/";
        ASSERT_TRUE(QDir(app).mkdir("Definitions"));
        const QString path = app + "Definitions/dico_en.ini";
        if (c.content == "<pipe>") {
            // Opening a pipe for reading normally blocks until someone writes to it, so a reader
            // that did not look at the file type first would hang here. encodeName gives the file
            // name in the bytes the system call expects.
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (c.content != "<none>") {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        const AddressFileRead file = readAddressFile("anglais", app);
        // The path is reported even when reading fails, so a message can name the file that was
        // tried.
        EXPECT_EQ(file.path, path) << c.name;
        EXPECT_EQ(file.read, c.read) << c.name;
        // A null and an empty QString compare equal, so this does not tell "no line" from "empty
        // line"; the read flag does.
        EXPECT_EQ(file.line, c.line) << c.name;
        // A reason is given exactly when the file was not read.
        EXPECT_EQ(file.reason.isEmpty(), c.read) << c.name;
    }
    EXPECT_TRUE(readAddressFile("klingon", "/nowhere/").path.isNull());
}
