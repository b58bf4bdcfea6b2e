// The table's push buttons and their handles.
#include "presentation/buttons.h"

#include "platform/platform.h"

namespace zarvik {

std::array<platform::ButtonHandle, buttonCount> buttonHandles{};

void setCaption(ButtonId button, std::string_view caption) {
    platform::current().window->setButtonCaption(buttonHandles[button], caption);
}

}  // namespace zarvik
