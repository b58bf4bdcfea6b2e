// The platform the game runs on: the real one, or the recording one of tests and tools.
#pragma once

#include "platform/accessibility.h"
#include "platform/audio.h"
#include "platform/background_work.h"
#include "platform/boxes_and_files.h"
#include "platform/clock.h"
#include "platform/desktop_extras.h"
#include "platform/graphics.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace zarvik::platform {

struct Platform {
    Graphics* graphics = nullptr;
    Window* window = nullptr;
    Audio* audio = nullptr;
    Resources* resources = nullptr;
    Clock* clock = nullptr;
    // The additions' side of the desktop; each null where the additions are not offered.
    DesktopExtras* extras = nullptr;
    BoxesAndFiles* boxes = nullptr;
    BackgroundWork* background = nullptr;
    // Where screen readers are served; null where none can be.
    Accessibility* accessibility = nullptr;
};

// The platform in use; set once by main, or by each test.
Platform& current();
void install(const Platform& platform);

}  // namespace zarvik::platform
