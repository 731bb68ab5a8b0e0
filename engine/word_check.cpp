#include "word_check.h"

#include "dictionary.h"
#include "word_list.h"

namespace lettrino {

bool checkWord(std::string_view code, std::string_view word)
{
    const int length = static_cast<int>(word.size());
    if (length < kMinWordLength || length > kMaxWordLength)
        return false;
    WordList list = openWordList(code, length);
    while (!list.atEnd()) {
        if (list.nextWord() == word)
            return true;
    }
    return false;
}

} // namespace lettrino
