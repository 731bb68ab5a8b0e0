#include "word_list.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace lettrino {

namespace {

std::string describe(const std::filesystem::path &path, const std::string &reason)
{
    return "word list " + path.string() + ": " + reason;
}

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

} // namespace

WordListError::WordListError(std::filesystem::path path, const std::string &reason)
    : std::runtime_error(describe(path, reason)), m_path(std::move(path)), m_reason(reason)
{
}

std::filesystem::path wordListPath(std::string_view code, int length)
{
    return std::filesystem::path("Dicos") / std::string(code) /
           ("dico" + std::to_string(length) + ".txt");
}

WordList::WordList(const std::filesystem::path &path) : m_path(path)
{
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw WordListError(path, std::strerror(errno));
    // Lists do not change while they are read: the size found now is the
    // size to read. A directory opens but has no size.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
        throw WordListError(path, ec.message());
    m_text = std::make_unique_for_overwrite<char[]>(size);
    const std::size_t got = std::fread(m_text.get(), 1, size, file.get());
    if (std::ferror(file.get())) {
        const int err = errno;
        throw WordListError(path, err ? std::strerror(err) : "read error");
    }
    m_next = m_text.get();
    m_end = m_next + got;
    skipBreaks();
}

} // namespace lettrino
