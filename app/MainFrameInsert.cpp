// The insert commands: each prepares one of the frame's prototypes and arms an editor with it, so
// that the next click on the paper places a copy. Players, streets and actions go to the active
// drawing only; notes, labels and links to every open drawing at once.

#include "app/MainFrame.h"

#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "domain/UMLLineSegment.h"
#include "poker/Attribute.h"
#include "poker/Operation.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityLabel.h"
#include "poker/UMLEntityNote.h"
#include "poker/UMLEntityPlayer.h"

namespace potflow {

namespace {

// Rows are added only to a prototype without rows of that kind: the first command adds them, later
// ones keep them with whatever the user changed in them.
template <class Box>
void AddMissingRows(Box& box, std::initializer_list<const char*> attributes,
                    std::initializer_list<const char*> operations)
{
    if (box.GetAttributes().GetSize() == 0)
        for (const char* name : attributes) box.AddAttribute(std::make_unique<CAttribute>(name));
    if (box.GetOperations().GetSize() == 0)
        for (const char* name : operations) box.AddOperation(std::make_unique<COperation>(name));
}

} // namespace

void CMainFrame::ArmActiveView(CDiagramEntity& prototype)
{
    // The prototype is complete before the editor takes it, so the editor sizes it with its title
    // and rows.
    if (CPotflowView* view = GetActiveView()) view->GetEditor().StartDrawingObject(&prototype);
}

void CMainFrame::InsertPlayer()
{
    if (!GetActiveView()) return;
    m_playerPrototype->SetTitle("PLAYER");
    m_playerPrototype->SetBackgroundColor(NewBoxColor("_player"));
    AddMissingRows(*m_playerPrototype, {"Name"}, {"Position", "Stack", "Range"});
    ArmActiveView(*m_playerPrototype);
}

void CMainFrame::InsertStreet(const std::string& title)
{
    if (!GetActiveView()) return;
    m_streetPrototype->SetTitle(title);
    m_streetPrototype->SetBackgroundColor(NewBoxColor("," + title + ","));
    AddMissingRows(*m_streetPrototype, {"Cards"}, {"Pot"});
    ArmActiveView(*m_streetPrototype);
}

void CMainFrame::InsertAction(const std::string& title)
{
    if (!GetActiveView()) return;
    CUMLEntityElement* prototype = m_betCallRaisePrototype.get();
    if (title == "CHECK") prototype = m_checkPrototype.get();
    if (title == "FOLD") prototype = m_foldPrototype.get();
    prototype->SetTitle(title);
    prototype->SetBackgroundColor(NewBoxColor("," + title + ","));
    if (prototype == m_betCallRaisePrototype.get()) AddMissingRows(*prototype, {"Size"}, {});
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

void CMainFrame::InsertNote()
{
    m_notePrototype->SetBackgroundColor(NewBoxColor("_note"));
    ArmEveryDrawing(*m_notePrototype);
}

void CMainFrame::InsertLabel() { ArmEveryDrawing(*m_labelPrototype); }

void CMainFrame::InsertLink()
{
    // A new prototype each time: it takes the link colour and width of this moment. The editors
    // of earlier Link commands may still refer to the older ones, so those stay until the window
    // goes.
    m_linkPrototypes.push_back(std::make_unique<CUMLLineSegment>());
    ArmEveryDrawing(*m_linkPrototypes.back());
}

} // namespace potflow
