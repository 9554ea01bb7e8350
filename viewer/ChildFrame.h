#pragma once
// One tabbed child window of the viewer: it owns its document and shows it in one view.
#include <QMdiSubWindow>

#include <memory>

namespace potflow {

class CGlimpserDoc;
class CGlimpserView;

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CChildFrame(std::unique_ptr<CGlimpserDoc> document, QWidget* parent = nullptr);
    ~CChildFrame() override;

    CGlimpserDoc& Document() { return *m_document; }
    CGlimpserView& View() { return *m_view; }

private:
    std::unique_ptr<CGlimpserDoc> m_document;
    CGlimpserView* m_view; // a child widget of this window
};

} // namespace potflow
