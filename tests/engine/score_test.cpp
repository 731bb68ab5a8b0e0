/*
 * Checks wordScore against a table of words in both language columns, and its zero for a language
 * it does not have.
 */
#include "word_score.h"

#include <gtest/gtest.h>

using namespace lettrino;

TEST(WordScore, BothColumns)
{
    struct Case {
        const char *word;
        int french;
        int english;
    };
    // KIWI is 10+1+10+1 = 22 in French and 5+1+4+1 = 11 in English.
    for (const Case &c : {Case{"KIWI", 22, 11}, Case{"QUIZ", 20, 22}, Case{"MAX", 13, 12},
                          Case{"GAG", 5, 5}, Case{"JAZZ", 29, 29}, Case{"", 0, 0}}) {
        EXPECT_EQ(wordScore(c.word, "francais"), c.french) << c.word;
        EXPECT_EQ(wordScore(c.word, "anglais"), c.english) << c.word;
    }
    EXPECT_EQ(wordScore("A1B", "francais"), 4) << "a character outside A-Z adds nothing";
    EXPECT_EQ(wordScore("KIWI", "deutsch"), 0);
}
