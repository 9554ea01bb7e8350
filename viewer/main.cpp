// Glimpser: shows one picture file, or its blank default picture, in tabbed windows.
#include "viewer/GlimpserApp.h"
#include "viewer/MetafileDecoder.h"

#include <QApplication>


int main(int argc, char** argv)
{
    // The viewer started as its own metafile converter: no window, no display, nothing else.
    if (argc == 2 && potflow::CMetafileDecoder::ChildOption() == QLatin1StringView(argv[1]))
        return potflow::CMetafileDecoder::RunChild();

    QApplication application(argc, argv);
    potflow::CGlimpserApp glimpser;
    if (!glimpser.InitInstance(QApplication::arguments())) {
        // The file of the command line cannot be opened: the user reads why, then the viewer ends.
        potflow::CGlimpserApp::QuitWhenMessagesClosed();
        QApplication::exec();
        return 1;
    }
    return QApplication::exec();
}
