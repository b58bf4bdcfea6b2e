// The table's push buttons: their fixed places and first captions, and their handles.
// Play control changes captions, so they sit below it.
#pragma once

#include <array>
#include <string_view>

#include "platform/types.h"

namespace zarvik {

enum ButtonId : int {
    DealButton,
    BetButton,
    DiscardButton1,
    DiscardButton2,
    DiscardButton3,
    DiscardButton4,
    DiscardButton5,
    CashOutButton,
    BetOneButton,
    InsertButton,
    PlayMaxButton,
    DealDrawButton,
};

inline constexpr int buttonCount = 12;

struct ButtonInfo {
    std::string_view caption;  // at creation
    platform::Rect where;      // client coordinates
    bool casino;               // which presentation shows it
};

// In creation order.
inline constexpr std::array<ButtonInfo, buttonCount> buttonTable = {{
    {"Deal cards", {20, 245, 120, 285}, false},
    {"Change bet", {520, 245, 620, 285}, false},
    {"DISCARD", {14, 350, 114, 390}, true},
    {"DISCARD", {142, 350, 242, 390}, true},
    {"DISCARD", {270, 350, 370, 390}, true},
    {"DISCARD", {398, 350, 498, 390}, true},
    {"DISCARD", {526, 350, 626, 390}, true},
    {"CASH OUT", {14, 395, 114, 435}, true},
    {"BET ONE", {142, 395, 242, 435}, true},
    {"Insert", {270, 415, 370, 435}, true},
    {"PLAY MAX", {398, 395, 498, 435}, true},
    {"DEAL/DRAW", {526, 395, 626, 435}, true},
}};

extern std::array<platform::ButtonHandle, buttonCount> buttonHandles;

void setCaption(ButtonId button, std::string_view caption);

}  // namespace zarvik
