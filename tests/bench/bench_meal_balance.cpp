// SPDX-License-Identifier: GPL-3.0-or-later
// The meal balance window with large catalogues: the listing against the bare fill
// of a text control with the same text, the listing painted on screen, and the
// print preview's first page of a large catalogue against a one-page preview.
#include "balance/balance_text.h"
#include "balance/bilan_printout.h"
#include "balance/bilan_repas.h"
#include "model/food_table.h"
#include "print/print_preview.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/cmndata.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/print.h>
#include <wx/textctrl.h>

#include <glib.h>

#include <algorithm>
#include <chrono>

namespace
{
wxFrame* g_parent = nullptr;
const wxString g_fileName = "defaut.sapd";
BilanRepas* g_balance = nullptr;

void MakeCatalogue(int count)
{
    FoodTable& catalogue = Catalogue();
    catalogue.Clear();
    for (int i = 0; i < count; ++i)
        catalogue.Insert(wxString::Format("Aliment %06d %c", (i * 7919) % 1000000, 'a' + i % 26),
                         NutrientValues{i % 7, 10.5f, 5.25f, 3.0f, 100.0f});
}

void ShowCatalogue(int count)
{
    MakeCatalogue(count);
    g_balance->table = &Catalogue();
    g_balance->showsCatalogue = true;
    g_balance->refreshRequested = true;
    g_balance->Show(true);
    g_balance->Refresh(true);
    g_balance->Update();
    wxTheApp->Yield(true);
}

// The whole listing: text built, control filled, labels set.
void BM_CatalogueListing(benchmark::State& state)
{
    ShowCatalogue(static_cast<int>(state.range(0)));
    for (auto _ : state)
        g_balance->BuildBalanceText();
    state.counters["foods"] = static_cast<double>(state.range(0));
}

// The text alone, without a control.
void BM_BalanceTextOnly(benchmark::State& state)
{
    MakeCatalogue(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(BalanceText(Catalogue(), 7, BalanceHeader(true, "defaut.sapd")));
}

// The same text put into a text control of the same style, with nothing else: the
// floor the listing can reach.
void BM_BareTextControlFill(benchmark::State& state)
{
    ShowCatalogue(static_cast<int>(state.range(0)));
    const wxString text = BalanceText(Catalogue(), 7, BalanceHeader(true, "defaut.sapd"));
    wxTextCtrl* control = new wxTextCtrl(g_parent, wxID_ANY, wxEmptyString, wxPoint(0, 0),
                                         wxSize(280, 190),
                                         wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH);
    control->SetDefaultStyle(g_balance->TextArea()->GetDefaultStyle());
    for (auto _ : state)
    {
        control->Clear();
        control->AppendText(text);
    }
    control->Destroy();
}

// The listing as the user sees it: rebuilt by the window's paint, then the text
// control's first paint (the time measured). GTK lays out the remaining lines in
// idle slices afterwards; the counters give the longest single slice (how long the
// program stops answering at most) and the time until every line is laid out.
void BM_CatalogueListingOnScreen(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    ShowCatalogue(static_cast<int>(state.range(0)));
    double longestSlice = 0.0;
    double laidOut = 0.0;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        g_balance->refreshRequested = true;
        g_balance->Refresh(true);
        g_balance->Update();
        g_balance->TextArea()->Update();
        const auto shown = Clock::now();
        state.SetIterationTime(seconds(shown - start));
        while (g_main_context_pending(nullptr))
        {
            const auto before = Clock::now();
            g_main_context_iteration(nullptr, FALSE);
            longestSlice = std::max(longestSlice, seconds(Clock::now() - before));
        }
        laidOut = std::max(laidOut, seconds(Clock::now() - start));
    }
    state.counters["longest_slice_ms"] = longestSlice * 1000.0;
    state.counters["all_laid_out_s"] = laidOut;
}

// The printout the preview shows, telling when its first page is drawn.
class WatchedPrintout : public BilanPrintout
{
public:
    WatchedPrintout(const FoodTable& table, bool* printed)
        : BilanPrintout("Liste 1", table, 7), m_printed(printed)
    {
    }
    bool OnPrintPage(int page) override
    {
        const bool done = BilanPrintout::OnPrintPage(page);
        *m_printed = true;
        return done;
    }

private:
    bool* m_printed;
};

// From the "Impression" click to the first page drawn in the preview frame.
void BM_PreviewFirstPage(benchmark::State& state)
{
    MakeCatalogue(static_cast<int>(state.range(0)));
    wxPrintData printData;
    printData.SetPaperId(wxPAPER_A4);
    auto showFirstPage = [&printData] {
        bool printed = false;
        ShowPrintPreview(g_balance, new WatchedPrintout(Catalogue(), &printed),
                         new BilanPrintout("Liste 2", Catalogue(), 7), printData, "Aliments");
        while (!printed)
            wxTheApp->Yield(true);
    };
    auto closePreview = [] {
        for (wxWindow* child : g_balance->GetChildren())
        {
            if (auto* frame = dynamic_cast<wxPreviewFrame*>(child))
                frame->Close(true /*force*/);
        }
        for (int i = 0; i < 20; ++i)
            wxTheApp->Yield(true);
    };
    // The first preview of the process also loads GTK's print back ends.
    static bool warmedUp = false;
    if (!warmedUp)
    {
        showFirstPage();
        closePreview();
        warmedUp = true;
    }
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        showFirstPage();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        closePreview();
    }
}
} // namespace

// One iteration per repetition, so that the median is the median of single runs.
BENCHMARK(BM_CatalogueListing)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BalanceTextOnly)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BareTextControlFill)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CatalogueListingOnScreen)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
// 4 foods: a one-page preview, nearly empty; 116 foods: one full A4 page (as many
// fit inside the margins).
BENCHMARK(BM_PreviewFirstPage)
    ->Arg(4)
    ->Arg(116)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->SetAppName("sapidora");
    wxTheApp->CallOnInit();

    g_parent = new wxFrame(nullptr, wxID_ANY, "Sapidora", wxPoint(250, 50), wxSize(621, 462));
    g_parent->Show(true);
    g_balance = new BilanRepas(g_parent, wxID_ANY, g_fileName);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    g_parent->Destroy();
    wxTheApp->Yield(true);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
