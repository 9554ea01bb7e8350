/*
 * Lends the shell a hidden window when it has no surface; m_shell, set only then, tells the
 * destructor to undo it.
 */
#include "app/MeasuringScreen.h"

#include "platform/Shell.h"
#include "qt/QtShell.h"

#include <QApplication>

namespace potflow {

CMeasuringScreen::CMeasuringScreen()
{
    if (Shell().GetScreenSurface()) return;
    auto* shell = dynamic_cast<CQtShell*>(&Shell());
    // A QWidget needs a QApplication, not just a QCoreApplication.
    if (!shell || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    m_window = std::make_unique<QWidget>();
    m_shell = shell;
    m_shell->SetMainWindow(m_window.get());
}

CMeasuringScreen::~CMeasuringScreen()
{
    // m_window is destroyed after this body, so the shell lets go first.
    if (m_shell) m_shell->SetMainWindow(nullptr);
}

} // namespace potflow
