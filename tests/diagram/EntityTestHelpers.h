#pragma once
// Small entities, dialogs and windows for the diagram-layer tests.

#include "diagram/DiagramEntity.h"
#include "diagram/DiagramPropertyDlg.h"
#include "platform/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace potflow::test {

// A property dialog that counts the calls the entity makes and names its own template.
class CCountingPropertyDlg : public CDiagramPropertyDlg {
public:
    using CDiagramPropertyDlg::CDiagramPropertyDlg;
    void SetValues() override { ++setValuesCalls; }
    CDialogTemplate GetTemplate(unsigned templateId) const override
    {
        CDialogTemplate t = CDiagramPropertyDlg::GetTemplate(templateId);
        t.caption = "Test properties";
        t.controls.push_back(CDialogControl{IDOK, ControlKind::DefaultButton, "OK", 0, 0, 50, 14});
        return t;
    }
    int setValuesCalls = 0;
};

// An entity that owns its property dialog, like the boxes of the program do.
class CDialogEntity : public CDiagramEntity {
public:
    CDialogEntity() : m_dialog(this)
    {
        SetType("dialog_entity");
        SetPropertyDialog(&m_dialog, 339);
    }
    std::unique_ptr<CDiagramEntity> Clone() const override
    {
        auto clone = std::make_unique<CDialogEntity>();
        clone->CopyFrom(*this);
        return clone;
    }
    std::string Export(unsigned format) const override { return GetTitle() + "@" + std::to_string(format); }
    CCountingPropertyDlg& Dialog() { return m_dialog; }

private:
    CCountingPropertyDlg m_dialog;
};

// A window that records the commands it receives.
class CCommandWindow : public CWnd {
public:
    bool OnCommand(unsigned id) override
    {
        commands.push_back(id);
        return true;
    }
    std::vector<unsigned> commands;
};

inline std::unique_ptr<CDiagramEntity> MakeEntity(const std::string& title, double left = 0, double top = 0,
                                                  double right = 10, double bottom = 10)
{
    auto entity = std::make_unique<CDiagramEntity>();
    entity->SetTitle(title);
    entity->SetRect(left, top, right, bottom);
    return entity;
}

} // namespace potflow::test
