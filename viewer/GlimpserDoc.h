#pragma once
// The document of one viewer window: which picture to show, and the picture itself. Nothing is
// read or written through documents; the view loads a newly requested picture when it next draws.
#include "viewer/Picture.h"

#include <QObject>
#include <QString>

class QWidget;

namespace potflow {

class CGlimpserDoc : public QObject {
    Q_OBJECT
public:
    CGlimpserDoc();
    ~CGlimpserDoc() override;

    // Document creation: the picture of the command line, or the default picture when there is
    // none. FALSE when the command line names a file that cannot be opened.
    bool OnNewDocument(const QString& commandLine);

    // The Open command: asks for a picture file and has the views show it in this window.
    void OpenPictureFile(QWidget* parent);

    CPicture& Picture() { return m_picture; }
    const QString& Path() const { return m_path; }
    const QString& ShownPath() const { return m_shownPath; }
    void SetPath(const QString& path) { m_path = path; }
    void SetShownPath(const QString& path) { m_shownPath = path; }

    const QString& Title() const { return m_title; }
    void SetTitle(const QString& title);

    // Asks every view of the document to redraw.
    void UpdateAllViews();

    static const QString& OpenDialogTitle();
    static const QString& OpenDialogFilter();

    // Untitled documents are numbered "Glimpser1", "Glimpser2"... over the whole run.
    static QString NextUntitledTitle();
    static void ResetUntitledNumbers(); // for tests

signals:
    void TitleChanged(const QString& title);
    void ViewsUpdateRequested();

private:
    CPicture m_picture;
    QString m_path;
    QString m_shownPath;
    QString m_title;
};

} // namespace potflow
