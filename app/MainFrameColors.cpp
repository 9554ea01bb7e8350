// The colour commands: one kind of box recoloured in every open drawing, and the colour and width
// of the links.

#include "app/MainFrame.h"

#include "app/LinkSettings.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "app/Resource.h"
#include "diagram/DiagramEntityContainer.h"
#include "domain/UMLEntity.h"
#include "domain/UMLLineSegment.h"
#include "platform/Shell.h"
#include "poker/UMLEntityElement.h"

#include <QDialog>

#include <string>

namespace potflow {

namespace {

// One colour command: the text that picks its boxes out of their saved lines, the setting that
// keeps its colour, whether it is an action (an empty drawing is then left alone), and the colour
// its new boxes have until the user chooses one.
struct SKindColor {
    unsigned id;
    const char* search;
    COLORREF CPotflowApp::*stored;
    bool action;
    COLORREF builtIn;
};

// The colours notes and player boxes are made with.
const COLORREF kNoteBoxColor = RGB(223, 255, 223);
const COLORREF kPlayerBoxColor = RGB(255, 255, 255);

// The type words of street and action boxes stand between field separators in their lines; notes
// and players are found by their line's type word ("uml_note", "uml_player"). ",FLOP," does not
// match a Preflop box, whose type word follows an "E", not a comma.
const SKindColor kKinds[] = {
    {ID_SETTINGS_STREETS_PREFLOP, ",PREFLOP,", &CPotflowApp::m_preflopColor, false, STREET_BOX_COLOR},
    {ID_SETTINGS_STREETS_FLOP, ",FLOP,", &CPotflowApp::m_flopColor, false, STREET_BOX_COLOR},
    {ID_SETTINGS_STREETS_TURN, ",TURN,", &CPotflowApp::m_turnColor, false, STREET_BOX_COLOR},
    {ID_SETTINGS_STREETS_RIVER, ",RIVER,", &CPotflowApp::m_riverColor, false, STREET_BOX_COLOR},
    {ID_SETTINGS_NOTES, "_note", &CPotflowApp::m_noteColor, false, kNoteBoxColor},
    {ID_SETTINGS_PLAYERS, "_player", &CPotflowApp::m_playerColor, false, kPlayerBoxColor},
    {ID_SETTINGS_ACTIONS_CHECK, ",CHECK,", &CPotflowApp::m_checkColor, true, ACTION_BOX_COLOR},
    {ID_SETTINGS_ACTIONS_BET, ",BET,", &CPotflowApp::m_betColor, true, ACTION_BOX_COLOR},
    {ID_SETTINGS_ACTIONS_CALL, ",CALL,", &CPotflowApp::m_callColor, true, ACTION_BOX_COLOR},
    {ID_SETTINGS_ACTIONS_RAISE, ",RAISE,", &CPotflowApp::m_raiseColor, true, ACTION_BOX_COLOR},
    {ID_SETTINGS_ACTIONS_FOLD, ",FOLD,", &CPotflowApp::m_foldColor, true, ACTION_BOX_COLOR},
};

const SKindColor* FindKind(unsigned id)
{
    for (const SKindColor& kind : kKinds)
        if (kind.id == id) return &kind;
    return nullptr;
}

std::vector<CPotflowDoc*> OpenDrawings(const CPotflowApp& app)
{
    std::vector<CPotflowDoc*> docs;
    app.CollectDrawingDocuments(docs);
    return docs;
}

} // namespace

COLORREF CMainFrame::NewBoxColor(const std::string& search)
{
    for (const SKindColor& kind : kKinds) {
        if (search != kind.search) continue;
        const CPotflowApp* app = CPotflowApp::Instance();
        return app ? app->CurrentKindColor(kind.stored, kind.builtIn) : kind.builtIn;
    }
    return RGB(255, 255, 255);
}

void CMainFrame::ApplyKindColor(unsigned id)
{
    CPotflowApp* app = CPotflowApp::Instance();
    const SKindColor* kind = FindKind(id);
    if (!app || !kind) return;

    COLORREF color = 0;
    if (!Shell().PickColor(app->CurrentKindColor(kind->stored, kind->builtIn), color)) return;
    // The kind's colour from now on, for the boxes placed next and after a restart, whether or not
    // an open drawing has a box of the kind.
    app->ChooseKindColor(kind->stored, color);

    for (CPotflowDoc* doc : OpenDrawings(*app)) {
        doc->UpdateAllViews();
        CPotflowView* view = doc->GetFirstView();
        if (!view) continue;
        CUMLEditor& editor = view->GetEditor();
        CDiagramEntityContainer* container = editor.GetDiagramEntityContainer();
        const bool hasEntities = container && container->GetAt(0);
        if (hasEntities) {
            for (int index = 0; CDiagramEntity* entity = container->GetAt(index); ++index) {
                auto* box = dynamic_cast<CUMLEntity*>(entity);
                if (!box) continue;
                const std::size_t at = entity->GetString().find(kind->search);
                if (at == std::string::npos || at == 0) continue;
                box->SetBackgroundColor(color);
            }
        }
        // A drawing without entities is left alone by the action colours; the others mark it.
        if (kind->action && !hasEntities) continue;
        editor.RedrawWindow();
        if (container) container->SetModified(true);
    }
}

void CMainFrame::ApplyLinkSettings()
{
    CPotflowApp* app = CPotflowApp::Instance();
    if (!app) return;

    CLinkSettings dialog(this);
    dialog.m_color = app->m_linkColor;
    dialog.m_width = app->m_linkWidth;
    if (dialog.exec() != QDialog::Accepted) return;

    // With no drawing open nothing changes, not even the stored settings.
    for (CPotflowDoc* doc : OpenDrawings(*app)) {
        doc->UpdateAllViews();
        CPotflowView* view = doc->GetFirstView();
        if (!view) continue;
        CUMLEditor& editor = view->GetEditor();
        CDiagramEntityContainer* container = editor.GetDiagramEntityContainer();
        if (container) {
            for (int index = 0; CDiagramEntity* entity = container->GetAt(index); ++index) {
                if (auto* link = dynamic_cast<CUMLLineSegment*>(entity)) {
                    link->SetLineColor(dialog.m_color);
                    link->SetLineWidth(dialog.m_width);
                }
            }
        }
        app->SetLinkSettings(dialog.m_color, dialog.m_width);
        editor.RedrawWindow();
        if (container) container->SetModified(true);
    }
}

} // namespace potflow
