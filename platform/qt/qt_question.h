// The question: a modal box with styled text, a confirm and a cancel button, standing clear
// of what it must not cover.
#pragma once

#include <QPoint>

#include "platform/boxes_and_files.h"

class QWidget;

namespace zarvik::platform {

// Blocks until answered. `owner` is the main window when it is shown; `clientOrigin` is where
// its client area's top-left corner stands on the screen, which `keepClear` counts from.
Answer runQuestion(const Question& question, QWidget* owner, QPoint clientOrigin);

}  // namespace zarvik::platform
