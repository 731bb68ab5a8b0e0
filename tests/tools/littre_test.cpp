/*
 * Checks the conversion of a StarDict edition of the Littré into dictfmt input, from single
 * strings up to the finished program. Tables of named rows drive the tests of markup conversion,
 * of headword forms and of the command line, while two plain tests cover index parsing and record
 * building in process. The in-process record tests and the command-line runs both get their index
 * bytes from idxEntry, so they rely on one description of the binary layout. The command-line rows
 * run the real executable on files in a temporary folder and compare exit status, both streams and
 * the output file.
 */
#include "littre_convert.h"
#include "test_files.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QtEndian>

using namespace lettrino::littre;

namespace {

struct TextCase {
    const char *name;
    // UTF-8 bytes, decoded with fromUtf8 before the call, since the converter works on QString.
    const char *markup;
    const char *text;
};

// Failures name the row rather than dump its bytes.
void PrintTo(const TextCase &row, std::ostream *os)
{
    *os << row.name;
}

// Entries as the StarDict edition of the Littré holds them.
const TextCase kTextCases[] = {
    {"participle_with_pronunciation",
     "<i><small>(a-por-té, tée) part. passé.</small></i>\n"
     "    Apporté par eau ou par charroi. Les dommages apportés par les inondations. ",
     "(a-por-té, tée) part. passé.\n"
     "    Apporté par eau ou par charroi. Les dommages apportés par les inondations."},
    {"numbered_sense_and_quotation_with_author",
     "<i><small>(a-por-té) v. a.</small></i>\n\n"
     "<b>1°</b> Porter au lieu où est une personne. \n"
     "<span foreground=\"#0000CD\">Le flot qui l'apporta recule épouvanté</span>, "
     "<span foreground=\"#B22222\">RAC.</span>, <span foreground=\"#556B2F\">Phèdre, V, 5</span>.\n"
     "    Absolument. ",
     "(a-por-té) v. a.\n\n"
     "1° Porter au lieu où est une personne.\n"
     "« Le flot qui l'apporta recule épouvanté », RAC., Phèdre, V, 5.\n"
     "    Absolument."},
    {"quotation_without_author_and_heading",
     "<b><big>HISTORIQUE</big></b>\n\n"
     "    XIIe s. \n"
     "<span foreground=\"#0000CD\">Cele partie devers le west fud cume li chancels del temple</span>, "
     "<span foreground=\"#B22222\"></span>, <span foreground=\"#556B2F\">Rois, 249</span>.\n\n\n\n"
     "<b><big>ÉTYMOLOGIE</big></b>\n\n    Cancellus, barreau, treillis.\n\n",
     "HISTORIQUE\n\n"
     "    XIIe s.\n"
     "« Cele partie devers le west fud cume li chancels del temple », Rois, 249.\n\n"
     "ÉTYMOLOGIE\n\n    Cancellus, barreau, treillis."},
    {"entities_and_a_leading_dot",
     "\nUn signe &lt;x&gt; &amp; le reste\n.... et ainsi de suite",
     "Un signe <x> & le reste\n .... et ainsi de suite"},
};

// The rows fix these rules: tags go, entities are decoded without the resulting <x> being taken
// for a tag, and spaces before a line end are dropped while indentation stays. The #0000CD span
// gains « », an empty author span disappears with its comma, four line breaks shrink to two, and a
// line starting with a dot gets a space before it.
class MarkupToText : public ::testing::TestWithParam<TextCase> {};

TEST_P(MarkupToText, ReadsAsAPlayerReadsIt)
{
    // Both sides are compared as UTF-8 std::string, which gtest can print when they differ.
    EXPECT_EQ(markupToText(QString::fromUtf8(GetParam().markup)).toStdString(), GetParam().text);
}

// gtest accepts only ASCII letters, digits and underscores in these names and needs them unique
// within the table, so a new row must follow that.
INSTANTIATE_TEST_SUITE_P(Littre, MarkupToText, ::testing::ValuesIn(kTextCases),
                         [](const auto &row) { return std::string(row.param.name); });

struct FormsCase {
    const char *name;
    const char *headword;
    // Order and repetition count, because whole vectors are compared. The first form is the
    // headword without its homonym number or trailing comma, and unaccented forms come after the
    // accented ones.
    std::vector<std::string> forms;
};

// Failures name the row rather than dump its bytes.
void PrintTo(const FormsCase &row, std::ostream *os)
{
    *os << row.name;
}

// A shortened ending replaces the word from the last place where its first letter occurs: ACTEUR
// with TRICE is cut before the T, giving AC + TRICE = ACTRICE, and ABOLITIF with IVE gives ABOLIT
// + IVE. The match ignores accents, so CHER with ÈRE gives CHÈRE, then CHERE.
const FormsCase kFormsCases[] = {
    {"accented_participle", "APPORTÉ, ÉE", {"APPORTÉ, ÉE", "APPORTÉ", "APPORTÉE", "APPORTE", "APPORTEE"}},
    {"already_stripped", "APPORTE, EE", {"APPORTE, EE", "APPORTE", "APPORTEE"}},
    {"ending_from_its_first_letter", "ABOLITIF, IVE", {"ABOLITIF, IVE", "ABOLITIF", "ABOLITIVE"}},
    {"ending_replacing_more", "ACTEUR, TRICE", {"ACTEUR, TRICE", "ACTEUR", "ACTRICE"}},
    {"accent_only_in_the_ending", "CHER, ÈRE", {"CHER, ÈRE", "CHER", "CHÈRE", "CHERE"}},
    {"whole_words", "AIGAGE, AIGUAGE, AIGUERIE", {"AIGAGE, AIGUAGE, AIGUERIE", "AIGAGE", "AIGUAGE", "AIGUERIE"}},
    {"articles", "LE, LA, LES.2", {"LE, LA, LES", "LE", "LA", "LES"}},
    {"homonym_number_and_trailing_comma", "ABCÉDÉ, ÉE,", {"ABCÉDÉ, ÉE", "ABCÉDÉ", "ABCÉDÉE", "ABCEDE", "ABCEDEE"}},
    {"pronominal_verb", "ABSENTER (S')", {"ABSENTER (S')", "ABSENTER"}},
    {"grammar_note_is_no_form", "ONGUÉAL, m", {"ONGUÉAL, m", "ONGUÉAL", "ONGUEAL"}},
    {"ligature", "ŒUVÉ, ÉE", {"ŒUVÉ, ÉE", "ŒUVÉ", "ŒUVÉE", "OEUVE", "OEUVEE"}},
    {"single_word", "CHAT", {"CHAT"}},
};

class HeadwordForms : public ::testing::TestWithParam<FormsCase> {};

TEST_P(HeadwordForms, IndexedUnderEveryForm)
{
    std::vector<std::string> got;
    for (const QString &f : headwordForms(QString::fromUtf8(GetParam().headword)))
        got.push_back(f.toStdString());
    EXPECT_EQ(got, GetParam().forms);
}

INSTANTIATE_TEST_SUITE_P(Littre, HeadwordForms, ::testing::ValuesIn(kFormsCases),
                         [](const auto &row) { return std::string(row.param.name); });

// Builds one index entry: the headword in UTF-8, a zero byte, then offset and size as 32-bit
// big-endian numbers. Entries can be concatenated to form a whole index.
QByteArray idxEntry(const char *headword, quint32 offset, quint32 size)
{
    QByteArray e(headword);
    // The char overload appends the zero byte itself; a string literal here would end at that byte
    // and add nothing.
    e += '\0';
    char numbers[8];
    qToBigEndian(offset, numbers);
    qToBigEndian(size, numbers + 4);
    // The explicit length keeps zero bytes inside the numbers; offset 0 alone starts with four of
    // them.
    return e + QByteArray(numbers, 8);
}

} // namespace

