// The real platform, built for main without exposing Qt or SDL: the application, the
// drawing, the window, the sounds, the built-in resources and the clock.
#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cstdio>

#include "platform/qt/qt_accessibility.h"
#include "platform/qt/qt_audio.h"
#include "platform/qt/qt_extras.h"
#include "platform/qt/qt_fixed_pitch_face.h"
#include "platform/qt/qt_graphics.h"
#include "platform/qt/qt_graphics_back_buffer.h"
#include "platform/qt/qt_resources.h"
#include "platform/qt/qt_session_end.h"
#include "platform/qt/qt_window.h"

namespace zarvik::platform {

namespace {

// Until the window is made, the buffer has the whole window's size.
constexpr QSize initialClientSize(640, 480);

class SystemClock final : public Clock {
public:
    std::uint32_t tickCount() override { return systemTickCount(); }
};

}  // namespace

struct QtPlatformHost::Impl {
    Impl(int& argc, char** argv) : application(argc, argv) {
        // The game ends through its own quit request, not when its last window closes.
        QApplication::setQuitOnLastWindowClosed(false);
        // Neither sound nor the check of the views' fixed-pitch face is needed for the first
        // frame: SDL2 and the device load once it is shown, and a face that would break the
        // columns is said then.
        window.whenFirstFrameShown([this] {
            audio.openInBackground();
            const FixedPitchChoice& face = fixedPitchFace();
            if (!face.problem.empty()) std::fprintf(stderr, "zarvik: fixed-pitch text: %s\n", face.problem.c_str());
        });
    }

    QApplication application;
    QtGraphics graphics{initialClientSize};
    GraphicsBackBuffer backBuffer{graphics};
    QtResources resources;
    QtWindow window{backBuffer, resources};
    QtDesktopExtras extras{window, graphics};
    QtBoxesAndFiles boxes{window};
    QtBackgroundWork background{window};
    QtAccessibility accessibility{window};
    SdlAudio audio{[this] { window.presentAll(); }};
    SystemClock clock;
    SessionEndWatch sessionEnd{[this] { return window.requestSessionEnd(); }};
    std::unique_ptr<QSocketNotifier> forwardRequests;
};

QtPlatformHost::QtPlatformHost(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {}

QtPlatformHost::~QtPlatformHost() = default;

Platform QtPlatformHost::platform() {
    return {.graphics = &impl_->graphics,
            .window = &impl_->window,
            .audio = &impl_->audio,
            .resources = &impl_->resources,
            .clock = &impl_->clock,
            .extras = &impl_->extras,
            .boxes = &impl_->boxes,
            .background = &impl_->background,
            .accessibility = &impl_->accessibility};
}

void QtPlatformHost::bringForwardWhenAsked(GameFolderClaim* claim) {
    impl_->forwardRequests.reset();
    if (claim == nullptr || claim->forwardRequests() < 0) return;
    impl_->forwardRequests = std::make_unique<QSocketNotifier>(claim->forwardRequests(), QSocketNotifier::Read);
    QObject::connect(impl_->forwardRequests.get(), &QSocketNotifier::activated, [this, claim] {
        if (claim->takeForwardRequests()) impl_->window.bringToFront();
    });
}

}  // namespace zarvik::platform
