// Modal dialogs built from templates: dialog units, fonts, controls and their commands.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>

#include "platform/dialog.h"
#include "platform/resources.h"

namespace zarvik::platform {

// What a dialog hangs on: its owner window, the screen point its position counts from,
// where its icons come from, and what runs after each of the handler's steps.
struct DialogOwner {
    QWidget* owner = nullptr;
    QPoint ownerClientOrigin;
    Resources* resources = nullptr;
    std::function<void()> afterEachCommand;
};

// Runs the dialog modally; returns the result given to endDialog.
int runTemplateDialog(const DialogTemplate& dialog, DialogHandler& handler, const DialogOwner& owner);

// A dialog unit is a quarter of the font's average character width across, an eighth of
// its character height down.
struct DialogBaseUnits {
    int averageWidth = 0;
    int height = 0;
};

// The template's face and point size, with faces this system lacks replaced by their
// metric twins; points become pixels at 96 dots per inch.
QFont dialogFont(const std::string& face, int pointSize);
DialogBaseUnits dialogBaseUnits(const QFont& font);
QRect dialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int width, int height);

}  // namespace zarvik::platform
