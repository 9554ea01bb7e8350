#include "viewer/GlimpserDoc.h"

#include "viewer/ViewerMessages.h"

#include <QFileInfo>

namespace potflow {

namespace {

int& UntitledCounter()
{
    static int counter = 0;
    return counter;
}

} // namespace

CGlimpserDoc::CGlimpserDoc() = default;

CGlimpserDoc::~CGlimpserDoc() = default;

bool CGlimpserDoc::OnNewDocument(const QString& commandLine)
{
    m_path = commandLine;
    if (m_path.isEmpty()) {
        m_picture.LoadFromResource();
        m_path.clear();
        m_shownPath.clear();
        SetTitle(NextUntitledTitle());
        return true;
    }
    // The window is for the file itself: a file that cannot be opened or holds no picture the
    // viewer can read gives its message and no window.
    if (!m_picture.LoadFromFile(m_path)) return false;
    m_shownPath = m_path;
    SetTitle(QFileInfo(m_path).fileName());
    return true;
}

void CGlimpserDoc::OpenPictureFile(QWidget* parent)
{
    const QString chosen = ChoosePictureFile(parent, OpenDialogTitle(), OpenDialogFilter());
    if (chosen.isEmpty()) return;
    m_path = chosen;
    UpdateAllViews();
}

void CGlimpserDoc::SetTitle(const QString& title)
{
    m_title = title;
    emit TitleChanged(m_title);
}

void CGlimpserDoc::UpdateAllViews()
{
    emit ViewsUpdateRequested();
}

const QString& CGlimpserDoc::OpenDialogTitle()
{
    static const QString title = QStringLiteral("Open a picture file");
    return title;
}

const QString& CGlimpserDoc::OpenDialogFilter()
{
    // The first filter is the one the dialog starts with.
    static const QString filter = QStringLiteral(
        "All pictures|*.bmp;*.dib;*.emf;*.gif;*.ico;*.jpg;*.jpeg;*.png;*.wmf|"
        "BMP (*.bmp)|*.bmp|DIB (*.dib)|*.dib|EMF (*.emf)|*.emf|GIF (*.gif)|*.gif|ICO (*.ico)|*.ico|"
        "JPEG (*.jpg *.jpeg)|*.jpg;*.jpeg|PNG (*.png)|*.png|WMF (*.wmf)|*.wmf|All Files (*.*)|*.*||");
    return filter;
}

QString CGlimpserDoc::NextUntitledTitle()
{
    return QStringLiteral("Glimpser%1").arg(++UntitledCounter());
}

void CGlimpserDoc::ResetUntitledNumbers()
{
    UntitledCounter() = 0;
}

} // namespace potflow
