// Opening the hand book in the running program, as File > Open does: from the call until the main
// window's title names the file, and until the drawing's view has painted its first frame. The
// program runs with its real shell and main window, shown on the offscreen platform.

#include "BenchDrawings.h"

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "platform/Archive.h"
#include "platform/Profile.h"
#include "qt/EditorWidget.h"
#include "qt/QtShell.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace potflow::bench {
namespace {

class CMemoryProfile : public CProfileStore {
public:
    int GetInt(const std::string& section, const std::string& name, int defaultValue) const override
    {
        auto it = m_ints.find(section + "/" + name);
        return it == m_ints.end() ? defaultValue : it->second;
    }
    void WriteInt(const std::string& section, const std::string& name, int value) override
    {
        m_ints[section + "/" + name] = value;
    }
    std::string GetString(const std::string& section, const std::string& name,
                          const std::string& defaultValue) const override
    {
        auto it = m_strings.find(section + "/" + name);
        return it == m_strings.end() ? defaultValue : it->second;
    }
    void WriteString(const std::string& section, const std::string& name, const std::string& value) override
    {
        m_strings[section + "/" + name] = value;
    }

private:
    std::map<std::string, int> m_ints;
    std::map<std::string, std::string> m_strings;
};

// Tells when a widget has been painted.
class CPaintWatcher : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// The running program: a shown main window with one new drawing, as after start-up.
struct CProgram {
    CProgram()
    {
        previous = SetShell(&shell);
        app = std::make_unique<CPotflowApp>(profile);
        // A data folder of its own, so that recovery copies are kept as in a real run.
        app->SetDataFolder(dataFolder.path());
        app->InitInstance({}, true);
        QApplication::processEvents();
    }
    ~CProgram()
    {
        app.reset();
        SetShell(previous);
    }
    CProgram(const CProgram&) = delete;
    CProgram& operator=(const CProgram&) = delete;

    CQtShell shell;
    CShell* previous = nullptr;
    CMemoryProfile profile;
    QTemporaryDir dataFolder;
    std::unique_ptr<CPotflowApp> app;
};

QString WriteHandBook(const QTemporaryDir& dir, int hands)
{
    const QString path = dir.filePath(QString("hands-%1.pfl").arg(hands));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        const std::string bytes = AsFileBytes(HandBook(hands));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    return path;
}

// Times one open: 0 until the title names the file, 1 until the first painted frame.
void OpenInProgram(benchmark::State& state, int until)
{
    const int hands = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = WriteHandBook(dir, hands);
    const QString fileName = QFileInfo(path).fileName();
    CProgram program;
    CMainFrame* frame = program.app->GetMainFrame();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        CPotflowDoc* doc = program.app->OpenDocumentFile(path.toStdString());
        if (!doc) {
            state.SkipWithError("the hand book did not open");
            break;
        }
        CPaintWatcher watcher;
        CPotflowView* view = doc->GetFirstView();
        QWidget* canvas = view && view->GetEditorWidget() ? view->GetEditorWidget()->viewport() : nullptr;
        if (canvas) canvas->installEventFilter(&watcher);
        if (until == 0) {
            while (!frame->windowTitle().startsWith(fileName)) QApplication::processEvents();
        } else {
            while (canvas && !watcher.painted) QApplication::processEvents();
        }
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
        if (canvas) canvas->removeEventFilter(&watcher);
        if (view && view->GetFrame()) view->GetFrame()->CloseWithoutAsking();
        QApplication::processEvents();
    }
    state.SetComplexityN(17 * hands);
}

void BM_ProgramOpenUntilTitle(benchmark::State& state) { OpenInProgram(state, 0); }
void BM_ProgramOpenUntilFirstPaint(benchmark::State& state) { OpenInProgram(state, 1); }
BENCHMARK(BM_ProgramOpenUntilTitle)
    ->ArgName("hands")
    ->Arg(100)
    ->Arg(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_ProgramOpenUntilFirstPaint)
    ->ArgName("hands")
    ->Arg(100)
    ->Arg(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
} // namespace potflow::bench
