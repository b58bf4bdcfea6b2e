// The start-up peer: a bare Qt window of the game's size with one push button, shown.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include "platform/qt/bench/first_frame_probe.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    zarvik::platform::bench::installFirstFrameProbe();
    QWidget window;
    window.setWindowTitle("Zarvik");
    window.setFixedSize(640, 480);
    QPushButton button("Deal cards", &window);
    button.setGeometry(20, 245, 100, 40);
    window.show();
    return QApplication::exec();
}
