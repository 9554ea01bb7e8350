// The hand book (5 boxes and 12 link segments a hand) from 100 to 20,000 hands, on the real Qt
// surface (offscreen, the fonts of the machine) and on the fixed-metric fake one: opening and
// saving, the exports, one repainted 1920 x 1080 view, one mouse move of a drag of one linked box
// and of everything, an undo snapshot and an undo. The second argument picks the surface: 1 the
// Qt one, 0 the fake.

#include "BenchDrawings.h"
#include "BenchShell.h"
#include "FakeSurface.h"

#include "FakeWindowHost.h"
#include "app/DrawingExporter.h"
#include "app/PotflowDoc.h"
#include "domain/UMLEditor.h"
#include "domain/UMLEntityContainer.h"
#include "platform/Archive.h"
#include "platform/Keys.h"
#include "qt/QtShell.h"
#include "qt/QtSurface.h"
#include "umlmodel/EntityTypes.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace potflow::bench {
namespace {

// The application object belongs to the benchmarks' main (QtBenchMain.cpp).
void EnsureApplication()
{
    if (!QApplication::instance()) std::abort();
}

// The shell of the running program, with a hidden main window whose screen measures the texts, as
// the command line has it; or the benchmarks' fake screen.
class CSurfaceShell {
public:
    explicit CSurfaceShell(bool qt)
    {
        if (!qt) {
            m_fake.emplace();
            return;
        }
        EnsureApplication();
        m_shell = std::make_unique<CQtShell>();
        m_window = std::make_unique<QWidget>();
        m_previous = SetShell(m_shell.get());
        m_shell->SetMainWindow(m_window.get());
    }
    ~CSurfaceShell()
    {
        if (!m_shell) return;
        m_shell->SetMainWindow(nullptr);
        SetShell(m_previous);
    }
    CSurfaceShell(const CSurfaceShell&) = delete;
    CSurfaceShell& operator=(const CSurfaceShell&) = delete;

private:
    std::optional<CBenchShell> m_fake;
    std::unique_ptr<CQtShell> m_shell;
    std::unique_ptr<QWidget> m_window;
    CShell* m_previous = nullptr;
};

const std::string& HandBookBytes(int hands)
{
    static std::map<int, std::string> made;
    auto it = made.find(hands);
    if (it == made.end()) it = made.emplace(hands, AsFileBytes(HandBook(hands))).first;
    return it->second;
}

void Load(CPotflowDoc& doc, int hands)
{
    InstallEntityTypes();
    CMemoryInputArchive archive(HandBookBytes(hands));
    doc.Load(archive);
}

int Entities(int hands) { return 17 * hands; }

void HandArgs(benchmark::internal::Benchmark* b, std::initializer_list<int> hands, bool withFake = true)
{
    const std::vector<int> surfaces = withFake ? std::vector<int>{1, 0} : std::vector<int>{1};
    for (int surface : surfaces)
        for (int h : hands) b->Args({h, surface});
    b->ArgNames({"hands", "qt"})->Unit(benchmark::kMillisecond);
}

// Open the file's bytes and save the drawing again, into memory.
void BM_HandBookOpenSave(benchmark::State& state)
{
    const int hands = static_cast<int>(state.range(0));
    CSurfaceShell shell(state.range(1) != 0);
    for (auto _ : state) {
        CPotflowDoc doc;
        Load(doc, hands);
        CMemoryOutputArchive archive;
        doc.Store(archive);
        benchmark::DoNotOptimize(archive.Bytes().size());
        state.PauseTiming();
        if (doc.GetContainer().GetSize() != Entities(hands)) state.SkipWithError("the hand book did not load whole");
        state.ResumeTiming();
    }
    state.SetComplexityN(Entities(hands));
}
BENCHMARK(BM_HandBookOpenSave)->Apply([](auto* b) { HandArgs(b, {100, 300, 1200, 4800, 20000}); })->Complexity();

// The exports of a loaded hand book, written to a file: SVG, PNG (at zoom 1, and at the zoom that
// gives the 1,200-hand book 86 million pixels), PDF and the web page.
void Export(benchmark::State& state, const char* ending, double zoom = 1.0)
{
    const int hands = static_cast<int>(state.range(0));
    CSurfaceShell shell(true);
    CPotflowDoc doc;
    Load(doc, hands);
    // A folder of its own, taken away afterwards with everything in it (the web page's pictures).
    const QTemporaryDir folder;
    const std::string path = folder.filePath(QString("potflow-bench.") + ending).toStdString();
    for (auto _ : state) {
        CDrawingExporter exporter(doc);
        std::string error;
        if (!exporter.Export(path, zoom, error)) state.SkipWithError(error.c_str());
    }
    state.SetComplexityN(Entities(hands));
}
void BM_HandBookExportSvg(benchmark::State& state) { Export(state, "svg"); }
void BM_HandBookExportPng(benchmark::State& state) { Export(state, "png"); }
void BM_HandBookExportPng86Mpx(benchmark::State& state) { Export(state, "png", 0.53); }
// At a quarter of the size, so that a book of 20,000 hands fits: the bands are as many as the
// hands, and each band asks for only the entities that meet it, so the time grows with the hands.
void BM_HandBookExportPngQuarter(benchmark::State& state) { Export(state, "png", 0.25); }
void BM_HandBookExportPdf(benchmark::State& state) { Export(state, "pdf"); }
void BM_HandBookExportWebPage(benchmark::State& state) { Export(state, "html"); }
BENCHMARK(BM_HandBookExportSvg)->Apply([](auto* b) { HandArgs(b, {100, 300, 1200}, false); })->Complexity();
BENCHMARK(BM_HandBookExportPng)->Apply([](auto* b) { HandArgs(b, {100, 300, 1200}, false); })->Complexity();
BENCHMARK(BM_HandBookExportPng86Mpx)->Apply([](auto* b) { HandArgs(b, {100, 300, 1200}, false); })->Complexity();
BENCHMARK(BM_HandBookExportPngQuarter)->Apply([](auto* b) { HandArgs(b, {1200, 4800, 20000}, false); })->Complexity();
BENCHMARK(BM_HandBookExportPdf)->Apply([](auto* b) { HandArgs(b, {100, 300, 1200}, false); })->Complexity();
BENCHMARK(BM_HandBookExportWebPage)->Apply([](auto* b) { HandArgs(b, {100, 300, 1200}, false); })->Complexity();

// A loaded hand book in an editor of 1920 x 1080, scrolled to the middle of the drawing.
struct CHandBookCanvas {
    CHandBookCanvas(int hands, bool qt) : shell(qt)
    {
        Load(doc, hands);
        CUMLEntityContainer& drawing = doc.GetContainer();
        editor.AttachHost(&host);
        editor.Create(&drawing);
        if (qt) {
            image = QImage(1920, 1080, QImage::Format_RGB32);
            // The window measures on the screen's metrics, as it paints.
            measureImage = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
            qtMeasure = std::make_unique<CQtSurface>(&measureImage);
            host.SetMeasureSurface(qtMeasure.get());
        } else {
            host.SetMeasureSurface(&fakeMeasure);
        }
    }
    CUMLEntityContainer& Drawing() { return doc.GetContainer(); }
    // One frame of the whole view, on the surface the benchmark runs with.
    void Paint() { PaintPart(CRect(0, 0, 1920, 1080)); }
    // A frame of part of the view, as the window paints it: drawing outside the part leaves no
    // pixels, and the surface tells the editor what is being painted.
    void PaintPart(const CRect& part)
    {
        if (image.isNull()) {
            test::CFakeSurface dc;
            dc.SetPaintArea(part);
            editor.OnPaint(dc);
            benchmark::DoNotOptimize(dc.Calls());
            return;
        }
        QPainter painter(&image);
        painter.setClipRect(QRect(part.left, part.top, part.Width(), part.Height()));
        CQtSurface surface(painter);
        surface.SetPaintArea(QRect(part.left, part.top, part.Width(), part.Height()));
        editor.OnPaint(surface);
    }
    // Paints what the editor asked the window to repaint since the counts were taken: each part
    // on its own, or the whole view when it asked for that.
    void PaintRequested(int redrawsBefore)
    {
        const std::vector<CRect>& parts = host.PartRedraws();
        const int whole = host.Redraws() - redrawsBefore - static_cast<int>(parts.size());
        if (whole > 0)
            Paint();
        else
            for (const CRect& part : parts) PaintPart(part);
        host.ClearPartRedraws();
    }

