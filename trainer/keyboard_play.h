// Play from the keyboard: the one table from each key to the button or card it presses.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/table_state.h"
#include "platform/window.h"
#include "presentation/buttons.h"

namespace zarvik {

enum class KeyPresentation { Standard, Casino, Both };

struct KeyBinding {
    platform::Key key;
    KeyPresentation presentation;  // the key acts only where its button is shown
    bool isCard;                   // a click on the card of `slot`, else a press of `button`
    ButtonId button;
    std::uint32_t slot;
    // The button carries the key's meaning only in this state (YES and NO exist only at
    // the double-up offer); none: in every state.
    std::optional<GameState> onlyIn;
};

namespace keys {

constexpr KeyBinding card(char digit, std::uint32_t slot) {
    return {platform::characterKey(digit), KeyPresentation::Both, true, DealButton, slot, std::nullopt};
}
constexpr KeyBinding button(platform::Key key, KeyPresentation where, ButtonId id,
                            std::optional<GameState> onlyIn = std::nullopt) {
    return {key, where, false, id, 0, onlyIn};
}
constexpr KeyBinding button(char letter, KeyPresentation where, ButtonId id,
                            std::optional<GameState> onlyIn = std::nullopt) {
    return button(platform::characterKey(letter), where, id, onlyIn);
}

}  // namespace keys

inline constexpr auto keyBindings = std::to_array<KeyBinding>({
    keys::card('1', 0),
    keys::card('2', 1),
    keys::card('3', 2),
    keys::card('4', 3),
    keys::card('5', 4),
    keys::button(platform::Key::Return, KeyPresentation::Standard, DealButton),
    keys::button(platform::Key::Space, KeyPresentation::Standard, DealButton),
    keys::button(platform::Key::Backspace, KeyPresentation::Standard, BetButton),
    keys::button(platform::Key::Return, KeyPresentation::Casino, DealDrawButton),
    keys::button(platform::Key::Space, KeyPresentation::Casino, DealDrawButton),
    keys::button('I', KeyPresentation::Casino, InsertButton),
    keys::button('B', KeyPresentation::Casino, BetOneButton),
    keys::button('M', KeyPresentation::Casino, PlayMaxButton),
    keys::button('C', KeyPresentation::Casino, CashOutButton),
    keys::button('Y', KeyPresentation::Casino, DiscardButton1, DoubleOffer),
    keys::button('N', KeyPresentation::Casino, DiscardButton5, DoubleOffer),
});

// What a key stands for now: the press of a shown button, or a left press in the middle
// of a card, to be routed like the real one. None when the key has no button here.
std::optional<platform::Event> eventForKey(platform::Key key);

}  // namespace zarvik