TEST(LittreRecords, ShareOneRecordPerTextWithTheAccentedHeadwordShown)
{
    const QByteArray first("<i>(a-por)</i> s. m."), second("<b>1°</b> Apporté.");
    const QByteArray dict = first + second;
    // Offsets and sizes count bytes, not characters: the second text has 18 characters but takes
    // 20 bytes, because ° and é need two each.
    const auto at = quint32(first.size()), size = quint32(second.size());
    // The last two entries point at the same 20 bytes, which is what makes them one record.
    const QByteArray idx = idxEntry("APPORT", 0, at) + idxEntry("APPORTE, EE", at, size) +
                           idxEntry("APPORTÉ, ÉE.1", at, size);
    const auto entries = parseStarDictIndex(idx);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3);
    // The parser keeps the homonym number; it is gone only in the dictfmt output below.
    EXPECT_EQ((*entries)[2].headword.toStdString(), "APPORTÉ, ÉE.1");
    QString error;
    const auto out = dictfmtInput(*entries, dict, QStringLiteral("%%%"), error);
    ASSERT_TRUE(out) << error.toStdString();
    // The shared record lists the forms of both headwords once each, in index order, so the
    // APPORTE and APPORTEE derived from the accented headword are not repeated. The line below
    // them shows the accented headword, although the unaccented one comes first in the index.
    EXPECT_EQ(QString::fromUtf8(*out).toStdString(),
              "_____\n\nAPPORT\nAPPORT\n(a-por) s. m.\n\n"
              "_____\n\nAPPORTE, EE%%%APPORTE%%%APPORTEE%%%APPORTÉ, ÉE%%%APPORTÉ%%%APPORTÉE\n"
              "APPORTÉ, ÉE\n1° Apporté.\n\n");
}

TEST(LittreRecords, RefuseTextOutsideTheData)
{
    // The text starts inside the 25 bytes of data but would end at 30, so checking the offset
    // alone would not refuse it.
    const auto entries = parseStarDictIndex(idxEntry("CHAT", 10, 20));
    ASSERT_TRUE(entries);
    QString error;
    EXPECT_FALSE(dictfmtInput(*entries, QByteArray(25, 'x'), QStringLiteral("%%%"), error));
    EXPECT_NE(error.indexOf(QLatin1String("CHAT")), -1);
    // After the headword and its zero byte only two bytes remain of the eight that the numbers
    // need.
    EXPECT_FALSE(parseStarDictIndex(QByteArray("CHAT\0\0\0", 7)));
}

