#pragma once
// One category (tab page) of the ribbon: its panels from left to right. When the window is too
// narrow for all of them, panels from the right end fold into a single button each, whose popup
// shows the whole panel, so every command stays reachable.

#include "app/RibbonPanel.h"

#include <QWidget>

#include <vector>

class QAction;
class QHBoxLayout;

namespace potflow {

class CRibbonCategory : public QWidget {
    Q_OBJECT
public:
    CRibbonCategory(const SRibbonCategory& layout, const CRibbonPanel::ActionFor& actionFor, QWidget* parent = nullptr);

    QString GetName() const { return m_name; }
    QString GetKeyTip() const { return m_keyTip; }
    // The panels in their full form, left to right.
    std::vector<CRibbonPanel*> GetPanels() const;
    CRibbonPanel* FindPanel(const QString& name) const;
    // Whether the panel at the index is folded into its button at the current width.
    bool IsFolded(std::size_t index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct SEntry {
        CRibbonPanel* full = nullptr;
        CRibbonPanel* folded = nullptr;
    };
    void Arrange(int width);

    QString m_name;
    QString m_keyTip;
    QHBoxLayout* m_row = nullptr;
    std::vector<SEntry> m_entries;
};

} // namespace potflow
