#pragma once
// CFileView: the "File View" pane. A tree with the drawings (".pfl" files) and hand histories
// (".txt", ".phh", ".phhs", drawn when opened) of one folder under the folder's name in bold; by
// default the folder the program runs from, or the one picked last time (remembered in the data
// folder). The toolbar button (command 135) picks another folder; a cancelled choice shows the
// program's folder again (and forgets the picked one). Double-clicking a
// drawing (or Enter on it) asks the frame to open it.

#include <QString>
#include <QWidget>

class QAction;
class QToolBar;
class QTreeWidgetItem;

namespace potflow {

class CViewTree;

class CFileView : public QWidget {
    Q_OBJECT
public:
    explicit CFileView(QWidget* parent = nullptr);

    // Shows the drawings of a folder, sorted by name; a folder that cannot be read gives the root
    // alone.
    void FillFileView(const QString& folder);
    // Command 135: the folder picker, then FillFileView with its choice or the program's folder.
    void OnProperties();

    QString GetFolder() const { return m_folder; }
    CViewTree* GetTree() const { return m_tree; }
    QToolBar* GetToolBar() const { return m_toolBar; }
    QAction* GetPropertiesAction() const { return m_properties; }
    // The full path of a drawing's item; empty for the root.
    QString PathOf(const QTreeWidgetItem* item) const;

    // The folder of the running program.
    static QString ProgramFolder();
    // The folder last picked, which the pane shows again at the next start; empty when none is.
    static QString RememberedFolder();
    // The root item's text: the folder's last part ("D:" for "D:\", "/" for the file-system root).
    static QString RootText(const QString& folder);

signals:
    // A listed drawing to open, by its full path.
    void openDocumentRequested(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    CViewTree* m_tree = nullptr;
    QToolBar* m_toolBar = nullptr;
    QAction* m_properties = nullptr;
    QString m_folder;
};

} // namespace potflow
