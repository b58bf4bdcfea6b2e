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

// The game states a key acts in, as bits of 1 << GameState.
using StateSet = std::uint32_t;
inline constexpr StateSet inState(GameState s) { return 1u << s; }
inline constexpr StateSet everyState = inState(Idle) | inState(Drawing) | inState(DoublePick) | inState(DoubleOffer);

struct KeyBinding {
    platform::Key key;
    KeyPresentation presentation;  // the key acts only where its button is shown
    bool isCard;                   // a click on the card of `slot`, else a press of `button`
    ButtonId button;
    std::uint32_t slot;
    StateSet states;  // where the binding holds; the first binding that holds wins
};

namespace keys {

constexpr KeyBinding card(char digit, std::uint32_t slot) {
    return {platform::characterKey(digit), KeyPresentation::Both, true, DealButton, slot, everyState};
}
constexpr KeyBinding button(platform::Key key, KeyPresentation where, ButtonId id, StateSet states = everyState) {
    return {key, where, false, id, 0, states};
}
constexpr KeyBinding button(char letter, KeyPresentation where, ButtonId id, StateSet states = everyState) {
    return button(platform::characterKey(letter), where, id, states);
}

}  // namespace keys

inline constexpr auto keyBindings = std::to_array<KeyBinding>({
    keys::card('1', 0),
    keys::card('2', 1),
    keys::card('3', 2),
    keys::card('4', 3),
    keys::card('5', 4),
    // A player who keeps pressing Return to deal never gambles a win by it: at the
    // double-up offer Return and Space take the win, and only Y doubles.
    keys::button(platform::Key::Return, KeyPresentation::Standard, BetButton, inState(DoubleOffer)),
    keys::button(platform::Key::Space, KeyPresentation::Standard, BetButton, inState(DoubleOffer)),
    keys::button('Y', KeyPresentation::Standard, DealButton, inState(DoubleOffer)),
    keys::button('N', KeyPresentation::Standard, BetButton, inState(DoubleOffer)),
    keys::button(platform::Key::Return, KeyPresentation::Standard, DealButton),
    keys::button(platform::Key::Space, KeyPresentation::Standard, DealButton),
    keys::button(platform::Key::Backspace, KeyPresentation::Standard, BetButton),
    keys::button(platform::Key::Return, KeyPresentation::Casino, DealDrawButton),
    keys::button(platform::Key::Space, KeyPresentation::Casino, DealDrawButton),
    keys::button('I', KeyPresentation::Casino, InsertButton),
    keys::button('B', KeyPresentation::Casino, BetOneButton),
    keys::button('M', KeyPresentation::Casino, PlayMaxButton),
    keys::button('C', KeyPresentation::Casino, CashOutButton),
    keys::button('Y', KeyPresentation::Casino, DiscardButton1, inState(DoubleOffer)),
    keys::button('N', KeyPresentation::Casino, DiscardButton5, inState(DoubleOffer)),
});

// What a key stands for now: the binding that holds in this presentation and state; none
// when the key has no button here.
std::optional<KeyBinding> bindingForKey(platform::Key key);

}  // namespace zarvik
