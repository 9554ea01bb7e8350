#pragma once
// One panel of a ribbon category: its elements side by side (small ones stacked three high), the
// panel's name centred below them and a line at its right edge.

#include "app/RibbonLayout.h"

#include <QWidget>

#include <functional>
#include <vector>

class QAction;

namespace potflow {

class CRibbonButton;

class CRibbonPanel : public QWidget {
    Q_OBJECT
public:
    // The action of each element comes from the ribbon, which owns them.
    using ActionFor = std::function<QAction*(const SRibbonElement&)>;

    static constexpr int kCaptionHeight = 18;

    // `inPopup`: the panel is shown by its collapsed button's popup and paints its own background.
    CRibbonPanel(const SRibbonPanel& layout, const ActionFor& actionFor, bool inPopup, QWidget* parent = nullptr);
    // The collapsed form of a panel: one large button whose popup shows the whole panel.
    CRibbonPanel(const QString& name, QAction* popupAction, QWidget* parent = nullptr);

    QString GetName() const { return m_name; }
    bool IsCollapsedForm() const { return m_collapsed; }
    // The buttons in the order of the layout's elements (separators left out).
    const std::vector<CRibbonButton*>& GetButtons() const { return m_buttons; }
    // The number of separators between the elements.
    int GetSeparatorCount() const { return m_separators; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    bool m_inPopup = false;
    bool m_collapsed = false;
    std::vector<CRibbonButton*> m_buttons;
    int m_separators = 0;
};

} // namespace potflow
