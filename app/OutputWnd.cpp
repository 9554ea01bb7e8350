/*
 * Builds a pane of tabbed line lists and runs the commands of the one context menu they share. The
 * constructor fills m_lists in tab order, and that order matters, because messages go to whichever
 * list stands first. Menu clicks and direct callers both end in OnCommand, which works on the tab
 * in front, not on the list that was clicked.
 */
#include "app/OutputWnd.h"

#include "app/Resource.h"
#include "app/RibbonIcons.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

namespace potflow {

COutputWnd::COutputWnd(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OutputWnd"));
    setWindowTitle(QStringLiteral("Output"));
    setWindowIcon(CRibbonIcons::Get("output"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(this);
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setDocumentMode(true);
    column->addWidget(m_tabs);

    m_contextMenu = new QMenu(this);
    // The id is stored in the action's data and also captured by the lambda, so a click runs
    // OnCommand(id) with the same number a direct caller would pass.
    auto addCommand = [this](unsigned id, const QString& text) {
        QAction* action = m_contextMenu->addAction(text);
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    };
    addCommand(ID_EDIT_COPY, QStringLiteral("&Copy"));
    addCommand(ID_EDIT_CLEAR, QStringLiteral("&Clear"));
    m_contextMenu->addSeparator();
    addCommand(ID_VIEW_OUTPUTWND, QStringLiteral("&Hide"));

    // Tabs and m_lists are filled in step, so an index means the same list in both; the first name
    // is the one AddMessage writes to.
    for (const char* name : {"Build", "Debug", "Find"}) {
        auto* list = new QListWidget(m_tabs);
        list->setFrameShape(QFrame::NoFrame);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        // The signal comes only under the CustomContextMenu policy. A scroll area such as
        // QListWidget reports pos in its viewport's coordinates, so the viewport does the mapping
        // to the screen.
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint& pos) { m_contextMenu->popup(list->viewport()->mapToGlobal(pos)); });
        m_tabs->addTab(list, QString::fromUtf8(name));
        m_lists.push_back(list);
    }
    UpdateFonts();
}

void COutputWnd::UpdateFonts()
{
    for (QListWidget* list : m_lists) list->setFont(QApplication::font());
}

bool COutputWnd::event(QEvent* event)
{
    // The program's font changed (a system setting): the lists follow it.
    if (event->type() == QEvent::ApplicationFontChange) UpdateFonts();
    // The base class still gets each event, the font change included; without this call QWidget's
    // own handling would stop.
    return QWidget::event(event);
}

void COutputWnd::AddMessage(const QString& text)
{
    if (m_lists.empty()) return;
    QListWidget* list = m_lists.front();
    list->addItem(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  ") + text);
    list->scrollToBottom();
    m_tabs->setCurrentWidget(list);
}

bool COutputWnd::OnCommand(unsigned id)
{
    switch (id) {
    case ID_EDIT_COPY: {
        auto* list = qobject_cast<QListWidget*>(m_tabs->currentWidget());
        // With no list in front the clipboard is left alone, but the id still counts as handled.
        if (!list) return true;
        // The selected lines in their order in the list, or every line when none is selected.
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected()) lines << list->item(i)->text();
        if (lines.isEmpty())
            for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
        return true;
    }
    case ID_EDIT_CLEAR:
        if (auto* list = qobject_cast<QListWidget*>(m_tabs->currentWidget())) list->clear();
        return true;
    case ID_VIEW_OUTPUTWND: {
        // The pane is hidden with the dock window that holds it.
        QWidget* pane = this;
        // The search goes up from the parent and stops at the nearest dock widget. Without one,
        // pane is still this widget, which then hides alone.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (qobject_cast<QDockWidget*>(w)) {
                pane = w;
                break;
            }
        pane->hide();
        return true;
    }
    default: return false;
    }
}

} // namespace potflow
