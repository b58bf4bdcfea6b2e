// The Options dialog's template and the handler that keeps the choices until OK.
#include "trainer/at_table/options_dialog.h"

#include <string>
#include <vector>

#include "platform/platform.h"
#include "trainer/at_table/advice_panel.h"
#include "trainer/views/desktop.h"

namespace zarvik::trainer {

namespace {

using platform::ControlKind;
using platform::ControlTemplate;

// Builds the Options dialog from the lists of warning and text size choices, runs it and returns
// what was chosen. A radio button's identifier is the first one of its row plus the index of its
// choice, and the handler subtracts again to get the index back. The handler changes its own copy
// of the settings, which runOptionsDialog() returns only on OK, so Cancel leaves the caller's
// settings as they were.
ControlTemplate radio(int id, std::string_view caption, int x, int y, int width, bool group) {
    return {ControlKind::RadioButton, id, std::string(caption), x, y, width, 10, false, group, group, 0};
}

class OptionsHandler final : public platform::DialogHandler {
public:
    explicit OptionsHandler(const TrainerSettings& current) : chosen(current) {}

    void onInit(platform::DialogControls& dialog) override {
        // The last choice must be the largest: the painter never exceeds the percentage asked for,
        // so asking for a smaller one would make larger sizes look as if they did not fit.
        if (desktopOffered())
            dialog.setCaption(TextSizeNote,
                              textSizeNote(advicePainterThatFits(textSizeChoices.back().percent)->percent()));
        for (std::uint32_t i = 0; i < warningChoices.size(); ++i)
            dialog.setChecked(FirstWarningButton + static_cast<int>(i), chosen.warning == i);
        for (std::uint32_t i = 0; i < textSizeChoices.size(); ++i)
            dialog.setChecked(FirstTextSizeButton + static_cast<int>(i), chosen.textSize == i);
        dialog.setChecked(TiesAsOddsBox, chosen.tiesAsOdds);
    }
    void onCommand(platform::DialogControls& dialog, int id) override {
        if (id >= FirstWarningButton && id < FirstWarningButton + static_cast<int>(warningChoices.size())) {
            chosen.warning = static_cast<std::uint32_t>(id - FirstWarningButton);
        } else if (id >= FirstTextSizeButton && id < FirstTextSizeButton + static_cast<int>(textSizeChoices.size())) {
            chosen.textSize = static_cast<std::uint32_t>(id - FirstTextSizeButton);
        } else if (id == TiesAsOddsBox) {
            // The command carries no state, so the choice is flipped. It stays in step with the
            // box because onInit() sets both from the same value.
            chosen.tiesAsOdds = !chosen.tiesAsOdds;
        } else if (id == platform::okIdentifier || id == platform::cancelIdentifier) {
            dialog.endDialog(id);
        }
    }

    TrainerSettings chosen;
};

}  // namespace

// Empty when every size fits. If 90 fits and the choices include 100 and 120, those two are named
// as showing at 90%.
std::string textSizeNote(int fittingPercent) {
    std::vector<std::string_view> tooLarge;
    for (const TextSizeChoice& choice : textSizeChoices)
        if (choice.percent > fittingPercent) tooLarge.push_back(choice.label);
    if (tooLarge.empty()) return {};
    std::string names;
    for (std::size_t i = 0; i < tooLarge.size(); ++i) {
        // Two names are joined as "A and B", three as "A, B and C": the last name gets the "and".
        if (i > 0) names += i + 1 == tooLarge.size() ? " and " : ", ";
        // The ampersand marks a caption's keyboard letter and does not belong in running text.
        for (const char c : tooLarge[i])
            if (c != '&') names += c;
    }
    const std::string percent = std::to_string(fittingPercent) + "%";
    return "This screen leaves room beside the table for the advice up to " + percent + " of the normal size: " +
           names + (tooLarge.size() == 1 ? " shows" : " show") + " at " + percent + ".";
}

const platform::DialogTemplate& optionsDialog() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const platform::DialogTemplate dialog = [] {
        platform::DialogTemplate d{0, "Trainer options", 30, 20, 230, 134, "", 0, {}, true};
        d.controls.push_back({ControlKind::GroupBox, -1, "Warn before a mistake that costs more than", 5, 4, 220, 30,
                              false, false, false, 0});
        // One position per warning choice, so the list may have at most four. The first button is
        // wider, and 12 + 58 = 70 still ends before the next at 72.
        const int warningX[] = {12, 72, 122, 172};
        for (std::uint32_t i = 0; i < warningChoices.size(); ++i)
            d.controls.push_back(radio(FirstWarningButton + static_cast<int>(i), warningChoices[i].label, warningX[i],
                                       17, i == 0 ? 58 : 46, i == 0));
        d.controls.push_back({ControlKind::GroupBox, -1, "Advice text size", 5, 38, 220, 48, false, false, false, 0});
        // Columns are 70 apart, so three buttons end at 12 + 140 + 60 = 212, inside the box's
        // right edge at 225; a fourth would not fit.
        for (std::uint32_t i = 0; i < textSizeChoices.size(); ++i)
            d.controls.push_back(radio(FirstTextSizeButton + static_cast<int>(i), textSizeChoices[i].label,
                                       12 + 70 * static_cast<int>(i), 51, 60, i == 0));
        // Starts empty; onInit() fills it through its identifier once the fitting size is known.
        d.controls.push_back({ControlKind::Text, TextSizeNote, "", 12, 63, 206, 20, false, false, false, 0});
        d.controls.push_back({ControlKind::CheckBox, TiesAsOddsBox, "Of &equal holds, list the steadier one first", 9,
                              94, 215, 10, false, false, true, 0});
        d.controls.push_back({ControlKind::PushButton, platform::okIdentifier, "OK", 100, 112, 60, 15, true, false,
                              true, 0});
        d.controls.push_back({ControlKind::PushButton, platform::cancelIdentifier, "Cancel", 165, 112, 60, 15, false,
                              false, true, 0});
        return d;
    }();
    return dialog;
}

std::optional<TrainerSettings> runOptionsDialog(const TrainerSettings& current) {
    OptionsHandler handler(current);
    if (platform::current().window->runDialog(optionsDialog(), handler) != platform::okIdentifier) return std::nullopt;
    return handler.chosen;
}

}  // namespace zarvik::trainer
