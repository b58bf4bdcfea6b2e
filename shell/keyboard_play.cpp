// Play from the keyboard: a key stands for the press or card click its binding names.
#include "shell/keyboard_play.h"

#include "engine/program_state.h"

namespace zarvik {

namespace {

bool shownNow(KeyPresentation presentation) {
    if (presentation == KeyPresentation::Both) return true;
    return (presentation == KeyPresentation::Casino) == isOn(state.table.casinoMode);
}

}  // namespace

std::optional<KeyBinding> bindingForKey(platform::Key key) {
    const std::uint32_t gameState = state.table.gameState;
    const StateSet now = gameState < 32 ? 1u << gameState : 0;
    for (const KeyBinding& binding : keyBindings) {
        if (binding.key == key && shownNow(binding.presentation) && (binding.states & now) != 0) return binding;
    }
    return std::nullopt;
}

}  // namespace zarvik
