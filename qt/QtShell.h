#pragma once
// The services of the running program on Qt: message boxes, files, starting the picture viewer,
// a screen surface for measuring text, dialog windows from templates and the colour, font, file
// and folder pickers.

#include "platform/Shell.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QImage;
class QWidget;

namespace potflow {

class CQtSurface;

class CQtShell : public CShell {
public:
    CQtShell();
    ~CQtShell() override;

    int MessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                   MessageButtons buttons) override;
    bool FileExists(const std::string& path) override;
    std::string GetAbsolutePath(const std::string& path) override;
    // Drawings name the viewer as "<folder>\Glimpser.exe": when that file is not there the same
    // program is looked for with "/" separators and without the ".exe", then by its name where
    // an installed Potflow keeps its programs.
    bool StartDetached(const std::string& program, const std::string& argument) override;
    std::string GetProgramPath() override;
    // The program's own folder (a portable set-up), the user's data folder, the data folder of the
    // prefix the program is installed in ("<prefix>/share/potflow" beside "<prefix>/bin"), then
    // "potflow" in each of the desktop's data folders.
    std::vector<std::string> GetDataFolders() override;
    // The machine's name and the process id: "<host>-<pid>".
    std::string GetProcessTag() override;
    bool HasProcessEnded(const std::string& tag) override;
    CDrawingSurface* GetScreenSurface() override;
    std::unique_ptr<CDialogWindow> CreateDialogWindow(const CDialogTemplate& dialogTemplate, CDialogHandler& handler,
                                                      CWnd* parent) override;
    bool PickColor(COLORREF initial, COLORREF& chosen) override;
    bool PickFont(LOGFONT& font, COLORREF& color) override;
    bool PickOpenFile(const std::string& title, const std::string& initialFolder, const std::string& filter,
                      std::string& chosenPath) override;
    bool PickSaveFile(const std::string& title, const std::string& initialPath, const std::string& filter,
                      std::string& chosenPath) override;
    bool PickFolder(const std::string& title, const std::string& initialFolder, std::string& chosenFolder) override;
    bool IsViewerMode() override { return m_viewerMode; }

    // The main window calls these: the screen surface exists only while there is a main window,
    // and the viewer mode is the main window's.
    void SetMainWindow(QWidget* window);
    void SetViewerMode(bool on) { m_viewerMode = on; }

    // "Name|pattern;pattern|Name|pattern||" as Qt's "Name (pattern pattern);;Name (pattern)".
    static QString ToQtFileFilter(const std::string& filter);
    // The program path to start, after the fallbacks described at StartDetached. A program that is
    // still not found is looked for by its name in the folders given: by default the "bin" folder
    // of the prefix Potflow was installed to, then the folders of PATH.
    static QString ResolveProgram(const std::string& program);
    static QString ResolveProgram(const std::string& program, const QStringList& fallbackFolders);
    static QStringList DefaultProgramFolders();

    // Font records and the font picker's fonts, sized in points at the screen's resolution.
    static QFont ToPickerFont(const LOGFONT& font, double dpi);
    // The picked font as a record; a family that stands in for the record's face keeps that face,
    // and the free metric-compatible families are written as the faces they stand for, so that
    // drawings keep naming fonts the same way everywhere.
    static LOGFONT FromPickerFont(const QFont& font, const LOGFONT& previous, double dpi);

private:
    QWidget* DialogParent() const;
    double ScreenDpi() const;

    QPointer<QWidget> m_mainWindow;
    bool m_viewerMode = false;
    std::unique_ptr<QImage> m_screenImage;
    std::unique_ptr<CQtSurface> m_screenSurface;
};

} // namespace potflow
