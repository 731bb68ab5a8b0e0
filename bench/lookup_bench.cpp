// Reading definition pages: hostile pages against the floor of copying the
// same bytes once, so that a return to quadratic work shows at a glance.
#include "html_text.h"
#include "page_extraction.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

using namespace lettrino;

namespace {

// Closing tags with no opening tag to pair with. CopyFloor copies these same bytes, so its time
// compares directly with StripClosingAnchors.
QByteArray hostileAnchors()
{
    return QByteArray("</A>").repeated(100'000); // 400 KB
}

// Well-formed links, 19 bytes each, so 1.9 MB in all: against CopyFloor's 400 KB, compare bytes
// per second, not time.
QByteArray manyAnchors()
{
    return QByteArray("<A HREF=\"/w\">w</A> ").repeated(100'000);
}

// No tag is closed, so "deep" comes after 30,000 open tags; the page is 10,000 * 15 + 4 = 150,004
// characters.
QString nestedTables()
{
    return QString::fromLatin1("<table><tr><td>").repeated(10'000) + QStringLiteral("deep");
}

QString ordinaryPage()
{
    return QStringLiteral("<HTML>\r\n<head>\r\n<style type=\"text/css\">\r\nSMALL {FONT-SIZE: 11px;}\r\n</style>\r\n"
                          "</head>\r\n<body>\r\n<small> <FONT COLOR=#000080><b>TEST</b></FONT> n.m. Essai "
                          "d&eacute;cisif.<br>&nbsp;&nbsp;1&deg; Vase de terre.\r\n</small>\r\n</body>\r\n</HTML>\r\n");
}

void CopyFloor(benchmark::State &state)
{
    const QByteArray page = hostileAnchors();
    for (auto _ : state) {
        // The pointer-and-size constructor copies the bytes. Copying the QByteArray itself would
        // only share its buffer, and the floor would measure next to nothing.
        QByteArray copy(page.constData(), page.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}

void StripClosingAnchors(benchmark::State &state)
{
    const QByteArray page = hostileAnchors();
    for (auto _ : state)
        benchmark::DoNotOptimize(StripAnchorTags(page));
    state.SetBytesProcessed(state.iterations() * page.size());
}

void StripManyAnchors(benchmark::State &state)
{
    const QByteArray page = manyAnchors();
    for (auto _ : state)
        benchmark::DoNotOptimize(StripAnchorTags(page));
    state.SetBytesProcessed(state.iterations() * page.size());
}

void TextOfNestedTables(benchmark::State &state)
{
    const QString page = nestedTables();
    for (auto _ : state)
        benchmark::DoNotOptimize(htmlPlainText(page));
    // QString holds UTF-16, two bytes a character here, so each pass counts 300,008 bytes.
    state.SetBytesProcessed(state.iterations() * page.size() * 2);
}

void TextOfOrdinaryPage(benchmark::State &state)
{
    const QString page = ordinaryPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(htmlPlainText(page));
}

// One unbroken run of letters, with no blank or tag anywhere to split it. The word is built before
// the loop, so its construction is not timed.
void BoxOfOneMegabyteWord(benchmark::State &state)
{
    const QString word(1'000'000, QLatin1Char('w'));
    for (auto _ : state)
        benchmark::DoNotOptimize(definitionBoxText(word));
}

} // namespace

BENCHMARK(CopyFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(StripClosingAnchors)->Unit(benchmark::kMicrosecond);
BENCHMARK(StripManyAnchors)->Unit(benchmark::kMicrosecond);
BENCHMARK(TextOfNestedTables)->Unit(benchmark::kMicrosecond);
BENCHMARK(TextOfOrdinaryPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BoxOfOneMegabyteWord)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
