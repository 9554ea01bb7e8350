#pragma once
// CMainFrame: the editor's main window. The ribbon stands where a menu bar would; every open drawing
// is a tab of the multi-document area, the one with the focus showing its close button; the status
// bar shows the maker's web address; the panes "File View", "Hand" (tabbed with it) and
// "Output" dock around the drawings.
//
// Every command is a QAction (the ribbon's, or the frame's own "Export as Web Page...") whose
// trigger hands its command id to OnCommand, the one place where the window's commands are carried
// out. The ribbon asks IsCommandEnabled and IsCommandChecked for the state it shows.
//
// The frame owns the prototypes the insert commands arm the editors with: an editor only refers to
// its prototype and places clones of it, so the prototypes live as long as the window. Rows added
// to a prototype stay for the rest of the run; titles and colours are set again by each command.
//
// Closing the window writes the settings back, then asks about every drawing with unsaved changes.

#include "platform/Color.h"

#include <QMainWindow>
#include <QElapsedTimer>
#include <QPointer>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QDialog;
class QDockWidget;
class QLabel;
class QMdiArea;
class QToolButton;
class QMenu;
class QSlider;
class QTimer;

namespace potflow {

class CProfileStore;

class CChildFrame;
class CClassView;
class CDiagramEntity;
class CDiagramEntityContainer;
class CFileView;
class COutputWnd;
class CPotflowDoc;
class CPotflowView;
class CRibbonBar;
class CRowBox;
class CUMLEntityElement;
class CUMLEntityLabel;
class CUMLEntityNote;
class CUMLEntityPlayer;
class CUMLLineSegment;
struct SBoxKind;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Where the "Linked boxes follow moves" setting is stored: 1 on, 0 (or none) off.
    static constexpr const char* kLinkedBoxesSection = "Link";
    static constexpr const char* kLinkedBoxesFollowName = "LinkedBoxesFollow";

    // ---- Commands ------------------------------------------------------------------------------

    // Carries out a command; false when the id is not one of the window's or there is nothing for
    // it to act on.
    bool OnCommand(unsigned id);
    // Whether a command can act now (a drawing is needed for Save, Print, Close ...).
    bool IsCommandEnabled(unsigned id) const;
    // Pressed check buttons and the radio mark of the looks: panes and status bar shown, viewer
    // mode on, the current look.
    bool IsCommandChecked(unsigned id) const;
    // Whether the id is one of the window's commands (the ribbon's, the frame's own, the recent files
    // and the looks), registered with what it runs and when it is enabled and checked.
    static bool IsWindowCommand(unsigned id);
    // The action that stands for a command id, or null.
    QAction* GetAction(unsigned id) const;

    // Insert commands. Players, streets and actions arm the active view's editor with the kind's
    // prototype (kinds that name the same prototype in the kind table share it: BET, CALL and RAISE
    // share one with a "Size" row); notes, labels and links arm the first view of every open
    // drawing.
    void InsertBox(const SBoxKind& kind);
    void InsertNote();
    void InsertLabel();
    // `keepArmed`: the link tool stays armed for one link after another (a double click on Link).
    void InsertLink(bool keepArmed = false);

    // Recolours the boxes of one kind (a colour command id of the kind table, or the notes' 33504)
    // in every open drawing
    // with the colour the user picks, starting from the kind's stored colour.
    void ApplyKindColor(unsigned id);
    // The colour a new box of a kind gets, the kind named by its colour command: the colour the
    // user chose for it, else its own.
    static COLORREF NewBoxColor(unsigned colorCommand);
    // A drawing the program has just made (an imported or pasted hand) takes the colours the user
    // chose for its kinds, as an inserted box does; kinds the user left alone keep the drawing's
    // own, and so does the hero's box, which stands out by its colour.
    static void TakeChosenKindColors(CDiagramEntityContainer& container);
    // Without a window (the command line), the kind colours chosen are read from the settings
    // once, and TakeChosenKindColors gives them to the hands drawn.
    static void UseStoredKindColors(const CProfileStore& profile);
    // The link settings dialog; on OK every link of every open drawing takes its colour and width,
    // and so do the links made from then on.
    void ApplyLinkSettings();
    // Switches the window look (205-219) and stores it.
    void ApplyLook(unsigned id);
    // The list of open windows, to activate, save or close them (command 131).
    void ShowWindowList();
    // The dialog ShowWindowList shows, built without showing it.
    QDialog* CreateWindowListDialog();
    // Fills the menu of the "Windows" button, each time it opens, with one entry per open window
    // in the order of the tabs (the active one checked); choosing an entry brings that window to
    // the front.
    void WatchWindowMenu(QMenu* menu);

    bool IsViewerMode() const { return m_bViewerMode; }

    // ---- Windows -------------------------------------------------------------------------------

    // A new child window with a view of the drawing; the view is initialised and shown.
    CChildFrame* CreateChildFrame(CPotflowDoc* doc);
    CChildFrame* GetActiveFrame() const;
    CPotflowView* GetActiveView() const;
    CPotflowDoc* GetActiveDocument() const;
    QMdiArea* GetMdiArea() const { return m_mdiArea; }
    std::vector<CChildFrame*> GetChildFrames() const;

