#include "app/ClassView.h"

#include "app/Resource.h"
#include "app/RibbonIcons.h"
#include "app/ViewTree.h"
#include "platform/Shell.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace potflow {

CClassView::CClassView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ClassView"));
    setWindowTitle(QStringLiteral("Class View"));
    setWindowIcon(CRibbonIcons::Get("class-view"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);

    m_sortMenu = new QMenu(this);
    m_sortGroup = new QActionGroup(this);
    m_sortGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    struct SSort {
        unsigned id;
        const char* text;
        const char* icon;
    };
    for (const SSort& sort : {SSort{ID_SORTING_SORTALPHABETIC, "&Sort Alphabetically", "sort-alpha"},
                              SSort{ID_SORTING_SORTBYTYPE, "Sort by &Type", "sort-type"},
                              SSort{ID_SORTING_SORTBYACCESS, "Sort by Acc&ess", "sort-access"},
                              SSort{ID_SORTING_GROUPBYTYPE, "Group by t&ype", "group-type"}}) {
        QAction* action = AddCommand(sort.id, QString::fromUtf8(sort.text), sort.icon);
        action->setCheckable(true);
        m_sortGroup->addAction(action);
        m_sortMenu->addAction(action);
    }
    m_sortButton = new QToolButton(m_toolBar);
    m_sortButton->setMenu(m_sortMenu);
    m_sortButton->setPopupMode(QToolButton::InstantPopup);
    m_sortButton->setToolTip(QStringLiteral("Sort"));
    m_sortButton->setAutoRaise(true);
    m_toolBar->addWidget(m_sortButton);
    m_toolBar->addSeparator();
    m_toolBar->addAction(AddCommand(ID_CLASS_ADD_MEMBER_FUNCTION, QStringLiteral("Add Member Function..."), "add-member"));
    m_toolBar->addAction(AddCommand(ID_NEW_FOLDER, QStringLiteral("New Folder..."), "new-folder"));
    AddCommand(ID_CLASS_ADD_MEMBER_VARIABLE, QStringLiteral("Add Member &Variable..."), "");
    AddCommand(ID_CLASS_DEFINITION, QStringLiteral("Go to &Definition"), "");
    AddCommand(ID_CLASS_PROPERTIES, QStringLiteral("&Properties..."), "");
    column->addWidget(m_toolBar);

    auto* frame = new QVBoxLayout;
    frame->setContentsMargins(1, 1, 1, 1);
    m_tree = new CViewTree(this);
    m_tree->setObjectName(QStringLiteral("ClassTree"));
    frame->addWidget(m_tree);
    column->addLayout(frame, 1);
    setFocusProxy(m_tree);

    OnSort(ID_SORTING_GROUPBYTYPE);
}

QAction* CClassView::AddCommand(unsigned id, const QString& text, const char* icon)
{
    auto* action = new QAction(CRibbonIcons::Get(icon), text, this);
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    m_actions[id] = action;
    return action;
}

QAction* CClassView::GetAction(unsigned id) const
{
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CClassView::OnSort(unsigned id)
{
    QAction* action = GetAction(id);
    if (!action) return;
    m_sortOrder = id;
    action->setChecked(true);
    m_sortButton->setIcon(action->icon());
}

bool CClassView::OnCommand(unsigned id)
{
    switch (id) {
    case ID_SORTING_GROUPBYTYPE:
    case ID_SORTING_SORTALPHABETIC:
    case ID_SORTING_SORTBYTYPE:
    case ID_SORTING_SORTBYACCESS: OnSort(id); return true;
    case ID_CLASS_ADD_MEMBER_FUNCTION:
        Shell().MessageBox("Add member function...", "Potflow", MessageIcon::Information, MessageButtons::Ok);
        return true;
    case ID_NEW_FOLDER:
        Shell().MessageBox("New Folder...", "Potflow", MessageIcon::Information, MessageButtons::Ok);
        return true;
    case ID_CLASS_ADD_MEMBER_VARIABLE:
    case ID_CLASS_DEFINITION:
    case ID_CLASS_PROPERTIES: return true;
    default: return false;
    }
}

void CClassView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(m_tree->geometry().adjusted(-1, -1, 0, 0));
}

} // namespace potflow
