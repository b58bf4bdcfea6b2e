// The Get more cash dialog, a pick-a-number game for a nearly broke player, and the
// about box.
#include "engine/cash_prizes.h"
#include "engine/money.h"
#include "engine/program_state.h"
#include "engine/random.h"
#include "platform/platform.h"
#include "presentation/panel.h"
#include "presentation/sounds.h"
#include "presentation/text_format.h"
#include "shell/dialogs/dialogs.h"
#include "shell/resources/dialog_templates.h"

namespace zarvik {

namespace {

// Runs two modal dialogs, each with a handler that lives on the stack for the length of the call.
// In the cash game a number button leads through onCommand to pickCash, which draws the prize,
// turns the other buttons over and returns the cents, and these are then added to the wealth.
// Prize and decoys are drawn with the one seed in the table state. state.table.cashPicked closes
// the round to further picks until Done clears it.
std::uint32_t drawPrize() { return cashPrizes[nextRandom(state.table.rngSeed, cashPrizes.size())]; }

class GetMoreCashHandler final : public platform::DialogHandler {
    void onInit(platform::DialogControls&) override {}
    void onCommand(platform::DialogControls& dialog, int id) override {
        if (id >= FirstNumberButton && id < FirstNumberButton + NumberButtonCount) {
            if (state.table.cashPicked != 0) return;  // one pick per opening
            state.table.cashPicked = pickCash(dialog, id);
            state.table.wealth = saturatingAdd(state.table.wealth, state.table.cashPicked);
            redrawPanel();
        } else if (id == platform::cancelIdentifier) {
            // The table state outlives this handler, so without this reset the next opening would
            // still see a pick and ignore the number buttons.
            state.table.cashPicked = 0;
            dialog.endDialog(platform::cancelIdentifier);
        }
    }
};

class AboutHandler final : public platform::DialogHandler {
    void onInit(platform::DialogControls&) override {}
    void onCommand(platform::DialogControls& dialog, int id) override {
        if (id == platform::okIdentifier) dialog.endDialog(id);
    }
};

}  // namespace

std::uint32_t pickCash(platform::DialogControls& dialog, int pressedId) {
    const bool sound = isOn(state.table.soundOn);
    const std::uint32_t prize = drawPrize();
    // Prizes are in cents and captions show whole dollars: 2550 would read $25, the remainder
    // being dropped.
    dialog.setCaption(pressedId, formatText("$%lu", static_cast<unsigned long>(prize / 100)));
    if (sound) playSound(WinSound, PlayMode::Synchronous);
    for (int id = FirstNumberButton; id < FirstNumberButton + NumberButtonCount; ++id) {
        if (id == pressedId) continue;
        // Decoys are drawn from the whole prize table again, so one may equal or beat the prize.
        const std::uint32_t decoy = drawPrize();
        dialog.setCaption(id, formatText("$%u", decoy / 100));
        if (sound) playSound(DealtWinSound, PlayMode::Synchronous);
    }
    return prize;
}

void runGetMoreCashDialog() {
    GetMoreCashHandler handler;
    platform::current().window->runDialog(getMoreCashDialog(), handler);
}

void runAboutDialog() {
    AboutHandler handler;
    platform::current().window->runDialog(aboutDialog(), handler);
}

}  // namespace zarvik
