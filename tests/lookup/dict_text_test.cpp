/*
 * Checks, without a network, three pieces of a DICT lookup: the text made from a server's entry,
 * the base forms tried for an inflected word, and the line drawn between a failed server and a
 * word with no entry. Each test feeds literal input to one function and compares the whole result,
 * so a change in spacing, line breaks or order of forms shows as a failure. The last test drives a
 * DictConversation line by line, as a socket would, before it judges the result. No state passes
 * from one test to the next.
 */
#include "dict_conversation.h"
#include "base_forms.h"
#include "dict_text.h"

#include <gtest/gtest.h>

using namespace lettrino;

namespace {

// The name becomes part of the test's name, so it has to be unique and hold letters, digits and
// underscores only.
struct TextCase {
    const char *name;
    const char *answer; // as the server sends it, UTF-8
    const char *shown;
};

// The answers keep each source's own layout, since the joining of lines depends on it. A line that
// ends in the hyphen of a compound is joined without a blank, so "wild-" and "eyed" give
// "wild-eyed". Source tags such as [1913 Webster] vanish, while usage labels such as [Obs.] stay,
// even at the very end of an entry.
const TextCase kTextCases[] = {
    {"gcide_entry",
     "Quixotic \\Quix*ot\"ic\\ (kw[i^]ks*[o^]t\"[i^]k), a.\n"
     "   1. Like Don Quixote; romantic to extravagance; prone to\n"
     "      pursue unrealizable goals; absurdly chivalric; apt to be\n"
     "      deluded. See also {quixotism}. \"Feats of quixotic\n"
     "      gallantry.\" --Prescott.\n"
     "      [1913 Webster]\n"
     "\n"
     "   2. Like the deeds of Don Quixote; ridiculously impractical;\n"
     "      as, a quixotic quest.\n"
     "      [PJC]\n",
     "Quixotic (kw\u012dks\u00b7\u014ft'\u012dk), a.\n"
     "   1. Like Don Quixote; romantic to extravagance; prone to pursue unrealizable goals; absurdly chivalric; "
     "apt to be deluded. See also quixotism. \"Feats of quixotic gallantry.\" --Prescott.\n"
     "\n"
     "   2. Like the deeds of Don Quixote; ridiculously impractical; as, a quixotic quest.\n"},
    {"gcide_headword_line_wrapped",
     "Retain \\Re*tain\"\\ (r[-e]*t[=a]n\"), v. t. [imp. & p. p.\n"
     "   {Retained} (r[-e]*t[=a]nd\"); p. pr. & vb. n. {Retaining}.]\n"
     "   1. To belong; to pertain. [Obs.]\n"
     "      [1913 Webster + PJC]",
     "Retain (r\u0113\u00b7t\u0101n'), v. t. [imp. & p. p. Retained (r\u0113\u00b7t\u0101nd'); p. pr. & vb. n. "
     "Retaining.]\n"
     "   1. To belong; to pertain. [Obs.]"},
    {"wordnet_senses_and_hyphenated_compound",
     "quixotic\n"
     "    adj 1: not sensible about practical matters; idealistic and\n"
     "           knighthood\"; \"a romantic disregard for money\"; \"a wild-\n"
     "           eyed dream of a world state\" [syn: {quixotic},\n"
     "           {romantic}, {wild-eyed}]\n"
     "        2: another sense",
     "quixotic\n"
     "    adj 1: not sensible about practical matters; idealistic and knighthood\"; \"a romantic disregard "
     "for money\"; \"a wild-eyed dream of a world state\" [syn: quixotic, romantic, wild-eyed]\n"
     "        2: another sense"},
    {"littre_lines_are_never_wrapped",
     "(a-por-t\u00e9) v. a.\n\n"
     "1\u00b0 Porter au lieu o\u00f9 est une personne. Apportez-moi le livre qui est sur ma table. Le courrier "
     "a apport\u00e9 de bonnes nouvelles.\n"
     "\u00ab Le flot qui l'apporta recule \u00e9pouvant\u00e9 \u00bb, RAC., Ph\u00e8dre, V, 5.\n"
     "    Absolument.\n"
     "[annoncez] [Obs.]",
     "(a-por-t\u00e9) v. a.\n\n"
     "1\u00b0 Porter au lieu o\u00f9 est une personne. Apportez-moi le livre qui est sur ma table. Le courrier "
     "a apport\u00e9 de bonnes nouvelles.\n"
     "\u00ab Le flot qui l'apporta recule \u00e9pouvant\u00e9 \u00bb, RAC., Ph\u00e8dre, V, 5.\n"
     "    Absolument.\n"
     "[annoncez] [Obs.]"},
    {"quotation_and_its_author_stay_apart",
     "            Be obedient, and retain unto the end the virtues you\n"
     "            have learned.\n"
     "                                                  --Boyle.",
     "            Be obedient, and retain unto the end the virtues you have learned.\n"
     "                                                  --Boyle."},
    {"letter_codes", "[ae]on, c[ae]sar, [,c]a, na[\"i]ve, [alpha] [Obs.] [R.]",
     "\u00e6on, c\u00e6sar, \u00e7a, na\u00efve, \u03b1 [Obs.] [R.]"},
};

class ReadableDefinition : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReadableDefinition, AsAPlayerReadsIt)
{
    // Both sides are compared as UTF-8 bytes, so that a failure prints readable text and an accent
    // or a middle dot has to match exactly.
    EXPECT_EQ(readableDefinition(QString::fromUtf8(GetParam().answer)).toStdString(), GetParam().shown);
}