    CRibbonBar* GetRibbon() const { return m_ribbon; }
    CFileView* GetFileView() const { return m_fileView; }
    CClassView* GetClassView() const { return m_classView; }
    COutputWnd* GetOutputWnd() const { return m_outputWnd; }
    // A message of the program's at the end of the Output pane of the running program's window
    // (failed saves and exports, skipped lines, missing pictures); nothing without a window.
    // Puts the armed tool away in every open drawing, a link half drawn included (Escape).
    // The one question when the program is left with several drawings unsaved: their names, and
    // "Save All", "Discard All", "Cancel".
    enum class SaveAllAnswer { SaveAll, DiscardAll, Cancel };
    SaveAllAnswer AskToSaveAll(const std::vector<CPotflowDoc*>& unsaved);
    static void PutToolAwayInEveryDrawing();
    static void ShowInOutput(const std::string& text);
    // The docking pane of a pane id (133 File View, 134 Hand, 149 Output), or null.
    QDockWidget* GetPane(unsigned paneId) const;
    QLabel* GetStatusPane() const { return m_statusPane; }
    // The zoom slider at the right end of the status bar, in percent, and the percentage beside it.
    QSlider* GetZoomSlider() const { return m_zoomSlider; }
    QLabel* GetZoomLabel() const { return m_zoomLabel; }

    // The zoom commands on the active view: in or out by 10 %, 100 %, the whole drawing in view.
    // The centre of the view stays in place.
    void ZoomActiveView(unsigned id);
    // Undo (ID_EDIT_UNDO) or Redo on the drawing in front; its other windows show the result.
    void UndoOrRedo(unsigned id);
    // The Link button: arms the link tool; pressed twice within the double-click time, for one link
    // after another.
    void OnLinkButton();
    // Sets the active view's zoom (1.0 is 100 %), keeping the centre of the view in place.
    void SetActiveZoom(double zoom);
    // What the status bar's first pane says when no web address is set: the armed tool, else the
    // box under the pointer, else "Ready".
    QString DescribePointer() const;
    void UpdateStatusPane();
    // The slider and the percentage follow the active view's zoom.
    void UpdateZoomControls();

    // The prototypes, as the insert commands left them.
    CRowBox* GetKindPrototype(const SBoxKind& kind) const;
    CUMLEntityElement* GetStreetPrototype() const;
    CUMLEntityElement* GetBetCallRaisePrototype() const;
    CUMLEntityElement* GetCheckPrototype() const;
    CUMLEntityElement* GetFoldPrototype() const;
    CUMLEntityPlayer* GetPlayerPrototype() const;
    CUMLEntityNote* GetNotePrototype() const { return m_notePrototype.get(); }
    CUMLEntityLabel* GetLabelPrototype() const { return m_labelPrototype.get(); }
    const std::vector<std::unique_ptr<CUMLLineSegment>>& GetLinkPrototypes() const { return m_linkPrototypes; }

    // The recent-file entries of the application menu, after the list changed.
    void UpdateRecentFileMenu();
    // "<drawing> - Potflow", or the program name alone with no drawing open.
    void UpdateTitle();
    // Re-reads every command's enabled and checked state.
    void UpdateCommandStates();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Files dropped on the window open: drawings as drawings, hand histories drawn.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The window's commands by id (MainFrameCommands.cpp); null for an id that is none of them.
    struct SCommand;
    static const std::map<unsigned, SCommand>& Commands();
    static const SCommand* FindCommand(unsigned id);

    void CreateRibbon();
    void CreateDocumentArea();
    void CreateStatusBar();
    void CreatePanes();
    QDockWidget* AddPane(QWidget* content, const QString& title, const char* objectName, unsigned paneId,
                         const char* icon);
    // Shows the pane when it is hidden (bringing it to the front of its tabs), hides it otherwise.
    void TogglePane(QDockWidget* pane);
    // Only the active tab shows its close button.
    void UpdateTabCloseButtons();
    // The tab row's own list of the open drawings: a button at its end whose menu lists them as
    // the Windows button's does; shown while there is a drawing, the tabs kept clear of it.
    void CreateTabList();
    void PlaceTabList();
    // The window's size, place and pane layout, in the profile store between runs.
    void RestoreWindowLayout();
    void SaveWindowLayout();
    // The viewer mode reaches the shell, where the editor's open action asks for it.
    void PublishViewerMode();

    // Arms the editor of the active view with a prepared prototype.
    void ArmActiveView(CDiagramEntity& prototype);
    // Arms the first view of every open drawing with the prototype.
    void ArmEveryDrawing(CDiagramEntity& prototype);

    bool m_bViewerMode = false;
    // When Link was last pressed: a second press within the double-click time keeps it armed.
    QElapsedTimer m_linkPressed;
    CRibbonBar* m_ribbon = nullptr;
    QMdiArea* m_mdiArea = nullptr;
    QToolButton* m_tabList = nullptr;
    QLabel* m_statusPane = nullptr;
    QSlider* m_zoomSlider = nullptr;
    QLabel* m_zoomLabel = nullptr;
    // Brings the status bar up to date with the drawing in front while the user works.
    QTimer* m_statusTimer = nullptr;
    CFileView* m_fileView = nullptr;
    CClassView* m_classView = nullptr;
    COutputWnd* m_outputWnd = nullptr;
    QDockWidget* m_fileDock = nullptr;
    QDockWidget* m_classDock = nullptr;
    QDockWidget* m_outputDock = nullptr;
    // The child window activated last: the area forgets its active window while a popup or a
    // change of look has the focus, and the commands still act on the drawing in front.
    QPointer<CChildFrame> m_lastActive;
    // The frame's own commands, beside the ribbon's.
    std::map<unsigned, QAction*> m_ownActions;

    // The box kinds' prototypes by their prototype name in the kind table.
    std::map<std::string, std::unique_ptr<CRowBox>> m_kindPrototypes;
    std::unique_ptr<CUMLEntityNote> m_notePrototype;
    std::unique_ptr<CUMLEntityLabel> m_labelPrototype;
    std::vector<std::unique_ptr<CUMLLineSegment>> m_linkPrototypes;
};

} // namespace potflow
