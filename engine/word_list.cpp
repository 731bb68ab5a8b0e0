#include "word_list.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

namespace lettrino {

namespace {

std::string describe(const std::filesystem::path &path, const std::string &reason)
{
    return "word list " + path.string() + ": " + reason;
}

// Why a list has no size; asked only then, so that opening a list costs a
// single look at the file system before the open.
std::string whyNoSize(const std::filesystem::path &path, const std::error_code &sizeError)
{
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        return std::strerror(ENOENT);
    if (ec)
        return ec.message();
    if (!std::filesystem::is_regular_file(status))
        return "not a regular file";
    return sizeError.message();
}

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

} // namespace

WordListError::WordListError(std::filesystem::path path, const std::string &reason)
    : std::runtime_error(describe(path, reason)), m_path(std::move(path)), m_reason(reason)
{
}

namespace {
std::string listName(int length)
{
    return "dico" + std::to_string(length) + ".txt";
}

std::size_t setIndex(std::string_view code)
{
    for (std::size_t i = 0; i < kWordListSets.size(); ++i)
        if (kWordListSets[i].code == code)
            return i;
    return kWordListSets.size();
}
} // namespace

std::filesystem::path shippedWordListPath(std::string_view code, int length)
{
    return std::filesystem::path("Dicos") / std::string(code) / listName(length);
}

void WordListSource::setSetFolder(std::string_view code, const std::filesystem::path &folder)
{
    if (const std::size_t i = setIndex(code); i < m_own.size())
        m_own[i] = folder;
}

std::filesystem::path WordListSource::path(std::string_view code, int length) const
{
    if (const std::size_t i = setIndex(code); i < m_own.size() && !m_own[i].empty())
        return m_own[i] / listName(length);
    return m_data / shippedWordListPath(code, length);
}

namespace {
// Reads the whole list at `path` into the storage that `allocate` gives for
// a size (the size and kWordListReadAhead bytes more), zeros after the
// text. Returns how many bytes were read.
template <typename Allocate>
std::size_t readWhole(const std::filesystem::path &path, Allocate allocate)
{
    // Only a regular file has a size, and only a regular file is opened: a
    // pipe in a list's place would block the open until some writer came,
    // and a device would never end. Lists do not change while they are
    // read: the size found now is the size to read.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
        throw WordListError(path, whyNoSize(path, ec));
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw WordListError(path, std::strerror(errno));
    if (size > kMaxWordListBytes)
        throw WordListError(path, "larger than 16 MB");
    char *const text = allocate(static_cast<std::size_t>(size));
    const std::size_t got = std::fread(text, 1, size, file.get());
    std::memset(text + got, 0, kWordListReadAhead);
    if (std::ferror(file.get())) {
        const int err = errno;
        throw WordListError(path, err ? std::strerror(err) : "read error");
    }
    return got;
}
} // namespace

std::string_view readWordListText(const std::filesystem::path &path, std::vector<char> &buffer)
{
    const std::size_t got = readWhole(path, [&buffer](std::size_t size) {
        if (buffer.size() < size + kWordListReadAhead)
            buffer.resize(size + kWordListReadAhead);
        return buffer.data();
    });
    return {buffer.data(), got};
}

WordList::WordList(const std::filesystem::path &path)
{
    open(path);
}

WordList::WordList(std::filesystem::path path, std::string_view text)
    : m_path(std::move(path)), m_begin(text.data()), m_next(text.data()), m_end(text.data() + text.size())
{
    skipBreaks();
}

void WordList::reopen(const std::filesystem::path &path)
{
    open(path);
}

void WordList::open(const std::filesystem::path &path)
{
    // Nothing to read until the new list is.
    m_path = path;
    m_begin = m_next = m_end = m_text.get();
    const std::size_t got = readWhole(path, [this](std::size_t size) {
        if (m_capacity < size + kWordListReadAhead) {
            m_text = std::make_unique_for_overwrite<char[]>(size + kWordListReadAhead);
            m_capacity = size + kWordListReadAhead;
            m_begin = m_next = m_end = m_text.get();
        }
        return m_text.get();
    });
    m_begin = m_next = m_text.get();
    m_end = m_next + got;
    skipBreaks();
}

} // namespace lettrino
