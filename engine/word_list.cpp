#include "word_list.h"

#include <cerrno>
#include <cstring>

namespace lettrino {

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;

std::string describe(const std::filesystem::path &path, const std::string &reason)
{
    return "word list " + path.string() + ": " + reason;
}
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
    m_file = std::fopen(path.c_str(), "rb");
    if (!m_file)
        throw WordListError(path, std::strerror(errno));
    // We do our own buffering; a second buffer in stdio only costs a copy.
    std::setvbuf(m_file, nullptr, _IONBF, 0);
    m_buffer.resize(kBufferSize);
    m_data = m_buffer.data();
}

WordList::~WordList()
{
    if (m_file)
        std::fclose(m_file);
}

bool WordList::fill()
{
    if (m_eof)
        return false;
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
    }
    if (m_end == m_buffer.size()) {
        m_buffer.resize(m_buffer.size() * 2); // a line longer than the buffer
        m_data = m_buffer.data();
    }
    const std::size_t got = std::fread(m_buffer.data() + m_end, 1, m_buffer.size() - m_end, m_file);
    if (got == 0) {
        if (std::ferror(m_file)) {
            const int err = errno;
            throw WordListError(m_path, err ? std::strerror(err) : "read error");
        }
        m_eof = true;
        return false;
    }
    m_end += got;
    return true;
}

bool WordList::atEndSlow()
{
    for (;;) {
        if (m_begin == m_end) {
            if (!fill())
                return true;
            continue;
        }
        const char c = m_buffer[m_begin];
        if (c == '\n') {
            ++m_begin;
            continue;
        }
        if (c == '\r') {
            if (m_begin + 1 == m_end) {
                if (!fill()) { // a lone CR at the very end: an empty last line
                    ++m_begin;
                    return true;
                }
                continue;
            }
            if (m_buffer[m_begin + 1] == '\n') {
                m_begin += 2;
                continue;
            }
        }
        return false;
    }
}

std::string_view WordList::nextWordSlow()
{
    if (atEnd())
        return {};
    // atEnd() left m_begin on the first character of a non-empty line.
    for (;;) {
        const std::size_t lineStart = m_begin;
        const char *start = m_buffer.data() + lineStart;
        const void *nl = std::memchr(start, '\n', m_end - lineStart);
        std::size_t len;
        if (nl) {
            len = static_cast<const char *>(nl) - start;
            m_begin += len + 1;
        } else {
            const std::size_t before = m_end - m_begin;
            if (fill())
                continue; // the data moved to the front of the buffer
            len = before; // last line without a break
            start = m_buffer.data() + m_begin;
            m_begin = m_end;
        }
        if (start[len - 1] == '\r')
            --len;
        return {start, len};
    }
}

} // namespace lettrino
