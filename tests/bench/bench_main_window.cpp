// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the main window with a large default food file against a bare frame,
// refilling the food chooser with large catalogues, Enter in the chooser, and a key
// typed in the chooser (its list of matching names rebuilt).
#include "app/food_chooser_rows.h"
#include "app/main_frame.h"
#include "files/food_file.h"
#include "model/food_search.h"
#include "model/food_table.h"
#include "ui/name_completion.h"

#include "bench_names.h"
#include "bench_toolkit.h"
#include "../gui/window_probes.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/frame.h>

#include <chrono>
#include <cstdlib>

namespace
{
wxString g_prefix;

wxString FoodName(int i)
{
    // Distinct, unsorted-looking names of realistic length.
    return wxString::Format("Aliment %05d %c", (i * 7919) % 100000, 'a' + i % 26);
}

void MakeCatalogue(int count)
{
    FoodTable& catalogue = Catalogue();
    catalogue.Clear();
    for (int i = 0; i < count; ++i)
        catalogue.Insert(FoodName(i), NutrientValues{i % 7, 10.0f, 5.0f, 3.0f, 100.0f});
}

void WriteDefaultFile(int count)
{
    MakeCatalogue(count);
    WriteFoodFile(g_prefix + "/share/sapidora/defaut.sapd", Catalogue());
}

template <typename Painted>
void RunUntil(Painted painted)
{
    while (!painted())
        wxTheApp->Yield(true);
}

class BareFrame : public wxFrame
{
public:
    BareFrame()
        : wxFrame(nullptr, wxID_ANY, "Sapidora", wxPoint(250, 50), wxSize(621, 462),
                  wxDEFAULT_FRAME_STYLE | wxFULL_REPAINT_ON_RESIZE)
    {
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            painted = true;
        });
    }
    bool painted = false;
};

void BM_BareFrameFirstPaint(benchmark::State& state)
{
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        BareFrame* frame = new BareFrame;
        frame->Show(true);
        RunUntil([frame] { return frame->painted; });
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        frame->Destroy();
        wxTheApp->Yield(true);
    }
}

// Construction to the first paint; with ready set, until the chooser holds the
// catalogue read, which follows the first paint, when the window answers the user.
void MainWindowStartUp(benchmark::State& state, bool ready)
{
    WriteDefaultFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        MainFrame* frame = new MainFrame;
        frame->Show(true);
        RunUntil([frame, ready] {
            return !frame->relayoutRequested && !frame->relabelRequested &&
                   (!ready || frame->StartUpFinished());
        });
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        frame->Destroy();
        wxTheApp->Yield(true);
    }
}

void BM_MainWindowFirstPaint(benchmark::State& state)
{
    MainWindowStartUp(state, false);
}

void BM_MainWindowReady(benchmark::State& state)
{
    MainWindowStartUp(state, true);
}

// Refills after a change of catalogue (two catalogues of the same size taken in
// turn) and after none (what the paint after a reading meets).
void RefillFoodChooser(benchmark::State& state, bool changed)
{
    WriteDefaultFile(4);
    MainFrame* frame = new MainFrame;
    frame->Show(true);
    RunUntil([frame] { return !frame->relayoutRequested; });
    const int count = static_cast<int>(state.range(0));
    FoodTable catalogues[2];
    for (int i = 0; i < count; ++i)
    {
        catalogues[0].Insert(FoodName(i), NutrientValues{});
        catalogues[1].Insert(FoodName(i) + "+", NutrientValues{});
    }
    Catalogue() = catalogues[1];
    frame->RefillFoodChooser();
    int turn = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        if (changed)
            Catalogue() = catalogues[turn++ % 2];
        state.ResumeTiming();
        frame->RefillFoodChooser();
        benchmark::DoNotOptimize(ChooserRowCount(Inside(frame).FoodChooser()));
    }
    frame->Destroy();
    wxTheApp->Yield(true);
}

void BM_RefillFoodChooser(benchmark::State& state)
{
    RefillFoodChooser(state, true);
}

void BM_RefillUnchangedFoodChooser(benchmark::State& state)
{
    RefillFoodChooser(state, false);
}

// Enter in the chooser after typing "a", every name of the catalogue beginning with
// "A": the handler, from the key to the food chosen. (The repaint that follows is
// the same at every size, and varies with the toolkit's animations.)
void BM_ChooserEnter(benchmark::State& state)
{
    WriteDefaultFile(static_cast<int>(state.range(0)));
    MainFrame* frame = new MainFrame;
    frame->Show(true);
    RunUntil([frame] { return frame->StartUpFinished(); });
    wxComboBox* chooser = Inside(frame).FoodChooser();
    for (auto _ : state)
    {
        wxCommandEvent choose(wxEVT_BUTTON, Inside(frame).ChooseButton()->GetId());
        frame->ProcessWindowEvent(choose);
        chooser->ChangeValue("a");
        wxTheApp->Yield(true);
        const auto start = std::chrono::steady_clock::now();
        wxCommandEvent enter(wxEVT_TEXT_ENTER, chooser->GetId());
        enter.SetEventObject(chooser);
        frame->ProcessWindowEvent(enter);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (chooser->IsEnabled()) // nothing was chosen
            state.SkipWithError("Enter chose no food");
    }
    frame->Destroy();
    wxTheApp->Yield(true);
}
// A key typed in the chooser, from the text before it (one letter less; none before
// the first) to the text after it: the search and the list's rows rebuilt, and the
// toolkit's completion brought to them. The toolkit then shows the list a moment after
// the last key, as it always does.
void BM_ChooserKey(benchmark::State& state)
{
    WriteDefaultFile(4);
    MainFrame* frame = new MainFrame;
    frame->Show(true);
    RunUntil([frame] { return frame->StartUpFinished(); });
    Catalogue() = TableLikeCatalogue(static_cast<int>(state.range(0)));
    frame->RefillFoodChooser();
    CatalogueSearch(); // as the paint after a change of the catalogue does, once
    NameCompletion* list = Inside(frame).ChooserCompletion();
    const wxString typed = kTypedKeys[state.range(1)];
    const wxString before = typed.Len() > 1 ? typed.Left(typed.Len() - 1) : wxString();
    for (auto _ : state)
    {
        state.PauseTiming();
        list->FollowText(before);
        state.ResumeTiming();
        list->FollowText(typed);
    }
    state.SetLabel("\"" + typed.utf8_string() + "\", " + std::to_string(list->Rows().size()) + " rows");
    frame->Destroy();
    wxTheApp->Yield(true);
}
} // namespace

BENCHMARK(BM_BareFrameFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MainWindowFirstPaint)
    ->Arg(4)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_MainWindowReady)
    ->Arg(4)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_RefillFoodChooser)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
BENCHMARK(BM_RefillUnchangedFoodChooser)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_ChooserEnter)
    ->Arg(100)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(50);

BENCHMARK(BM_ChooserKey)
    ->ArgsProduct({{1000, 100000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(50);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const BenchmarkToolkit toolkit(argc, argv);
    if (!toolkit.Started())
        return 1;
    g_prefix = toolkit.Prefix();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
