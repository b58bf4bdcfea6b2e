// A menu bar held as data.
#pragma once

#include <string>
#include <vector>

namespace zarvik::platform {

struct MenuItem {
    int id = 0;
    std::string text;  // "&" marks the mnemonic
    bool checkable = false;
    char shortcutKey = 0;  // a plain letter key that runs the item; 0 for none
};

struct MenuPopup {
    std::string text;
    bool atRightEnd = false;
    std::vector<MenuItem> items;
};

struct MenuTemplate {
    int resourceId = 0;
    std::vector<MenuPopup> popups;
};

}  // namespace zarvik::platform
