// Play from the keyboard: a key becomes the press or click it names, routed as the real one.
#include "trainer/keyboard_play.h"

#include "engine/program_state.h"
#include "presentation/card_row.h"

namespace zarvik {

namespace {

bool shownNow(KeyPresentation presentation) {
    if (presentation == KeyPresentation::Both) return true;
    return (presentation == KeyPresentation::Casino) == isOn(state.table.casinoMode);
}

// The middle of the card as it lies on the table now: inside its edges in either row.
platform::Event clickOnCard(std::uint32_t slot) {
    const platform::Rect card = cardRect(slot, state.table.cardRowY);
    return platform::Event::leftButtonDown(static_cast<std::uint16_t>((card.left + card.right) / 2),
                                           static_cast<std::uint16_t>((card.top + card.bottom) / 2));
}

}  // namespace

std::optional<platform::Event> eventForKey(platform::Key key) {
    for (const KeyBinding& binding : keyBindings) {
        if (binding.key != key || !shownNow(binding.presentation)) continue;
        if (binding.onlyIn && state.table.gameState != *binding.onlyIn) return std::nullopt;
        if (binding.isCard) return clickOnCard(binding.slot);
        return platform::Event::buttonCommand(buttonHandles[binding.button]);
    }
    return std::nullopt;
}

}  // namespace zarvik
