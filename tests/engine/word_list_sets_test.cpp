#include "dictionary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace lettrino;

// The set-up script cannot read the table of sets: it keeps its own list of
// word-list sources, which must name the same sets in the same order.
TEST(WordListSets, TheSetUpImportsTheSetsOfTheTableInItsOrder)
{
    std::ifstream script(LETTRINO_SOURCE_DIR "/scripts/common.sh");
    ASSERT_TRUE(script) << "scripts/common.sh";
    std::vector<std::string> codes;
    bool inSources = false;
    for (std::string line; std::getline(script, line);) {
        if (line.rfind("WORDLIST_SOURCES=(", 0) == 0) {
            inSources = true;
            continue;
        }
        if (!inSources)
            continue;
        if (line.rfind(")", 0) == 0)
            break;
        // "  "ODS deb:... 405772"": the set is the first word inside the quotes.
        const std::size_t quote = line.find('"');
        ASSERT_NE(quote, std::string::npos) << line;
        std::istringstream words(line.substr(quote + 1));
        std::string code;
        words >> code;
        codes.push_back(code);
    }
    std::vector<std::string> table;
    for (const WordListSet &set : kWordListSets)
        table.emplace_back(set.code);
    EXPECT_EQ(codes, table);
}
