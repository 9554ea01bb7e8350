// The window's commands, registered beside the ribbon's layout table: each command id with what it
// runs, when it can act and when it shows checked. OnCommand, IsCommandEnabled and
// IsCommandChecked only look a command up here. The box kinds' insert and colour commands come from
// the kind table, the recent files and the looks from their ranges of ids.

#include "app/MainFrame.h"

#include "app/ApplicationLook.h"
#include "app/ChildFrame.h"
#include "app/CommandIds.h"
#include "app/DrawingExporter.h"
#include "app/ExportDlg.h"
#include "app/HandImport.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/Resource.h"
#include "domain/LinkSettings.h"
#include "poker/BoxKind.h"

#include <QDockWidget>
#include <QStatusBar>

#include <functional>
#include <map>

namespace potflow {

namespace {

// The ribbon lists up to this many recent files, ids 57616 upwards.
constexpr unsigned kRecentFileIds = kRecentFileCommandCount;

} // namespace

struct CMainFrame::SCommand {
    // What the command does; false when there was nothing for it to act on. Null: the id is shown
    // but runs nothing (OnCommand answers false).
    std::function<bool(CMainFrame&, CPotflowApp&)> run = nullptr;
    // When it can act; null: always.
    std::function<bool(const CMainFrame&)> enabled = nullptr;
    // When it shows pressed or marked; null: never.
    std::function<bool(const CMainFrame&)> checked = nullptr;
};

const std::map<unsigned, CMainFrame::SCommand>& CMainFrame::Commands()
{
    using Run = std::function<bool(CMainFrame&, CPotflowApp&)>;
    using State = std::function<bool(const CMainFrame&)>;
    // A command that acts on the active drawing: greyed without one, and then it does nothing.
    const State hasDrawing = [](const CMainFrame& frame) { return frame.GetActiveDocument() != nullptr; };
    const auto onDrawing = [](std::function<void(CMainFrame&, CPotflowDoc&)> act) -> Run {
        return [act](CMainFrame& frame, CPotflowApp&) {
            CPotflowDoc* doc = frame.GetActiveDocument();
            if (!doc) return false;
            act(frame, *doc);
            return true;
        };
    };
    // A command that always does its work and reports it done.
    const auto always = [](std::function<void(CMainFrame&, CPotflowApp&)> act) -> Run {
        return [act](CMainFrame& frame, CPotflowApp& app) {
            act(frame, app);
            return true;
        };
    };
    // Printing is the drawing's window's own command.
    const auto printing = [](unsigned id) -> Run {
        return [id](CMainFrame& frame, CPotflowApp&) {
            if (!frame.GetActiveDocument()) return false;
            return frame.GetActiveFrame()->OnCommand(id);
        };
    };
    const auto shown = [](QDockWidget* CMainFrame::*pane) -> State {
        return [pane](const CMainFrame& frame) { return frame.*pane && !(frame.*pane)->isHidden(); };
    };
    const auto toggles = [](QDockWidget* CMainFrame::*pane) -> Run {
        return [pane](CMainFrame& frame, CPotflowApp&) {
            frame.TogglePane(frame.*pane);
            return true;
        };
    };

    static const std::map<unsigned, SCommand> commands = [&] {
        std::map<unsigned, SCommand> table = {
            // ---- File ----
            {ID_FILE_NEW, {[](CMainFrame&, CPotflowApp& app) { return app.OnFileNew() != nullptr; }}},
            {ID_FILE_OPEN, {always([](CMainFrame&, CPotflowApp& app) { app.OnFileOpen(); })}},
            {ID_FILE_SAVE, {onDrawing([](CMainFrame&, CPotflowDoc& doc) { doc.DoFileSave(); }), hasDrawing}},
            {ID_FILE_SAVE_AS, {onDrawing([](CMainFrame&, CPotflowDoc& doc) { doc.DoSave(""); }), hasDrawing}},
            {ID_FILE_EXPORT_ANY, {onDrawing([](CMainFrame&, CPotflowDoc& doc) { CExportDlg::OnFileExport(doc); }), hasDrawing}},
            {ID_FILE_EXPORT_WEB_PAGE,
             {onDrawing([](CMainFrame&, CPotflowDoc& doc) { CDrawingExporter::OnFileExportWebPage(doc); }), hasDrawing}},
            {ID_FILE_CLOSE, {onDrawing([](CMainFrame&, CPotflowDoc& doc) {
                                 if (doc.SaveModified()) doc.OnCloseDocument();
                             }),
                             hasDrawing}},
            {ID_FILE_PRINT, {printing(ID_FILE_PRINT), hasDrawing}},
            {ID_FILE_PRINT_DIRECT, {printing(ID_FILE_PRINT_DIRECT), hasDrawing}},
            {ID_FILE_PRINT_PREVIEW, {printing(ID_FILE_PRINT_PREVIEW), hasDrawing}},
            {ID_FILE_PRINT_SETUP, {always([](CMainFrame&, CPotflowApp& app) { app.OnFilePrintSetup(); })}},
            {ID_APP_ABOUT, {always([](CMainFrame&, CPotflowApp& app) { app.OnAppAbout(); })}},
            {ID_APP_EXIT, {always([](CMainFrame& frame, CPotflowApp&) { frame.close(); })}},

            // ---- Edit ----
            {ID_EDIT_UNDO, {onDrawing([](CMainFrame& frame, CPotflowDoc&) { frame.UndoOrRedo(ID_EDIT_UNDO); }),
                            [](const CMainFrame& frame) {
                                const CPotflowDoc* doc = frame.GetActiveDocument();
                                return doc && doc->GetContainer().IsUndoPossible();
                            }}},
            {ID_EDIT_REDO, {onDrawing([](CMainFrame& frame, CPotflowDoc&) { frame.UndoOrRedo(ID_EDIT_REDO); }),
                            [](const CMainFrame& frame) {
                                const CPotflowDoc* doc = frame.GetActiveDocument();
                                return doc && doc->GetContainer().IsRedoPossible();
                            }}},

            // ---- Windows, panes and the status bar ----
            {ID_WINDOW_MANAGER, {always([](CMainFrame& frame, CPotflowApp&) { frame.ShowWindowList(); })}},
            {ID_WINDOW_NEW, {onDrawing([](CMainFrame& frame, CPotflowDoc& doc) { frame.CreateChildFrame(&doc); }),
                             hasDrawing}},
            {ID_VIEW_STATUS_BAR,
             {always([](CMainFrame& frame, CPotflowApp&) {
                  frame.statusBar()->setVisible(frame.statusBar()->isHidden());
              }),
              nullptr,
              // Shown panes count even while the window itself is hidden or minimised.
              [](const CMainFrame& frame) { return !frame.statusBar()->isHidden(); }}},
            // The zoom of the drawing in front.
            {ID_VIEW_ZOOM_IN, {onDrawing([](CMainFrame& frame, CPotflowDoc&) { frame.ZoomActiveView(ID_VIEW_ZOOM_IN); }),
                               hasDrawing}},
            {ID_VIEW_ZOOM_OUT,
             {onDrawing([](CMainFrame& frame, CPotflowDoc&) { frame.ZoomActiveView(ID_VIEW_ZOOM_OUT); }), hasDrawing}},
            {ID_VIEW_ZOOM_ACTUAL,
             {onDrawing([](CMainFrame& frame, CPotflowDoc&) { frame.ZoomActiveView(ID_VIEW_ZOOM_ACTUAL); }),
              hasDrawing}},
            {ID_VIEW_ZOOM_FIT,
             {onDrawing([](CMainFrame& frame, CPotflowDoc&) { frame.ZoomActiveView(ID_VIEW_ZOOM_FIT); }), hasDrawing}},
            {ID_VIEW_OUTPUTWND, {toggles(&CMainFrame::m_outputDock), nullptr, shown(&CMainFrame::m_outputDock)}},
            {ID_VIEW_CLASSWND, {toggles(&CMainFrame::m_classDock), nullptr, shown(&CMainFrame::m_classDock)}},
            {ID_VIEW_FILEWND, {toggles(&CMainFrame::m_fileDock), nullptr, shown(&CMainFrame::m_fileDock)}},

            // ---- The "UML" tab ----
            // These only open their menus.
            {ID_STREET_MANAGER, {always([](CMainFrame&, CPotflowApp&) {})}},
            {ID_ACTION_MANAGER, {always([](CMainFrame&, CPotflowApp&) {})}},
            // No operation is bound to "All".
            {ID_SETTINGS_ACTIONS_ALL, {nullptr, [](const CMainFrame&) { return false; }}},
            {ID_SETTINGS_NOTES, {always([](CMainFrame& frame, CPotflowApp&) { frame.ApplyKindColor(ID_SETTINGS_NOTES); })}},
            {ID_SETTINGS_LINKS, {always([](CMainFrame& frame, CPotflowApp&) { frame.ApplyLinkSettings(); })}},
            {ID_SETTINGS_LINKED_BOXES_FOLLOW,
             {always([](CMainFrame& frame, CPotflowApp& app) {
                  SetLinkedBoxesFollow(!GetLinkedBoxesFollow());
                  app.GetProfile().WriteInt(kLinkedBoxesSection, kLinkedBoxesFollowName, GetLinkedBoxesFollow() ? 1 : 0);
                  frame.UpdateCommandStates();
              }),
              nullptr, [](const CMainFrame&) { return GetLinkedBoxesFollow(); }}},
            {ID_BUTTON_LINK, {always([](CMainFrame& frame, CPotflowApp&) { frame.OnLinkButton(); })}},
            {ID_REMARK_NOTE, {always([](CMainFrame& frame, CPotflowApp&) { frame.InsertNote(); })}},
            {ID_REMARK_LABEL, {always([](CMainFrame& frame, CPotflowApp&) { frame.InsertLabel(); })}},
            {ID_GLIMPSER, {always([](CMainFrame& frame, CPotflowApp&) {
                               frame.m_bViewerMode = !frame.m_bViewerMode;
                               frame.PublishViewerMode();
                               frame.UpdateCommandStates();
                           }),
                           nullptr, [](const CMainFrame& frame) { return frame.m_bViewerMode; }}},
        };

        // Hand histories: import, paste, and the two settings of their layout.
        for (unsigned id : {ID_FILE_IMPORT_HAND_HISTORY, ID_EDIT_PASTE_HAND, ID_HAND_SIZES_IN_BIG_BLINDS,
                            ID_HAND_ANONYMISE, ID_HAND_FOLD_RUNS, ID_HAND_TWO_COLOUR_SUITS,
                            ID_HAND_COMPACT_LAYOUT, ID_HAND_ALL_IN_EQUITIES, ID_HAND_COPY_FOR_FORUM}) {
            if (!CHandImport::IsHandCommand(id)) continue;
            table[id] = {[id](CMainFrame&, CPotflowApp&) { return CHandImport::OnCommand(id); }, nullptr,
                         [id](const CMainFrame&) { return CHandImport::IsCommandChecked(id); }};
        }
        // Each box kind's insert and colour command.
        for (const SBoxKind& kind : BoxKinds()) {
            const SBoxKind* k = &kind;
            table[kind.insertCommand] = {always([k](CMainFrame& frame, CPotflowApp&) { frame.InsertBox(*k); })};
            const unsigned colorCommand = kind.colorCommand;
            table[colorCommand] = {
                always([colorCommand](CMainFrame& frame, CPotflowApp&) { frame.ApplyKindColor(colorCommand); })};
        }
        // The recent files of the application menu, newest first.
        for (unsigned i = 0; i < kRecentFileIds; ++i)
            table[ID_FILE_MRU_FILE1 + i] = {[i](CMainFrame&, CPotflowApp& app) {
                return app.OpenRecentFile(static_cast<int>(i)) != nullptr;
            }};
        // The looks; the current one is marked.
        for (unsigned id = ID_VIEW_APPLOOK_WIN_2000; id <= ID_VIEW_APPLOOK_WINDOWS_7; ++id) {
            if (!CApplicationLook::IsLookCommand(id)) continue;
            table[id] = {always([id](CMainFrame& frame, CPotflowApp&) { frame.ApplyLook(id); }), nullptr,
                         [id](const CMainFrame&) {
                             CPotflowApp* app = CPotflowApp::Instance();
                             return id == (app ? app->m_look : CApplicationLook::Current());
                         }};
        }
        return table;
    }();
    return commands;
}

const CMainFrame::SCommand* CMainFrame::FindCommand(unsigned id)
{
    const auto& commands = Commands();
    auto it = commands.find(id);
    return it == commands.end() ? nullptr : &it->second;
}

bool CMainFrame::IsWindowCommand(unsigned id) { return FindCommand(id) != nullptr; }

bool CMainFrame::OnCommand(unsigned id)
{
    CPotflowApp* app = CPotflowApp::Instance();
    const SCommand* command = FindCommand(id);
    if (!app || !command || !command->run) return false;
    return command->run(*this, *app);
}

bool CMainFrame::IsCommandEnabled(unsigned id) const
{
    const SCommand* command = FindCommand(id);
    return !command || !command->enabled || command->enabled(*this);
}

bool CMainFrame::IsCommandChecked(unsigned id) const
{
    const SCommand* command = FindCommand(id);
    return command && command->checked && command->checked(*this);
}

} // namespace potflow
