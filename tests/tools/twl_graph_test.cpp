#include "twl_graph.h"
#include "twl_graph_fixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace lettrino::import;

namespace {

std::string_view view(const QByteArray &bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

} // namespace

TEST(TwlGraph, ReadsTheWordsBack)
{
    const QByteArray text = graphText(fixtureGraph());
    std::string error;
    const auto records = readGraphRecords(view(text), error);
    ASSERT_TRUE(records) << error;
    EXPECT_EQ(*records, fixtureGraph());
    const auto words = wordsOfGraph(*records, error);
    ASSERT_TRUE(words) << error;
    EXPECT_EQ(*words, (std::vector<std::string>{"AA", "AB", "ABS", "AS", "BA"}));
}

TEST(TwlGraph, RefusesDamagedGraphs)
{
    auto pastTheEnd = fixtureGraph();
    pastTheEnd[6] = ('A' << 24) | 40;
    auto looping = fixtureGraph();
    looping[6] = ('A' << 24) | 6;
    const std::vector<std::uint32_t> records[] = {pastTheEnd, looping};
    for (const auto &graph : records) {
        std::string error;
        EXPECT_FALSE(wordsOfGraph(graph, error));
        EXPECT_FALSE(error.empty());
    }

    QByteArray damaged = graphText(fixtureGraph());
    damaged[10] = damaged[10] == 'A' ? 'B' : 'A';
    QByteArray odd;
    odd.append("\"" + qCompress(QByteArray("abc")).mid(4).toBase64() + "\"");
    const QByteArray texts[] = {
        "eJx",                                       // not quoted
        "\"eJx",                                     // unterminated
        "\"e$Jx\"",                                  // not base64
        "\"" + QByteArray("plain text").toBase64() + "\"", // not zlib
        damaged,
        odd,                                         // three bytes: no whole record
        graphText(fixtureGraph()) + ";",             // trailing code
    };
    for (const QByteArray &text : texts) {
        std::string error;
        EXPECT_FALSE(readGraphRecords(view(text), error)) << text.left(40).toStdString();
        EXPECT_FALSE(error.empty());
    }
}
