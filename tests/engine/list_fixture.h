#pragma once

#include "word_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <string>

// A throw-away installation directory for the test, with word lists written
// by the test itself and read through wordLists().
class ListFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        m_root = std::filesystem::temp_directory_path() /
                 ("lettrino-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(m_root);
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    // The lists of the installation.
    lettrino::WordListSource wordLists() const { return lettrino::WordListSource(m_root); }

    // Writes raw bytes as the list of a set and a length.
    void writeRaw(const std::string &code, int length, const std::string &bytes)
    {
        const auto dir = m_root / "Dicos" / code;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / ("dico" + std::to_string(length) + ".txt"), std::ios::binary) << bytes;
    }

    // Writes words, CR LF after each, as the list of a set and a length.
    void writeList(const std::string &code, int length, std::initializer_list<const char *> words)
    {
        std::string bytes;
        for (const char *w : words)
            bytes += std::string(w) + "\r\n";
        writeRaw(code, length, bytes);
    }

    // Every length of a set, empty, so that a run may visit any of them.
    void writeEmptySet(const std::string &code)
    {
        for (int n = 2; n <= 15; ++n)
            writeRaw(code, n, "");
    }

    std::filesystem::path m_root;
};
