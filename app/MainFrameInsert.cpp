// The insert commands: each prepares one of the frame's prototypes and arms an editor with it, so
// that the next click on the paper places a copy. Players, streets and actions go to the active
// drawing only; notes, labels and links to every open drawing at once.

#include "app/MainFrame.h"

#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "app/Resource.h"
#include "domain/UMLLineSegment.h"
#include "poker/BoxKind.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityLabel.h"
#include "poker/UMLEntityNote.h"
#include "poker/UMLEntityPlayer.h"

namespace potflow {

void CMainFrame::ArmActiveView(CDiagramEntity& prototype)
{
    // The prototype is complete before the editor takes it, so the editor sizes it with its title
    // and rows.
    if (CPotflowView* view = GetActiveView()) view->GetEditor().StartDrawingObject(&prototype);
}

CRowBox* CMainFrame::GetKindPrototype(const SBoxKind& kind) const
{
    auto it = m_kindPrototypes.find(kind.prototype);
    return it == m_kindPrototypes.end() ? nullptr : it->second.get();
}

CUMLEntityElement* CMainFrame::GetStreetPrototype() const
{
    return static_cast<CUMLEntityElement*>(GetKindPrototype(BoxKindOf("PREFLOP")));
}

CUMLEntityElement* CMainFrame::GetBetCallRaisePrototype() const
{
    return static_cast<CUMLEntityElement*>(GetKindPrototype(BoxKindOf("BET")));
}

CUMLEntityElement* CMainFrame::GetCheckPrototype() const
{
    return static_cast<CUMLEntityElement*>(GetKindPrototype(BoxKindOf("CHECK")));
}

CUMLEntityElement* CMainFrame::GetFoldPrototype() const
{
    return static_cast<CUMLEntityElement*>(GetKindPrototype(BoxKindOf("FOLD")));
}

CUMLEntityPlayer* CMainFrame::GetPlayerPrototype() const
{
    return static_cast<CUMLEntityPlayer*>(GetKindPrototype(BoxKindOf("PLAYER")));
}

void CMainFrame::InsertBox(const SBoxKind& kind)
{
    CRowBox* prototype = GetKindPrototype(kind);
    if (!GetActiveView() || !prototype) return;
    // The title and colour are set each time; the rows only the first time, so that later commands
    // keep them with whatever the user changed in them.
    PrepareBoxOfKind(*prototype, kind);
    // The kind's colour, once the user has chosen one.
    prototype->SetBackgroundColor(NewBoxColor(kind.colorCommand));
    ArmActiveView(*prototype);
}

void CMainFrame::ArmEveryDrawing(CDiagramEntity& prototype)
{
    CPotflowApp* app = CPotflowApp::Instance();
    if (!app) return;
    std::vector<CPotflowDoc*> docs;
    app->CollectDrawingDocuments(docs);
    for (CPotflowDoc* doc : docs) {
        doc->UpdateAllViews();
        if (CPotflowView* view = doc->GetFirstView()) view->GetEditor().StartDrawingObject(&prototype);
    }
}

void CMainFrame::PutToolAwayInEveryDrawing()
{
    CPotflowApp* app = CPotflowApp::Instance();
    if (!app) return;
    std::vector<CPotflowDoc*> docs;
    app->CollectDrawingDocuments(docs);
    for (CPotflowDoc* doc : docs)
        if (CPotflowView* view = doc->GetFirstView()) {
            view->GetEditor().PutToolAway();
            if (view->GetEditor().IsWindow()) view->GetEditor().RedrawWindow();
        }
}

void CMainFrame::InsertNote()
{
    m_notePrototype->SetBackgroundColor(NewBoxColor(ID_SETTINGS_NOTES));
    ArmEveryDrawing(*m_notePrototype);
}

void CMainFrame::InsertLabel() { ArmEveryDrawing(*m_labelPrototype); }

void CMainFrame::InsertLink(bool keepArmed)
{
    // A new prototype each time: it takes the link colour and width of this moment. The editors
    // of earlier Link commands may still refer to the older ones, so those stay until the window
    // goes.
    m_linkPrototypes.push_back(std::make_unique<CUMLLineSegment>());
    ArmEveryDrawing(*m_linkPrototypes.back());
    if (!keepArmed) return;
    if (CPotflowApp* app = CPotflowApp::Instance()) {
        std::vector<CPotflowDoc*> docs;
        app->CollectDrawingDocuments(docs);
        for (CPotflowDoc* doc : docs)
            if (CPotflowView* view = doc->GetFirstView()) view->GetEditor().KeepLinkToolArmed();
    }
}

} // namespace potflow