namespace {

// One run of lettrino-littre over a small edition written by the test: the
// arguments ("IDX", "DICT", "OUT" and "DIR" stand for files in its folder),
// the exit status, and what stdout, stderr and the output file must hold.
struct CommandLineCase {
    const char *name;
    // Words that are not file placeholders reach the program unchanged.
    std::vector<const char *> args;
    int exitCode;
    const char *out;  // stdout, whole
    const char *err;  // a part of stderr ("" when it must be empty)
    const char *file; // the content of OUT (nullptr: none written)
};

// Failures name the row rather than dump its bytes.
void PrintTo(const CommandLineCase &row, std::ostream *os)
{
    *os << row.name;
}

const char *const kUsage = "usage: lettrino-littre FILE.idx FILE.dict SEPARATOR [OUTPUT]";
const char *const kRecord = "_____\n\nCHAT\nCHAT\nUn animal.\n\n";

// Every failing row expects status 2 and an empty stdout. DICT passed as the index is malformed
// because its text contains no zero byte, and SHORT holds 4 bytes where the index entry asks for
// 17. The option row has a valid number of arguments, so it is the leading option that must bring
// up the usage text.
const CommandLineCase kCommandLineCases[] = {
    {"no_arguments", {}, 2, "", kUsage, nullptr},
    {"two_arguments", {"IDX", "DICT"}, 2, "", kUsage, nullptr},
    {"five_arguments", {"IDX", "DICT", "%%%", "OUT", "more"}, 2, "", kUsage, nullptr},
    {"an_option_first", {"--help", "IDX", "DICT"}, 2, "", kUsage, nullptr},
    {"to_stdout", {"IDX", "DICT", "%%%"}, 0, kRecord, "", nullptr},
    {"to_a_file", {"IDX", "DICT", "%%%", "OUT"}, 0, "", "", kRecord},
    {"index_missing", {"MISSING", "DICT", "%%%"}, 2, "", "lettrino-littre: cannot read", nullptr},
    {"data_missing", {"IDX", "MISSING", "%%%"}, 2, "", "lettrino-littre: cannot read", nullptr},
    {"index_malformed", {"DICT", "DICT", "%%%"}, 2, "", "is not a StarDict index", nullptr},
    {"text_beyond_the_data", {"IDX", "SHORT", "%%%"}, 2, "", "CHAT", nullptr},
    {"output_into_a_folder", {"IDX", "DICT", "%%%", "DIR"}, 2, "", "lettrino-littre: cannot write the output",
     nullptr},
};

class LittreCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

} // namespace

TEST_P(LittreCommandLine, ExitStatusAndOutput)
{
    const CommandLineCase &c = GetParam();
    // Each row gets a fresh folder, so an output file from another row cannot affect the check at
    // the end.
    QTemporaryDir dir;
    const QByteArray text = "<i>Un animal.</i>";
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("littre.idx")), idxEntry("CHAT", 0, quint32(text.size()))));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("littre.dict")), text));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("short.dict")), text.left(4)));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // MISSING names a path that is never written, and OUT one that only the program may create.
    const QHash<QString, QString> files = {
        {QStringLiteral("IDX"), dir.filePath(QStringLiteral("littre.idx"))},
        {QStringLiteral("DICT"), dir.filePath(QStringLiteral("littre.dict"))},
        {QStringLiteral("SHORT"), dir.filePath(QStringLiteral("short.dict"))},
        {QStringLiteral("MISSING"), dir.filePath(QStringLiteral("none.idx"))},
        {QStringLiteral("OUT"), dir.filePath(QStringLiteral("littre.txt"))},
        {QStringLiteral("DIR"), dir.filePath(QStringLiteral("folder"))},
    };
    QStringList args;
    // The argument itself is the fallback value, which lets "%%%" or "--help" through when the
    // table has no such key.
    for (const char *arg : c.args)
        args << files.value(QString::fromUtf8(arg), QString::fromUtf8(arg));

    const ToolResult r = runTool(QStringLiteral(LETTRINO_LITTRE_EXE), args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), c.out);
    // An empty expectation needs its own branch, since searching for an empty string succeeds in
    // any stderr.
    if (*c.err) {
        EXPECT_NE(r.err.indexOf(c.err), -1) << r.err.toStdString();
    } else {
        EXPECT_EQ(r.err.toStdString(), "");
    }
    const QString out = files[QStringLiteral("OUT")];
    // Rows without expected content also prove that a refused run, or one writing to stdout,
    // leaves no output file behind.
    if (c.file) {
        EXPECT_EQ(readFile(out).toStdString(), c.file);
    } else {
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

INSTANTIATE_TEST_SUITE_P(Littre, LittreCommandLine, ::testing::ValuesIn(kCommandLineCases),
                         [](const auto &row) { return std::string(row.param.name); });
