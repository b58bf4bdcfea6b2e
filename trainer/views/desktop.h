// The desktop the trainer draws on and asks, reached in one place: the side panel and tool
// windows, the modal boxes and files, and background work.
#pragma once

#include "platform/platform.h"

namespace zarvik::trainer {

// Whether the platform offers the additions at all; without them the trainer stays off.
inline bool desktopOffered() {
    const platform::Platform& p = platform::current();
    return p.extras != nullptr && p.boxes != nullptr && p.background != nullptr;
}
inline platform::DesktopExtras& extras() { return *platform::current().extras; }
inline platform::BoxesAndFiles& boxes() { return *platform::current().boxes; }
inline platform::BackgroundWork& backgroundWork() { return *platform::current().background; }

// A tool window's canvas, made taller where `height` needs more than it has; it never shrinks.
inline platform::View canvasAtLeast(platform::ToolWindowHandle window, int partId, int height) {
    const platform::View view = extras().canvas(window, partId);
    return view.height >= height ? view : extras().setCanvasSize(window, partId, view.width, height);
}

}  // namespace zarvik::trainer
