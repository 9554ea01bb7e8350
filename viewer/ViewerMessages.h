#pragma once
// The two places where the viewer asks the user something or tells him of a failure: the
// "Glimpser" error message box and the picture file chooser. Both go through a replaceable
// handler so that the viewer can be driven without a person at the screen.
#include <QString>

#include <functional>

class QWidget;

namespace potflow {

using PictureErrorHandler = std::function<void(const QString& text)>;
using PictureFileChooser =
    std::function<QString(QWidget* parent, const QString& title, const QString& filter)>;

// Shows text in a message box captioned "Glimpser" with an error icon, owned by the main
// window. The box does not block: a picture may fail while a view is being painted.
void ShowPictureError(const QString& text);

// Installs a handler for ShowPictureError; an empty one restores the message box. Returns the
// handler that was installed before.
PictureErrorHandler SetPictureErrorHandler(PictureErrorHandler handler);

// Asks for one existing file; the empty text when the user cancels. filter is in the Windows form
// "Name|pattern|...||".
QString ChoosePictureFile(QWidget* parent, const QString& title, const QString& filter);

// Installs a chooser for ChoosePictureFile; an empty one restores the file dialog.
PictureFileChooser SetPictureFileChooser(PictureFileChooser chooser);

// "BMP (*.bmp)|*.bmp|...||" as the ";;"-separated filter list of a Qt file dialog.
QString QtFileFilter(const QString& windowsFilter);

} // namespace potflow
