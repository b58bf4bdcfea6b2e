// Signals reach the event loop through a pipe, since a signal handler may do no more than
// write to one; the logout arrives as Qt's commit-data request.
#include "platform/qt/qt_session_end.h"

#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace zarvik::platform {

namespace {

constexpr std::array<int, 3> endingSignals = {SIGTERM, SIGHUP, SIGINT};

int signalPipeWrite = -1;

extern "C" void noteEndingSignal(int signalNumber) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (::write(signalPipeWrite, &byte, 1) != 1) {
        // The pipe is full of earlier signals: one of them is enough.
    }
    errno = saved;
}

}  // namespace

struct SessionEndWatch::Impl {
    std::function<bool()> endSession;
    int pipe[2] = {-1, -1};
    std::array<struct sigaction, endingSignals.size()> previous{};
    std::unique_ptr<QSocketNotifier> notifier;
    QMetaObject::Connection logout;

    void takeSignals() {
        unsigned char byte = 0;
        while (::read(pipe[0], &byte, 1) == 1) {
            if (endSession()) continue;
            // Nothing to save: the signal does what it would have done.
            ::signal(byte, SIG_DFL);
            ::raise(byte);
        }
    }
};

SessionEndWatch::SessionEndWatch(std::function<bool()> endSession) : impl_(std::make_unique<Impl>()) {
    impl_->endSession = std::move(endSession);
    if (::pipe2(impl_->pipe, O_NONBLOCK | O_CLOEXEC) == 0) {
        signalPipeWrite = impl_->pipe[1];
        impl_->notifier = std::make_unique<QSocketNotifier>(impl_->pipe[0], QSocketNotifier::Read);
        QObject::connect(impl_->notifier.get(), &QSocketNotifier::activated, [impl = impl_.get()] { impl->takeSignals(); });
        struct sigaction action {};
        action.sa_handler = noteEndingSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < endingSignals.size(); ++i) ::sigaction(endingSignals[i], &action, &impl_->previous[i]);
    }
    // The session manager asks for the data before a logout; no box may be shown then.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        impl_->logout = QObject::connect(application, &QGuiApplication::commitDataRequest,
                                         [impl = impl_.get()](QSessionManager&) { impl->endSession(); });
    }
}

SessionEndWatch::~SessionEndWatch() {
    QObject::disconnect(impl_->logout);
    if (impl_->pipe[0] < 0) return;
    for (std::size_t i = 0; i < endingSignals.size(); ++i) ::sigaction(endingSignals[i], &impl_->previous[i], nullptr);
    impl_->notifier.reset();
    signalPipeWrite = -1;
    ::close(impl_->pipe[0]);
    ::close(impl_->pipe[1]);
}

}  // namespace zarvik::platform
