/*
 * Seeds one state record per template control, then answers the getters from those records, while
 * the two radio methods walk the template again because group membership depends on its order.
 * Getters for an id without a record return empty text or false.
 */
#include "FakeDialogWindow.h"

namespace potflow::test {

CFakeDialogWindow::CFakeDialogWindow(const CDialogTemplate& dialogTemplate, CDialogHandler& handler)
    : m_template(dialogTemplate), m_handler(handler), m_caption(dialogTemplate.caption)
{
    for (const auto& c : m_template.controls) {
        if (c.id < 0) continue;
        State s;
        // Controls of these three kinds start empty even when the template gives them text.
        if (c.kind != ControlKind::Edit && c.kind != ControlKind::MultiLineEdit && c.kind != ControlKind::ComboBox)
            s.text = c.text;
        m_controls[c.id] = s;
    }
}

std::string CFakeDialogWindow::GetText(int id) const
{
    // Uses find because operator[] would compile on the mutable map and add a record, turning
    // HasControl true.
    auto it = m_controls.find(id);
    return it == m_controls.end() ? std::string() : it->second.text;
}

bool CFakeDialogWindow::GetCheck(int id) const
{
    auto it = m_controls.find(id);
    return it != m_controls.end() && it->second.checked;
}

bool CFakeDialogWindow::IsControlShown(int id) const
{
    auto it = m_controls.find(id);
    return it != m_controls.end() && it->second.shown;
}

bool CFakeDialogWindow::IsControlEnabled(int id) const
{
    auto it = m_controls.find(id);
    return it != m_controls.end() && it->second.enabled;
}

int CFakeDialogWindow::GetRadio(int firstId) const
{
    // The group runs from the first radio button to the next control that starts a group or is no
    // radio button.
    bool inGroup = false;
    int index = 0;
    for (const auto& c : m_template.controls) {
        if (!inGroup) {
            // The first button skips the groupStart test, which would otherwise end the group at
            // once.
            if (c.id == firstId) inGroup = true;
            else continue;
        } else if (c.kind != ControlKind::RadioButton || c.groupStart) {
            break;
        }
        if (GetCheck(c.id)) return index;
        ++index;
    }
    // Reached when no button is checked or firstId is absent.
    return -1;
}

void CFakeDialogWindow::SetRadio(int firstId, int index)
{
    bool inGroup = false;
    int i = 0;
    for (const auto& c : m_template.controls) {
        if (!inGroup) {
            if (c.id == firstId) inGroup = true;
            else continue;
        } else if (c.kind != ControlKind::RadioButton || c.groupStart) {
            break;
        }
        // With index 1, only the second button ends up checked; -1 clears the group.
        m_controls[c.id].checked = (i == index);
        ++i;
    }
}

} // namespace potflow::test
