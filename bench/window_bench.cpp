// The window's search against the engine alone, on the same search.
#include "Lettrino_main.h"
#include "widgets.h"
#include "word_list.h"

#include "bench_dist.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include <cstdlib>
#include <filesystem>

using namespace lettrino;

namespace {

class QuietHost : public SearchHost {
public:
    DictionaryCode dictionaryCode() const override { return "SOW"; }
    const UiLanguage &uiLanguage() const override { return m_language; }
    void pumpEvents() override {}
    void wordAccepted(const WordAcceptedReport &r) override { benchmark::DoNotOptimize(r.score); }
    void runEnded(const RunEndedReport &r) override { total = r.totalCount; }
    int total = 0;

private:
    UiLanguage m_language = "anglais";
};

void EngineAllSearch(benchmark::State &state)
{
    if (!enterDist(state))
        return;
    SearchQuery q;
    q.rack = "AEINRST";
    q.jokers = 2;
    q.lengthMode = LengthMode::All;
    for (auto _ : state) {
        QuietHost host;
        SearchRun run(q, host);
        run.execute();
        benchmark::DoNotOptimize(host.total);
    }
}

// From the click on the search button to the end of the run. Painting what
// the run left behind happens afterwards, outside the measure.
void WindowAllSearch(benchmark::State &state)
{
    if (!enterDist(state))
        return;
    TForm1 window;
    window.UiLanguage = "anglais";
    window.DictionaryCode = "SOW";
    window.show();
    window.Edit2->setText(QStringLiteral("AEINRST"));
    window.UpDown_jok->setPosition(2);
    window.checkRadio(window.RadioButton3);
    QApplication::processEvents();
    for (auto _ : state) {
        window.Button2Click();
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(EngineAllSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowAllSearch)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
