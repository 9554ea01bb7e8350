// Import's "Choose Hands" on a big file: the dialog shown with 3,000 to 50,000 hands, then every
// hand chosen by Ctrl+A in the list as a user does it, the first time after the dialog opens, and
// the selection painted; then the chosen hands read back as the import reads them on OK.

#include "app/HandImport.h"
#include "hands/HandReader.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

namespace potflow::bench {
namespace {

// The ten-hand fixture repeated until the file holds `hands` hands.
CHandListResult Listing(int hands)
{
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "tests" / "fixtures" /
                      "hand-histories" / "pokerstars" / "hhs-10-multiple-hands.txt";
    std::ifstream in(path, std::ios::binary);
    std::string ten(std::istreambuf_iterator<char>(in), {});
    if (ten.rfind("\xEF\xBB\xBF", 0) == 0) ten.erase(0, 3);
    std::string all;
    for (int i = 0; i < hands / 10; ++i) all += ten + "\n\n";
    return CHandReader::List(all, "many.txt");
}

// The dialog as the import shows it, with the focus in its list.
std::unique_ptr<QWidget> Shown(const CHandListResult& listing, QTreeWidget*& list)
{
    std::unique_ptr<QWidget> dialog(CHandImport::CreateChooser(listing, nullptr));
    list = dialog->findChild<QTreeWidget*>(QStringLiteral("HandList"));
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get())) list = nullptr;
    if (list) list->setFocus();
    QApplication::processEvents();
    return dialog;
}

void BM_ChooseHandsSelectAll(benchmark::State& state)
{
    const int hands = static_cast<int>(state.range(0));
    const CHandListResult listing = Listing(hands);
    qsizetype chosen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTreeWidget* list = nullptr;
        std::unique_ptr<QWidget> dialog = Shown(listing, list);
        if (!list) {
            state.SkipWithError("the dialog was not shown");
            break;
        }
        state.ResumeTiming();
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        list->viewport()->repaint();
        state.PauseTiming();
        chosen = list->selectionModel()->selectedRows().size();
        dialog.reset();
        state.ResumeTiming();
    }
    if (chosen != static_cast<qsizetype>(listing.hands.size())) state.SkipWithError("not every hand was chosen");
    state.SetComplexityN(hands);
}
BENCHMARK(BM_ChooseHandsSelectAll)
    ->Arg(3000)
    ->Arg(50000)
    ->ArgName("hands")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity();

void BM_ChooseHandsReadChoice(benchmark::State& state)
{
    const int hands = static_cast<int>(state.range(0));
    const CHandListResult listing = Listing(hands);
    QTreeWidget* list = nullptr;
    std::unique_ptr<QWidget> dialog = Shown(listing, list);
    if (!list) {
        state.SkipWithError("the dialog was not shown");
        return;
    }
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    qsizetype chosen = 0;
    for (auto _ : state) {
        // As the import reads the choice on OK.
        std::set<int> numbers;
        for (QTreeWidgetItem* item : list->selectedItems()) numbers.insert(item->data(0, Qt::UserRole).toInt());
        chosen = static_cast<qsizetype>(numbers.size());
        benchmark::DoNotOptimize(chosen);
    }
    if (chosen != static_cast<qsizetype>(listing.hands.size())) state.SkipWithError("not every hand was chosen");
    state.SetComplexityN(hands);
}
BENCHMARK(BM_ChooseHandsReadChoice)->Arg(3000)->Arg(50000)->ArgName("hands")->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
} // namespace potflow::bench
