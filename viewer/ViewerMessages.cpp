/*
 * Keeps one replaceable handler for errors and one for choosing a file, and falls back on Qt's own
 * dialogs while the slot is empty. The error box returns to its caller at once, whereas the file
 * dialog waits for an answer. A custom chooser gets the filter in its Windows form; only the Qt
 * dialog needs it converted.
 */
#include "viewer/ViewerMessages.h"

#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QStringList>

namespace potflow {

namespace {

PictureErrorHandler& ErrorHandler()
{
    // Built on first use, so a handler can be installed even during static initialization; the
    // returned reference lets the setter replace this same object.
    static PictureErrorHandler handler;
    return handler;
}

PictureFileChooser& FileChooser()
{
    static PictureFileChooser chooser;
    return chooser;
}

QWidget* MainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* frame = qobject_cast<QMainWindow*>(widget)) return frame;
    }
    return nullptr;
}

} // namespace

void ShowPictureError(const QString& text)
{
    if (ErrorHandler()) {
        ErrorHandler()(text);
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Glimpser"), text,
                                QMessageBox::Ok, MainWindow());
    // open() returns before the user answers, so the box lives on the heap and deletes itself when
    // closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

PictureErrorHandler SetPictureErrorHandler(PictureErrorHandler handler)
{
    PictureErrorHandler previous = std::move(ErrorHandler());
    ErrorHandler() = std::move(handler);
    return previous;
}

QString ChoosePictureFile(QWidget* parent, const QString& title, const QString& filter)
{
    if (FileChooser()) return FileChooser()(parent, title, filter);
    QFileDialog dialog(parent, title);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(QtFileFilter(filter).split(QStringLiteral(";;")));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

PictureFileChooser SetPictureFileChooser(PictureFileChooser chooser)
{
    PictureFileChooser previous = std::move(FileChooser());
    FileChooser() = std::move(chooser);
    return previous;
}

QString QtFileFilter(const QString& windowsFilter)
{
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts go in pairs: "BMP (*.bmp)|*.bmp||" splits into four, the last two empty, so the loop
    // ends at i = 2 with one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& name = parts[i];
        if (name.isEmpty()) break; // the "||" that ends the list
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A Qt filter takes its patterns from the parentheses of its name.
        if (name.contains(QLatin1Char('(') + patterns + QLatin1Char(')')))
            filters << name;
        else
            filters << name + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace potflow
