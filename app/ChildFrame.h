#pragma once
// CChildFrame: the tabbed child window of one view of a drawing. Closing the last window of a
// drawing with unsaved changes asks first whether to save them.

#include <QMdiSubWindow>

namespace potflow {

class CPotflowView;

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    // Takes the view over as its widget.
    explicit CChildFrame(CPotflowView* view, QWidget* parent = nullptr);
    ~CChildFrame() override;

    CPotflowView* GetView() const { return m_view; }

    // The print commands reach the view; true when the command was handled.
    bool OnCommand(unsigned id);

    // Closes without the save question (it has been asked for the whole drawing).
    void CloseWithoutAsking();
    // The document's title, numbered when the drawing has more than one window.
    void UpdateTitle();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CPotflowView* m_view = nullptr;
    bool m_skipQuestion = false;
};

} // namespace potflow
