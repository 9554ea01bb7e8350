// The Hand pane's look at a drawing: listing the players, streets and actions of the hand book
// (5 boxes and 12 link segments a hand) in reading order, as the pane does after each change it
// sees, from 100 to 1200 hands (20,400 entities). It runs on the fake screen.

#include "BenchDrawings.h"
#include "BenchShell.h"

#include "app/ClassView.h"
#include "app/PotflowDoc.h"
#include "platform/Archive.h"
#include "umlmodel/EntityTypes.h"

#include <benchmark/benchmark.h>

namespace potflow::bench {
namespace {

void BM_HandPaneListing(benchmark::State& state)
{
    const int hands = static_cast<int>(state.range(0));
    CBenchShell shell;
    InstallEntityTypes();
    CPotflowDoc doc;
    CMemoryInputArchive archive(AsFileBytes(HandBook(hands)));
    doc.Load(archive);
    std::size_t actions = 0;
    for (auto _ : state) {
        const CClassView::CHandList list = CClassView::ListHand(doc.GetContainer());
        actions = list[CClassView::Actions].size();
        benchmark::DoNotOptimize(actions);
    }
    // RAISE and CALL of every hand, each reached from its PREFLOP.
    if (actions != static_cast<std::size_t>(2 * hands)) state.SkipWithError("not every action was listed");
    state.SetComplexityN(17 * hands);
}
BENCHMARK(BM_HandPaneListing)->Arg(100)->Arg(300)->Arg(1200)->ArgName("hands")->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
} // namespace potflow::bench
