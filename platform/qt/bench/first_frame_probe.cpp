// Benchmark-only first-frame detection: an application-wide paint watch, then a screen
// read-back that proves the window system holds the picture.
#include "platform/qt/bench/first_frame_probe.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace zarvik::platform::bench {

namespace {

long statusKilobytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
    return -1;
}

void copyFile(const char* from, const char* to) {
    std::ifstream source(from);
    std::ofstream target(to);
    target << source.rdbuf();
}

// A read-back of one colour everywhere means the window system has not got the picture yet.
bool showsAPicture(const QImage& image) {
    if (image.isNull()) return false;
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const QRgb first = pixels.pixel(0, 0);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if (row[x] != first) return true;
    }
    return false;
}

class FirstFrameProbe final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            painted_.insert(static_cast<QWidget*>(watched));
            // The backing store is flushed at the end of the paint pass that sent this
            // event; the check runs once control is back in the event loop.
            if (!checkPending_) {
                checkPending_ = true;
                QTimer::singleShot(0, this, [this] { check(); });
            }
        }
        return false;
    }

private:
    bool wholeWindowPainted(QWidget& top) const {
        if (!painted_.contains(&top) && !top.visibleRegion().isEmpty()) return false;
        for (QWidget* child : top.findChildren<QWidget*>()) {
            if (child->isWindow() || !child->isVisible() || child->visibleRegion().isEmpty()) continue;
            if (!painted_.contains(child)) return false;
        }
        return true;
    }

    void check() {
        checkPending_ = false;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->windowHandle() == nullptr || !wholeWindowPainted(*top)) continue;
            QScreen* screen = top->screen();
            // Reading the window back is a round trip: the server has handled every
            // drawing request sent before it.
            const QImage onScreen = screen->grabWindow(top->winId()).toImage();
            if (!showsAPicture(onScreen)) {
                QTimer::singleShot(1, this, [this] { check(); });
                return;
            }
            // For checking by eye what counted as the first frame.
            const QByteArray savePath = qgetenv("ZARVIK_FIRST_FRAME_PNG");
            if (!savePath.isEmpty()) onScreen.save(QString::fromLocal8Bit(savePath));
            // For finding where the memory of the first frame goes, mapping by mapping.
            const QByteArray mapsPath = qgetenv("ZARVIK_FIRST_FRAME_SMAPS");
            if (!mapsPath.isEmpty()) copyFile("/proc/self/smaps", mapsPath.constData());
            report();
        }
    }

    static void report() {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("first_frame_ns=%lld vm_hwm_kb=%ld vm_rss_kb=%ld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                    statusKilobytes("VmHWM"), statusKilobytes("VmRSS"));
        std::fflush(stdout);
        // Nothing after the first frame is being measured; shut-down would only add noise.
        _exit(0);
    }

    QSet<QWidget*> painted_;
    bool checkPending_ = false;
};

}  // namespace

void installFirstFrameProbe() {
    static FirstFrameProbe* probe = new FirstFrameProbe;
    qApp->installEventFilter(probe);
}

}  // namespace zarvik::platform::bench
