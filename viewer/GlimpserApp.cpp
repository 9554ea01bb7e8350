/*
 * Sets the names that Qt and the settings use, turns the arguments into one picture path and opens
 * the main window with a first child window, showing it only once that child exists. It can also
 * end the program when the visible message boxes are dismissed.
 */
#include "viewer/GlimpserApp.h"

#include "viewer/MainFrame.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace potflow {

CGlimpserApp::CGlimpserApp() = default;

CGlimpserApp::~CGlimpserApp() = default;

QString CGlimpserApp::CommandLineText(const QStringList& arguments)
{
    return arguments.mid(1).join(QLatin1Char(' '));
}

bool CGlimpserApp::InitInstance(const QStringList& arguments)
{
    QCoreApplication::setOrganizationName(ProfileKey());
    QCoreApplication::setApplicationName(ProgramName());
    QGuiApplication::setApplicationDisplayName(ProgramName());
    QGuiApplication::setDesktopFileName(ApplicationId());

    m_commandLine = CommandLineText(arguments);
    m_mainFrame = std::make_unique<CMainFrame>(m_commandLine);
    if (!m_mainFrame->OnFileNew()) return false;
    m_mainFrame->show();
    return true;
}

void CGlimpserApp::QuitWhenMessagesClosed()
{
    QList<QPointer<QMessageBox>> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible()) boxes << box;
    }
    if (boxes.isEmpty()) {
        // Goes through the event loop, because a quit asked for before the loop runs has no
        // effect.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    // Shared by the handlers of all boxes: with three open, the third to finish brings it to 0 and
    // quits.
    auto remaining = std::make_shared<int>(int(boxes.size()));
    for (const QPointer<QMessageBox>& box : boxes) {
        QObject::connect(box, &QDialog::finished, qApp, [remaining] {
            if (--*remaining == 0) QCoreApplication::quit();
        });
    }
}

} // namespace potflow
