// What a screen reader is given: the table's drawn parts as named objects, and short
// announcements spoken as play goes on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop_extras.h"
#include "platform/types.h"

namespace zarvik::platform {

enum class AccessibleRole {
    CardSlot,  // a card of the row: checkable, checked while it is held
    PayTable,  // the pay table; its rows follow it
    PayRow,    // a hand with its pay and total; marked when it is the hand just won
    Figure,    // a panel's figure: wealth, credits, bet, machine, meter, counters
    Banner,    // the double-up banner
};

struct AccessibleItem {
    AccessibleRole role = AccessibleRole::Figure;
    std::string name;
    Rect where;            // client pixels of the table
    bool checkable = false;
    bool checked = false;  // a card slot that is held
    bool marked = false;   // the winning pay row
    friend bool operator==(const AccessibleItem&, const AccessibleItem&) = default;
};

class Accessibility {
public:
    virtual ~Accessibility() = default;
    // The table's parts in reading order; replaces what was exposed before. Called after
    // every event the table handled; an unchanged list may be told again.
    virtual void exposeTable(const std::vector<AccessibleItem>& items) = 0;
    // Says `text` through the window's announcer, one event for each text.
    virtual void announce(std::string_view text) = 0;
    // What a view drawn by the game reads as: its lines in order, in words. A view not on
    // screen is ignored.
    virtual void setViewText(const View& view, std::string_view text) = 0;
    // Whether a press of the push button would act now; the buttons stay enabled, so the
    // reader is told this instead.
    virtual void setButtonActsNow(ButtonHandle button, bool actsNow) = 0;
};

}  // namespace zarvik::platform
