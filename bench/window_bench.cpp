// The window's search against the engine alone, on the same search.
#include "Lettrino_main.h"
#include "window_controls.h"
#include "fields.h"

#include <QPushButton>
#include "widgets.h"

#include "bench_common.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

using namespace lettrino;

namespace {

// A settings file, so that the window starts without its first-run panel,
// beside links to the dist/'s data: the window takes the folder for an
// installation of its own, and writes there alone.
bool writeSettings(const QTemporaryDir &dir, const QByteArray &content, benchmark::State &state)
{
    const QString dist = QString::fromStdString(distFolder().string());
    for (const char *data : {"Dicos", "Skins", "Aide"})
        if (!QFile::link(dist + u'/' + QLatin1String(data), dir.filePath(QLatin1String(data)))) {
            state.SkipWithError("cannot link the dist/'s data");
            return false;
        }
    QFile ini(dir.filePath(QStringLiteral("Lettrino.ini")));
    if (!ini.open(QIODevice::WriteOnly) || ini.write(content) != content.size()) {
        state.SkipWithError("cannot write the settings file");
        return false;
    }
    return true;
}

void EngineAllSearch(benchmark::State &state)
{
    const auto lists = distLists(state);
    if (!lists)
        return;
    for (auto _ : state) {
        SowHost host;
        SearchRun run(*lists, allQuery(), host);
        run.execute();
        benchmark::DoNotOptimize(host.total);
    }
}

// From the click on the search button to the list of the tab shown painted
// (with its hooks, when shown: they are found for the rows painted). The
// rest of the window's painting happens afterwards, outside the measure.
void windowSearch(benchmark::State &state, ResultOrder order, bool hooks = false)
{
    if (!distLists(state))
        return;
    QTemporaryDir settings; // the window's settings file goes there, not beside the benchmark
    if (!writeSettings(settings,
                       "Apparence:Standard\r\nLeft:0\r\nTop:0\r\nSkin:Clouds\r\nLangue:anglais\r\nDicoref:SOW\r\n",
                       state))
        return;
    TForm1 window(settings.path());
    window.show();
    ui(window).Edit2->setText(QStringLiteral("AEINRST"));
    ui(window).UpDown_jok->setPosition(2);
    ui(window).RadioButton3->click();
    window.setResultOrder(order);
    if (hooks)
        ui(window).Afficherlesrallonges1->trigger();
    QApplication::processEvents();
    for (auto _ : state) {
        ui(window).Button2->click();
        ui(window).ListView->viewport()->repaint();
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (ui(window).PageControl1->count() == 0)
        state.SkipWithError("the search did not run");
    const auto *shown = qobject_cast<const ResultModel *>(ui(window).ListView->model());
    if (hooks && (!shown || shown->rowsWithoutHooks() != 0))
        state.SkipWithError("the list shown was painted without its hooks");
}

void WindowAllSearch(benchmark::State &state)
{
    windowSearch(state, ResultOrder::List);
}

// The same with the lists sorted by score: each batch of rows is merged into
// its list as the run goes.
void WindowAllSearchByScore(benchmark::State &state)
{
    windowSearch(state, ResultOrder::ScoreDescending);
}

// The same with the hook columns shown: the hooks of the tab shown are found
// when its list is painted (the bar is 1.2 times the search without).
void WindowAllSearchHooks(benchmark::State &state)
{
    windowSearch(state, ResultOrder::List, true);
}

// A skin change as the player makes it, alternating between two shipped
// skins: load the file, apply it to the whole application, re-flow the
// window, and let the window repaint.
void WindowSkinChange(benchmark::State &state)
{
    if (!distLists(state))
        return;
    QTemporaryDir settings;
    if (!writeSettings(settings,
                       "Apparence:Standard\r\nLeft:0\r\nTop:0\r\nSkin:Clouds\r\nLangue:francais\r\nDicoref:ODS\r\n",
                       state))
        return;
    TForm1 window(settings.path());
    window.show();
    QApplication::processEvents();
    const int picks[] = {ui(window).Combo_skin->findText(QStringLiteral("Clouds")),
                         ui(window).Combo_skin->findText(QStringLiteral("Midnight"))};
    if (picks[0] < 0 || picks[1] < 0) {
        state.SkipWithError("dist/Skins lacks Clouds or Midnight");
        return;
    }
    int next = 1;
    for (auto _ : state) {
        ui(window).Combo_skin->setCurrentIndex(picks[next]);
        emit ui(window).Combo_skin->activated(picks[next]);
        QApplication::processEvents();
        next = 1 - next;
    }
}

// From the creation of the window to the window shown, with a saved skin
// and layout to apply (Compacte in Midnight).
void WindowStartUp(benchmark::State &state)
{
    if (!distLists(state))
        return;
    QTemporaryDir settings;
    if (!writeSettings(settings,
                       "Apparence:Compacte\r\nLeft:10\r\nTop:10\r\nSkin:Midnight\r\nLangue:francais\r\nDicoref:ODS\r\n",
                       state))
        return;
    for (auto _ : state) {
        auto window = std::make_unique<TForm1>(settings.path());
        window->show();
        QApplication::processEvents();
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(EngineAllSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowAllSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowAllSearchByScore)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowAllSearchHooks)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowSkinChange)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowStartUp)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