    CSurfaceShell shell;
    CPotflowDoc doc;
    test::CFakeWindowHost host{CRect(0, 0, 1920, 1080)};
    CUMLEditor editor;
    QImage image;
    QImage measureImage;
    std::unique_ptr<CQtSurface> qtMeasure;
    test::CFakeSurface fakeMeasure;
};

void BM_HandBookRepaint(benchmark::State& state)
{
    const int hands = static_cast<int>(state.range(0));
    CHandBookCanvas canvas(hands, state.range(1) != 0);
    for (auto _ : state) canvas.Paint();
    state.SetComplexityN(Entities(hands));
}
BENCHMARK(BM_HandBookRepaint)->Apply([](auto* b) { HandArgs(b, {100, 300, 1200, 4800, 20000}); })->Complexity();

// Pressed on the RAISE box of the first hand (alone, or with everything selected) and moved to and
// fro; each move repaints what the editor asks the window to repaint, unless only the model is
// measured.
void Drag(benchmark::State& state, bool everything, bool paint = true)
{
    const int hands = static_cast<int>(state.range(0));
    CHandBookCanvas canvas(hands, state.range(1) != 0);
    if (everything) canvas.Drawing().SelectAll();
    const CPoint press(16 + 360 + 40, 16 + 30);
    canvas.editor.OnLButtonDown(MK_LBUTTON, press);
    if (canvas.editor.GetInteractMode() != CDiagramEditor::MODE_MOVING)
        state.SkipWithError("the press did not start a drag");
    // The press repaints the view.
    canvas.Paint();
    canvas.host.ClearPartRedraws();
    int step = 0;
    for (auto _ : state) {
        const int redraws = canvas.host.Redraws();
        canvas.editor.OnMouseMove(MK_LBUTTON, CPoint(press.x, press.y + (step & 1) * 8));
        // Each move repaints what the window would repaint.
        if (paint) canvas.PaintRequested(redraws);
        ++step;
    }
    canvas.editor.OnLButtonUp(0, press);
    state.SetComplexityN(Entities(hands));
}
void BM_HandBookDragOneBox(benchmark::State& state) { Drag(state, false); }
void BM_HandBookDragEverything(benchmark::State& state) { Drag(state, true); }
BENCHMARK(BM_HandBookDragOneBox)->Apply([](auto* b) { HandArgs(b, {100, 300, 1200, 4800, 20000}); })->Complexity();
BENCHMARK(BM_HandBookDragEverything)->Apply([](auto* b) { HandArgs(b, {100, 300, 1200, 4800}); })->Complexity();
void BM_HandBookDragOneBoxModel(benchmark::State& state) { Drag(state, false, false); }
void BM_HandBookDragEverythingModel(benchmark::State& state) { Drag(state, true, false); }
BENCHMARK(BM_HandBookDragOneBoxModel)->Apply([](auto* b) { HandArgs(b, {100, 300, 1200, 4800, 20000}, false); })->Complexity();
BENCHMARK(BM_HandBookDragEverythingModel)->Apply([](auto* b) { HandArgs(b, {100, 300, 1200, 4800}, false); })->Complexity();

// A snapshot after one box moved, and the undo back to it.
void BM_HandBookSnapshot(benchmark::State& state)
{
    const int hands = static_cast<int>(state.range(0));
    CHandBookCanvas canvas(hands, state.range(1) != 0);
    CDiagramEntity* box = canvas.Drawing().GetAt(2);
    for (auto _ : state) {
        box->MoveRect(8, 0);
        canvas.Drawing().Snapshot();
        state.PauseTiming();
        canvas.Drawing().ClearUndo();
        state.ResumeTiming();
    }
    state.SetComplexityN(Entities(hands));
}
BENCHMARK(BM_HandBookSnapshot)->Apply([](auto* b) { HandArgs(b, {100, 300, 1200, 4800}); })->Complexity();

void BM_HandBookUndo(benchmark::State& state)
{
    const int hands = static_cast<int>(state.range(0));
    CHandBookCanvas canvas(hands, state.range(1) != 0);
    CDiagramEntity* box = canvas.Drawing().GetAt(2);
    for (auto _ : state) {
        state.PauseTiming();
        canvas.Drawing().Snapshot();
        box = canvas.Drawing().GetAt(2);
        box->MoveRect(8, 0);
        state.ResumeTiming();
        canvas.Drawing().Undo();
    }
    if (canvas.Drawing().GetSize() != Entities(hands)) state.SkipWithError("the undo lost entities");
    state.SetComplexityN(Entities(hands));
}
BENCHMARK(BM_HandBookUndo)->Apply([](auto* b) { HandArgs(b, {100, 300, 1200, 4800}); })->Complexity();

} // namespace
} // namespace potflow::bench
