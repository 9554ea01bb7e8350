#pragma once
// CPotflowView: the view of one drawing inside its tabbed child window. It does not draw the drawing
// on screen: it hosts the domain editor window, which always fills the view, binds it to the
// document's container and sets the paper size. Its own drawing is used for printing and print
// preview, where the editor renders what the drawing uses onto the printer's pages (CPrintLayout).

#include "app/PrintLayout.h"
#include "domain/UMLEditor.h"
#include "platform/Color.h"
#include "platform/Geometry.h"

#include <QWidget>

#include <functional>
#include <string>

class QPageLayout;
class QPagedPaintDevice;
class QPrinter;

namespace potflow {

class CChildFrame;
class CDrawingSurface;
class CEditorWidget;
class CPotflowDoc;

class CPotflowView : public QWidget {
    Q_OBJECT
public:
    // The paper of every drawing on screen, in inches.
    static constexpr int kPaperWidthInches = 20;
    static constexpr int kPaperHeightInches = 11;

    explicit CPotflowView(CPotflowDoc* doc, QWidget* parent = nullptr);
    ~CPotflowView() override;

    CPotflowDoc* GetDocument() const { return m_doc; }
    CUMLEditor& GetEditor() { return m_editor; }
    CEditorWidget* GetEditorWidget() const { return m_editorWidget; }
    int GetScreenResolution() const { return m_screenResolution; }

    // When the framework first shows the view: the shared clipboard handler, the editor window bound
    // to the container, the paper of 20 x 11 inches at the screen's resolution, the wheel zooming,
    // no unsaved changes. Called again, it only resets the editor.
    void OnInitialUpdate();

    // Prints the first page onto a printer surface, laid out for its resolution and size;
    // nothing on any other surface.
    void OnDraw(CDrawingSurface& dc);
    // The largest zoom of a printed page: whole printer dots per screen dot (600 / 96 gives 6.0,
    // not 6.25).
    static double PrintScale(int printerDpi, int screenDpi);
    // The pages of the drawing on a surface's printable area.
    CPrintLayout PlanPrint(const CDrawingSurface& dc) const;
    // Every page of what an editor shows onto a printer or PDF writer, laid out by CPrintLayout;
    // lines are as wide on paper as on screen. False when the device cannot be painted on or the
    // drawing would take more pages than a print may have.
    static bool PrintDrawing(CUMLEditor& editor, QPagedPaintDevice& device, int screenDpi);
    // The pages of what an editor shows on pages of a printable size, in dots at a resolution.
    static CPrintLayout PlanPages(const CUMLEditor& editor, int printerDpi, CSize printable, int screenDpi);
    // A share of those pages: every `step`-th page from `first` (the others go to writers on other
    // threads, each with an editor of its own on the same drawing), with the number the device got.
    // A share leaves the selection alone, so the caller unselects everything before the shares begin.
    // `firstPrinted`, when given, is called with the number of pages of the whole print once the
    // first page of the share is drawn: from then on printing the drawing changes none of it, and
    // the other shares may begin, each given the first share's index of where entities draw
    // (`index`, the editor's GetPrintIndex()) to read instead of measuring every entity again.
    static bool PrintDrawing(CUMLEditor& editor, QPagedPaintDevice& device, int screenDpi, int first, int step,
                             int& printed, const std::function<void(int pages)>& firstPrinted = {},
                             const CDrawnBoundsIndex* index = nullptr);
    // The page a drawing is printed on unless the user chooses another: the default printer's
    // paper, in landscape.
    static QPageLayout DefaultPageLayout();

    // Print (with the printer dialog), Quick Print (without), Print Preview.
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    // Renders the drawing onto a printer's page (the printer or the preview's).
    void PrintOn(QPrinter& printer);

    // The "Edit" menu (Cut, Copy, Paste) at a screen point; the view handles none of its commands, so
    // they are shown disabled. Returns the menu for inspection when `exec` is false.
    void ShowEditMenu(const QPoint& globalPos);

    void RedrawEditor();
    // Leaves the document: the editor window lets go of the container and the document forgets the
    // view (closing the document when it was its last view).
    void DetachFromDocument();
    // Closes the view's child window; the question about unsaved changes has been asked already.
    void CloseFrameWithoutAsking();
    CChildFrame* GetFrame() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CUMLEditor m_editor;
    int m_screenResolution = 96;
    CPotflowDoc* m_doc = nullptr;
    CEditorWidget* m_editorWidget = nullptr;
};

} // namespace potflow
