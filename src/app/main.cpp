#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Anzeigesteuerung V2.5.2"));
    window.show();
    return app.exec();
}
