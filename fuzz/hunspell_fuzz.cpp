// Feeds arbitrary affix and dictionary pairs to the Hunspell expansion, with
// a small budget, and checks what must hold whatever the files hold.
#include "hunspell_expand.h"

#include "fuzz_check.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using namespace lettrino::import;

namespace {

// Small, so that a run stays within milliseconds; the bounds it implies
// (text and steps) scale with it.
constexpr std::size_t kMaxForms = 2000;

bool onlyLetters(const std::string &form)
{
    return std::none_of(form.begin(), form.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x80 && !((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z'));
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte chooses the filters; the affix file and the dictionary
    // follow, parted by the first NUL byte (which no text file holds).
    if (size < 1)
        return 0;
    const std::string_view input(reinterpret_cast<const char *>(data) + 1, size - 1);
    const std::size_t nul = input.find('\0');
    const std::string_view aff = input.substr(0, nul);
    const std::string_view dic = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
    HunspellFilters filters;
    filters.dropCapitalised = data[0] & 1;
    filters.dropKeepCase = data[0] & 2;
    filters.dropNoSuggest = data[0] & 4;
    filters.minRootLength = (data[0] >> 3) & 3;

    std::string error;
    const auto forms = expandHunspell(aff, dic, filters, error, kMaxForms);
    if (!forms) {
        check(!error.empty());
        return 0;
    }
    check(error.empty());
    // Within the budget, sorted, unique, and UTF-8 throughout.
    check(forms->size() <= kMaxForms);
    std::size_t bytes = 0;
    for (const std::string &form : *forms) {
        bytes += form.size();
        const QByteArray utf8 = QByteArray::fromStdString(form);
        check(QString::fromUtf8(utf8).toUtf8() == utf8);
    }
    check(bytes <= kMaxForms * FormBudget::kBytesPerForm);
    check(std::adjacent_find(forms->begin(), forms->end(), std::greater_equal<>()) == forms->end());

    // Leaving out the forms that cannot be words leaves out those and
    // nothing else, and never costs more.
    filters.dropNonLetterForms = true;
    const auto words = expandHunspell(aff, dic, filters, error, kMaxForms);
    check(words.has_value());
    std::vector<std::string> expected;
    std::copy_if(forms->begin(), forms->end(), std::back_inserter(expected), onlyLetters);
    check(*words == expected);
    return 0;
}
