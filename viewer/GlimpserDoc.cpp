#include "viewer/GlimpserDoc.h"

#include "viewer/ViewerMessages.h"

#include <QFile>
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
    m_picture.LoadFromFile(m_path);
    m_shownPath = m_path;
    // The window is for the file itself, so a file that cannot even be opened gives no window.
    // One that opens but holds no picture gives an empty window.
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) return false;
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
    static const QString filter = QStringLiteral(
        "BMP (*.bmp)|*.bmp|DIB (*.dib)|*.dib|EMF (*.emf)|*.emf|GIF (*.gif)|*.gif|ICO (*.ico)|*.ico|"
        "JPG (*.jpg)|*.jpg|WMF (*.wmf)|*.wmf|All Files (*.*)|*.*||");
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
