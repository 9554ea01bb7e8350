#include "app/RibbonCategory.h"

#include "app/RibbonIcons.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QResizeEvent>
#include <QWidgetAction>

namespace potflow {

namespace {
constexpr int kLeftMargin = 2;
}

CRibbonCategory::CRibbonCategory(const SRibbonCategory& layout, const CRibbonPanel::ActionFor& actionFor, QWidget* parent)
    : QWidget(parent), m_name(QString::fromUtf8(layout.name)), m_keyTip(QString::fromUtf8(layout.keyTip))
{
    setObjectName(m_name);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(kLeftMargin, 0, 0, 0);
    m_row->setSpacing(0);
    // The ribbon may be narrower than its panels: folding them in Arrange handles that.
    m_row->setSizeConstraint(QLayout::SetNoConstraint);

    for (const SRibbonPanel& panelLayout : layout.panels) {
        SEntry entry;
        entry.full = new CRibbonPanel(panelLayout, actionFor, false, this);

        // The folded form: a button named after the panel whose popup holds a copy of the panel.
        // The copy's buttons show the same actions, so states and commands are shared.
        auto* popupAction = new QAction(QString::fromUtf8(panelLayout.name), this);
        popupAction->setIcon(CRibbonIcons::Get(panelLayout.icon));
        auto* menu = new QMenu(this);
        auto* holder = new QWidgetAction(menu);
        holder->setDefaultWidget(new CRibbonPanel(panelLayout, actionFor, true));
        menu->addAction(holder);
        popupAction->setMenu(menu);
        entry.folded = new CRibbonPanel(entry.full->GetName(), popupAction, this);
        entry.folded->hide();

        m_row->addWidget(entry.full);
        m_row->addWidget(entry.folded);
        m_entries.push_back(entry);
    }
    m_row->addStretch(1);
}

std::vector<CRibbonPanel*> CRibbonCategory::GetPanels() const
{
    std::vector<CRibbonPanel*> panels;
    for (const SEntry& entry : m_entries) panels.push_back(entry.full);
    return panels;
}

CRibbonPanel* CRibbonCategory::FindPanel(const QString& name) const
{
    for (const SEntry& entry : m_entries)
        if (entry.full->GetName() == name) return entry.full;
    return nullptr;
}

bool CRibbonCategory::IsFolded(std::size_t index) const
{
    return index < m_entries.size() && m_entries[index].folded->isVisibleTo(this);
}

QSize CRibbonCategory::sizeHint() const
{
    int width = kLeftMargin;
    int height = 0;
    for (const SEntry& entry : m_entries) {
        const QSize hint = entry.full->sizeHint();
        width += hint.width();
        height = std::max(height, hint.height());
    }
    return QSize(width, height);
}

QSize CRibbonCategory::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void CRibbonCategory::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Arrange(event->size().width());
}

void CRibbonCategory::Arrange(int width)
{
    // Fold from the right end until the rest fits; a panel no wider than its button stays whole.
    std::vector<bool> folded(m_entries.size(), false);
    auto total = [&] {
        int sum = kLeftMargin;
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            sum += folded[i] ? m_entries[i].folded->sizeHint().width() : m_entries[i].full->sizeHint().width();
        return sum;
    };
    for (std::size_t i = m_entries.size(); i-- > 0 && total() > width;)
        if (m_entries[i].folded->sizeHint().width() < m_entries[i].full->sizeHint().width()) folded[i] = true;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        m_entries[i].full->setVisible(!folded[i]);
        m_entries[i].folded->setVisible(folded[i]);
    }
}

} // namespace potflow
