#include "app/OutputWnd.h"

#include "app/Resource.h"
#include "app/RibbonIcons.h"
#include "platform/Shell.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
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
    auto addCommand = [this](unsigned id, const QString& text) {
        QAction* action = m_contextMenu->addAction(text);
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    };
    addCommand(ID_EDIT_COPY, QStringLiteral("&Copy"));
    addCommand(ID_EDIT_CLEAR, QStringLiteral("&Clear"));
    m_contextMenu->addSeparator();
    addCommand(ID_VIEW_OUTPUTWND, QStringLiteral("&Hide"));

    for (const char* name : {"Build", "Debug", "Find"}) {
        auto* list = new QListWidget(m_tabs);
        list->setFrameShape(QFrame::NoFrame);
        list->addItem(QStringLiteral("%1 output is being displayed here.").arg(QString::fromUtf8(name)));
        list->addItem(QStringLiteral("The output is being displayed in rows of a list view"));
        list->addItem(QStringLiteral("but you can change the way it is displayed as you wish..."));
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint& pos) { m_contextMenu->popup(list->viewport()->mapToGlobal(pos)); });
        m_tabs->addTab(list, QString::fromUtf8(name));
        m_lists.push_back(list);
    }
    UpdateFonts();
}

void COutputWnd::AddMessage(const QString& text)
{
    QListWidget* list = m_lists.front();
    list->addItem(text);
    list->scrollToBottom();
    m_tabs->setCurrentWidget(list);
}

void COutputWnd::UpdateFonts()
{
    for (QListWidget* list : m_lists) list->setFont(QApplication::font());
}

bool COutputWnd::event(QEvent* event)
{
    // The program's font changed (a system setting): the lists follow it.
    if (event->type() == QEvent::ApplicationFontChange) UpdateFonts();
    return QWidget::event(event);
}

bool COutputWnd::OnCommand(unsigned id)
{
    switch (id) {
    case ID_EDIT_COPY:
        Shell().MessageBox("Copy output", "Potflow", MessageIcon::Information, MessageButtons::Ok);
        return true;
    case ID_EDIT_CLEAR:
        Shell().MessageBox("Clear output", "Potflow", MessageIcon::Information, MessageButtons::Ok);
        return true;
    case ID_VIEW_OUTPUTWND: {
        // The pane is hidden with the dock window that holds it.
        QWidget* pane = this;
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
