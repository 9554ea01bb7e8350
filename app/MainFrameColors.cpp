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
#include "poker/BoxKind.h"

#include <QDialog>

#include <string>
#include <vector>

namespace potflow {

namespace {

// One colour command: the text that picks its boxes out of their saved lines, the setting that
// keeps its colour, whether it is an action (an empty drawing is then left alone), its settings
// section and the colour its new boxes have until the user chooses one.
struct SKindColor {
    std::string search;
    COLORREF* stored = nullptr;
    bool action = false;
    std::string section;
    COLORREF builtIn = RGB(255, 255, 255);
};

// The colours notes and player boxes are made with.
const COLORREF kNoteBoxColor = RGB(223, 255, 223);
const COLORREF kPlayerBoxColor = RGB(255, 255, 255);

// The box kinds' colour commands by the kind table; the notes', found by their line's type word.
bool FindKind(CPotflowApp& app, unsigned id, SKindColor& out)
{
    if (const SBoxKind* kind = FindBoxKindByColorCommand(id)) {
        out = {GetSavedLineSearch(*kind), &app.GetKindColor(*kind), kind->group == BoxKindGroup::Action,
               kind->settingsKey, kind->insertColor.value_or(kPlayerBoxColor)};
        return true;
    }
    if (id == ID_SETTINGS_NOTES) {
        out = {"_note", &app.m_noteColor, false, "EntityNote", kNoteBoxColor};
        return true;
    }
    return false;
}

// The kind colours the settings hold as chosen, for drawings made without a window: the text that
// picks a kind's boxes out of their saved lines and its colour.
std::vector<std::pair<std::string, COLORREF>>& StoredKindColors()
{
    static std::vector<std::pair<std::string, COLORREF>> colors;
    return colors;
}

std::vector<CPotflowDoc*> OpenDrawings(const CPotflowApp& app)
{
    std::vector<CPotflowDoc*> docs;
    app.CollectDrawingDocuments(docs);
    return docs;
}

} // namespace

COLORREF CMainFrame::NewBoxColor(unsigned colorCommand)
{
    CPotflowApp* app = CPotflowApp::Instance();
    SKindColor kind;
    if (!app || !FindKind(*app, colorCommand, kind)) return kPlayerBoxColor;
    return app->CurrentKindColor(kind.section, *kind.stored, kind.builtIn);
}

void CMainFrame::UseStoredKindColors(const CProfileStore& profile)
{
    // The settings' names, as the program reads and writes them (CPotflowApp::ReadSettings).
    auto& colors = StoredKindColors();
    colors.clear();
    for (const SBoxKind& kind : BoxKinds())
        if (profile.GetInt(kind.settingsKey, "Chosen", 0) != 0)
            colors.push_back({GetSavedLineSearch(kind),
                              static_cast<COLORREF>(profile.GetInt(kind.settingsKey, "Color", static_cast<int>(kind.defaultColor)))});
    if (profile.GetInt("EntityNote", "Chosen", 0) != 0)
        colors.push_back({"_note", static_cast<COLORREF>(profile.GetInt("EntityNote", "Color", static_cast<int>(RGB(255, 0, 0))))});
}

void CMainFrame::TakeChosenKindColors(CDiagramEntityContainer& container)
{
    CPotflowApp* app = CPotflowApp::Instance();
    if (!app) {
        for (const auto& [search, color] : StoredKindColors())
            for (int index = 0; CDiagramEntity* entity = container.GetAt(index); ++index) {
                auto* box = dynamic_cast<CUMLEntity*>(entity);
                if (!box || !SavedLineHas(entity->GetString(), search) || box->GetStereotype() == "hero") continue;
                box->SetBackgroundColor(color);
            }
        return;
    }
    std::vector<unsigned> commands;
    for (const SBoxKind& kind : BoxKinds()) commands.push_back(kind.colorCommand);
    commands.push_back(ID_SETTINGS_NOTES);
    for (unsigned command : commands) {
        SKindColor kind;
        if (!FindKind(*app, command, kind) || !app->m_chosenKindColors.count(kind.section)) continue;
        for (int index = 0; CDiagramEntity* entity = container.GetAt(index); ++index) {
            auto* box = dynamic_cast<CUMLEntity*>(entity);
            if (!box || !SavedLineHas(entity->GetString(), kind.search)) continue;
            if (box->GetStereotype() == "hero") continue;
            box->SetBackgroundColor(*kind.stored);
        }
    }
}

void CMainFrame::ApplyKindColor(unsigned id)
{
    CPotflowApp* app = CPotflowApp::Instance();
    SKindColor kind;
    if (!app || !FindKind(*app, id, kind)) return;

    COLORREF color = 0;
    if (!Shell().PickColor(app->CurrentKindColor(kind.section, *kind.stored, kind.builtIn), color)) return;
    // The kind's colour from now on, for the boxes placed next and after a restart, whether or not
    // an open drawing has a box of the kind.
    *kind.stored = color;
    app->m_chosenKindColors.insert(kind.section);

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
                if (!SavedLineHas(entity->GetString(), kind.search)) continue;
                box->SetBackgroundColor(color);
            }
        }
        // A drawing without entities is left alone by the action colours; the others mark it.
        if (kind.action && !hasEntities) continue;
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