// The generator takes the row's own name, so that a failing row can be recognised and run alone,
// which a bare index would not allow once rows are inserted.
INSTANTIATE_TEST_SUITE_P(Dict, ReadableDefinition, ::testing::ValuesIn(kTextCases),
                         [](const auto &row) { return std::string(row.param.name); });

} // namespace

TEST(BaseForms, EnglishAndFrenchEndings)
{
    // The order of the forms is part of the contract, because a lookup asks for them in turn and
    // stops at the first one found.
    struct Case {
        const char *language, *word;
        QStringList forms;
    };
    // STOPPED loses D for STOPPE, then ED for STOPP, and the doubled consonant is cut last for
    // STOP. Forms are only candidates: CHEVAUX gives CHEVAU, which is no word. An ending that does
    // not fit, or a language without rules, gives an empty list.
    const Case cases[] = {
        {"anglais", "RETAINS", {"RETAIN"}},
        {"anglais", "BUSES", {"BUSE", "BUS"}},
        {"anglais", "LOVED", {"LOVE", "LOV"}},
        {"anglais", "STOPPED", {"STOPPE", "STOPP", "STOP"}},
        {"anglais", "MAKING", {"MAK", "MAKE"}},
        {"anglais", "STOPPING", {"STOPP", "STOPPE", "STOP"}},
        {"anglais", "ADDED", {"ADDE", "ADD", "AD"}},
        {"anglais", "KIWI", {}},
        {"anglais", "AS", {}}, // one letter is no form
        {"francais", "APPORTEES", {"APPORTEE", "APPORTE"}},
        {"francais", "CHEVAUX", {"CHEVAU"}},
        {"francais", "APPORTEE", {"APPORTE"}},
        {"francais", "CHAT", {}},
        {"klingon", "WORDS", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(baseForms(c.language, QString::fromLatin1(c.word)), c.forms) << c.language << ' ' << c.word;
    // The line shown above an entry names the word asked for first and the form found second.
    EXPECT_EQ(foundFormLine(QStringLiteral("RETAINS"), QStringLiteral("RETAIN")), QString::fromUtf8("RETAINS → RETAIN"));
}

TEST(DictLookupFailed, OnlyWhenTheServerCannotServeTheRequest)
{
    // A word without an entry is an ordinary answer, so only 552 counts as no failure among these
    // rows.
    struct Case {
        const char *name;
        const char *answer; // the server's status line after DEFINE
        bool failed;
    };
    const Case cases[] = {
        {"no match", "552 no match", false},
        {"invalid database", "550 invalid database", true},
        {"syntax error", "501 syntax error, illegal parameters", true},
        {"temporarily unavailable", "420 server temporarily unavailable", true},
        {"not a DICT server", "HTTP/1.1 400 Bad Request", true},
    };
    for (const Case &c : cases) {
        // The banner and two acknowledgements come before the status line under test, so the
        // fourth line is the one read as the answer to DEFINE. One acknowledgement fewer would
        // shift every answer by a step.
        DictConversation conversation("DEFINE * \"KIWI\"\r\n");
        conversation.addLine("220 dictd <mime> <1@x>");
        conversation.addLine("250 ok");
        conversation.addLine("250 ok");
        conversation.addLine(c.answer);
        // An assertion that ends the test, because the result of a conversation still under way
        // would say nothing about the answer.
        ASSERT_TRUE(conversation.done()) << c.name;
        EXPECT_EQ(dictLookupFailed(conversation.result()), c.failed) << c.name;
    }
    // A refused outcome that carries a message is no server failure, whereas a default result,
    // which nothing has filled in, counts as one.
    EXPECT_FALSE(dictLookupFailed(DictResult{DictOutcome::Refused, QStringLiteral("A B"), {}, {}}));
    EXPECT_TRUE(dictLookupFailed(DictResult{}));
}
