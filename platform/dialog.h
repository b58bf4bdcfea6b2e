// Modal dialogs built from templates held as data, and the handler that drives one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarvik::platform {

enum class ControlKind { PushButton, CheckBox, RadioButton, GroupBox, Icon, Text };

struct ControlTemplate {
    ControlKind kind = ControlKind::PushButton;
    int id = -1;  // -1: the control sends no command
    std::string caption;
    int x = 0, y = 0, width = 0, height = 0;  // dialog units
    bool isDefault = false;                   // the default push button (Enter presses it)
    bool group = false;                       // first control of a radio-button group
    bool tabStop = false;
    int iconResource = 0;  // for ControlKind::Icon
};

struct DialogTemplate {
    int resourceId = 0;
    std::string caption;
    int x = 0, y = 0, width = 0, height = 0;  // dialog units, relative to the owner's client area
    std::string fontFace;                     // e.g. "Times New Roman"
    int fontPointSize = 0;
    std::vector<ControlTemplate> controls;
    // In the desktop's interface font, as the windows beside the table are, instead of the
    // face and size above; its dialog units follow that font.
    bool desktopFont = false;
};

// The identifiers the cancel key and the Enter key stand for.
inline constexpr int okIdentifier = 1;
inline constexpr int cancelIdentifier = 2;

// What a dialog handler may do to its open dialog.
class DialogControls {
public:
    virtual ~DialogControls() = default;
    virtual void setChecked(int controlId, bool checked) = 0;
    virtual void setCaption(int controlId, std::string_view caption) = 0;
    virtual void endDialog(int result) = 0;
};

class DialogHandler {
public:
    virtual ~DialogHandler() = default;
    virtual void onInit(DialogControls& dialog) = 0;
    // A button, check box or radio button was pressed; automatic check boxes and radio
    // buttons have already changed their own check marks. The cancel key arrives as
    // cancelIdentifier, even when the dialog has no such button.
    virtual void onCommand(DialogControls& dialog, int controlId) = 0;
};

}  // namespace zarvik::platform
