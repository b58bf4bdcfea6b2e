// Benchmark-only: the start-up peer, a bare Qt window of the game's size with one push button.
#include "platform/qt/bench/bare_window.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include "platform/qt/bench/first_frame_probe.h"

namespace zarvik::platform::bench {

int runBareWindow(int& argc, char** argv) {
    QApplication application(argc, argv);
    installFirstFrameProbe();
    QWidget window;
    window.setWindowTitle("Zarvik");
    window.setFixedSize(640, 480);
    QPushButton button("Deal cards", &window);
    button.setGeometry(20, 245, 100, 40);
    window.show();
    return QApplication::exec();
}

}  // namespace zarvik::platform::bench
