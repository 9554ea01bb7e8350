#pragma once
// CMeasuringScreen: texts are measured on the screen surface, which the Qt shell has only while
// there is a main window. Without one (the command line, a test) a hidden window stands in for as
// long as the guard lives, so that boxes size themselves, a hand is laid out and the web page
// measures its labels as in the editor.

#include <QWidget>

#include <memory>

namespace potflow {

class CQtShell;

class CMeasuringScreen {
public:
    CMeasuringScreen();
    ~CMeasuringScreen();
    CMeasuringScreen(const CMeasuringScreen&) = delete;
    CMeasuringScreen& operator=(const CMeasuringScreen&) = delete;

private:
    CQtShell* m_shell = nullptr;
    std::unique_ptr<QWidget> m_window;
};

} // namespace potflow
