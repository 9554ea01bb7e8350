// Potflow: the poker hand diagram editor.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Vantorel");
    QApplication::setApplicationName("Potflow");
    QMainWindow window;
    window.setWindowTitle("Potflow");
    window.resize(1200, 800);
    window.show();
    return QApplication::exec();
}
