// Glimpser: shows the picture a note names.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Glimpser");
    window.resize(900, 600);
    window.show();
    return QApplication::exec();
}
