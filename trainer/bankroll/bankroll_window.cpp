// Lays the bankroll window out as fields, choices, figures and a plot; asks for the figures
// whenever an input or the table changes, and shows each answer as it comes in.
#include "trainer/bankroll/bankroll_window.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/number_field_text.h"
#include "platform/platform.h"
#include "trainer/text/bankroll_text.h"
#include "trainer/views/desktop.h"

namespace zarvik::trainer {

namespace {

constexpr int figuresLines = 27;
// With the plot under them, the figures stand as wide as the rows of fields and choices.
constexpr int figuresColumnsOverPlot = 72;
constexpr int plotWidth = 400;
constexpr int plotUnderHeight = 260;
// What the title bar, the fields, the choices, the button row and the room between them
// take of a screen's height beyond the figures and the plot.
constexpr int otherRowsHeight = 270;

// The number fields: the part, its label and name, and what it takes.
struct FieldSpec {
    BankrollWindow::Part part;
    const char* label;
    const char* name;
    platform::NumberField field;
};

const std::array<FieldSpec, 3>& fieldSpecs() {
    static const std::array<FieldSpec, 3> specs = {{
        {BankrollWindow::BankrollField, "&Bankroll", "Bankroll",
         {.minimum = 0, .maximum = static_cast<double>(maxBankrollCents) / 100, .decimals = 2, .step = 100, .unit = "dollars"}},
        {BankrollWindow::TripField, "&Trip", "Trip",
         {.minimum = 1, .maximum = static_cast<double>(maxTripDeals), .decimals = 0, .step = 100, .unit = "deals"}},
        {BankrollWindow::CashbackField, "&Cashback", "Cashback",
         {.minimum = 0, .maximum = maxCashbackPercent, .decimals = cashbackDecimals, .step = 0.05, .unit = "%"}},
    }};
    return specs;
}

platform::ToolPart numberPart(const FieldSpec& spec, bool newRow) {
    return {.kind = platform::ToolPartKind::Number, .id = spec.part, .newRow = newRow, .label = spec.label, .number = spec.field};
}

// The options carry no identifier of their own and are told apart by position, so their order must
// stay that of commonPlays, which choiceMade indexes.
std::vector<platform::ToolButton> playsOptions() {
    std::vector<platform::ToolButton> options;
    for (std::uint32_t plays : strategy::commonPlays) options.push_back({0, playsOption(plays)});
    return options;
}

std::vector<platform::ToolButton> strategyOptions() {
    std::vector<platform::ToolButton> options;
    for (strategy::PlayStrategy s : offeredStrategies) options.push_back({0, strategyOption(s)});
    return options;
}

// A value that is not in the list gives the list's size, one past the last option.
template <typename Options, typename Value>
int indexOf(const Options& options, Value value) {
    return static_cast<int>(std::find(options.begin(), options.end(), value) - options.begin());
}

}  // namespace

BankrollWindow::BankrollWindow(Sources sources) : sources_(std::move(sources)) {}

BankrollWindow::~BankrollWindow() {
    // The work goes first because its callback draws into this window. The sources' save is called
    // by close() alone, not here.
    work_.reset();
    if (isOpen() && desktopOffered()) extras().closeToolWindow(window_);
}

void BankrollWindow::open(const Machine& table) {
    if (isOpen()) {
        extras().raiseToolWindow(window_);
        follow(table);
        return;
    }
    painter_ = std::make_unique<ViewPainter>(sources_.textPercent());
    inputs_ = sources_.inputs();
    inputsChanged_ = false;
    refused_.clear();
    table_ = table;
    const int figuresHeight = figuresLines * painter_->lineHeight() + 2 * viewMargin;
    // On a screen tall enough the plot stands under the figures: the window is then narrow
    // enough to stand beside the table instead of over it.
    const bool plotUnder =
        platform::current().window->screenSize().height >= figuresHeight + plotUnderHeight + otherRowsHeight;
    const int figuresColumns = plotUnder ? figuresColumnsOverPlot : static_cast<int>(bankrollColumns);
    const int figuresWidth = figuresColumns * painter_->columnWidth() + 2 * viewMargin;
    platform::ToolWindowSpec spec;
    spec.title = std::string(bankrollTitle);
    spec.parts = {
        numberPart(fieldSpecs()[0], true),
        numberPart(fieldSpecs()[1], false),
        numberPart(fieldSpecs()[2], false),
        {.kind = platform::ToolPartKind::Choice, .id = PlaysChoice, .buttons = playsOptions(), .label = "Hands per &deal"},
        {.kind = platform::ToolPartKind::Choice, .id = StrategyChoice, .buttons = strategyOptions(), .label = "&Strategy"},
        // A small risk's bankroll can be many times the player's: by powers of ten, the plot shows both.
        {.kind = platform::ToolPartKind::Choice,
         .id = MoneyAxisChoice,
         .buttons = {{0, "&Even"}, {0, "&Logarithmic"}},
         .label = "Money a&xis"},
        {.kind = platform::ToolPartKind::Canvas, .id = FiguresCanvas, .width = figuresWidth, .height = figuresHeight},
        {.kind = platform::ToolPartKind::Plot,
         .id = RiskPlot,
         .width = plotUnder ? figuresWidth : plotWidth,
         .height = plotUnder ? plotUnderHeight : figuresHeight,
         .newRow = plotUnder},
        {.kind = platform::ToolPartKind::Buttons, .id = Buttons, .buttons = {{CloseButton, "Close"}}},
    };
    // Opened to type a bankroll in; Escape gives the keyboard back to the table.
    spec.takesKeyboard = true;
    if (sources_.cardRow) spec.keepClear = sources_.cardRow();
    window_ = extras().openToolWindow(spec, *this);
    extras().setNumber(window_, BankrollField, static_cast<double>(inputs_.bankrollCents) / 100);
    extras().setNumber(window_, TripField, inputs_.tripDeals);
    extras().setNumber(window_, CashbackField, inputs_.cashbackPercent);
    extras().setChoice(window_, PlaysChoice, indexOf(strategy::commonPlays, inputs_.plays));
    extras().setChoice(window_, StrategyChoice, indexOf(offeredStrategies, inputs_.strategy));
    extras().setChoice(window_, MoneyAxisChoice, logarithmicMoney_ ? 1 : 0);
    work_ = std::make_unique<BankrollWork>([this] { draw(); });
    work_->ask({table_, inputs_});
    draw();
}

void BankrollWindow::close() {
    if (!isOpen()) return;
    // Dropped while the window and painter still exist, so no late answer can draw on a closed
    // window.
    work_.reset();
    extras().closeToolWindow(window_);
    window_ = {};
    painter_.reset();
    if (inputsChanged_) sources_.save();
}

void BankrollWindow::follow(const Machine& table) {
    if (!isOpen()) return;
    // These are the fields by which BankrollAsk compares machines too. One more that affects the
    // figures would have to join both places, or ask() would take the question for the old one.
    const bool same = table.variation == table_.variation && table.denomination == table_.denomination &&
                      table.coins == table_.coins && table.meter == table_.meter;
    if (same) return;
    table_ = table;
    work_->ask({table_, inputs_});
    draw();
}

void BankrollWindow::changed(const BankrollInputs& inputs) {
    // An event that brings the values already held starts no job and causes no save on closing.
    if (inputs == inputs_) return;
    inputs_ = inputs;
    inputsChanged_ = true;
    sources_.keep(inputs_);
    work_->ask({table_, inputs_});
    draw();
}

void BankrollWindow::numberRefused(int partId) {
    refused_.insert(partId);
    draw();
}

void BankrollWindow::numberChanged(int partId, double value) {
    if (refused_.erase(partId) != 0) draw();
    BankrollInputs inputs = inputs_;
    if (partId == BankrollField) inputs.bankrollCents = static_cast<std::uint64_t>(std::llround(value * 100));
    if (partId == TripField) inputs.tripDeals = static_cast<std::uint32_t>(std::llround(value));
    if (partId == CashbackField) inputs.cashbackPercent = std::round(value * 100) / 100;
    changed(inputs);
}

void BankrollWindow::choiceMade(int partId, int option) {
    if (option < 0) return;
    if (partId == MoneyAxisChoice) {
        logarithmicMoney_ = option == 1;
        draw();
        return;
    }
    const auto at = static_cast<std::size_t>(option);
    BankrollInputs inputs = inputs_;
    if (partId == PlaysChoice && at < strategy::commonPlays.size()) inputs.plays = strategy::commonPlays[at];
    if (partId == StrategyChoice && at < offeredStrategies.size())
        inputs.strategy = offeredStrategies[at];
    changed(inputs);
}

void BankrollWindow::buttonPressed(int buttonId) {
    if (buttonId == CloseButton) close();
}

void BankrollWindow::draw() {
    if (!isOpen()) return;
    BankrollFigures shown{table_, inputs_};
    if (const auto& answer = work_->answer()) {
        shown = {answer->ask.machine, answer->ask.inputs, &answer->report, answer->tripToCome, !work_->answersLatest()};
    }
    std::vector<RefusedField> refused;
    for (const FieldSpec& spec : fieldSpecs()) {
        if (refused_.count(spec.part) != 0) refused.push_back({spec.name, platform::numberFieldLimits(spec.field)});
    }
    // Figures for numbers the fields no longer show would mislead: none until they do.
    if (!refused.empty()) shown.report = nullptr;
    const platform::StyledText text = refused.empty() ? bankrollFiguresText(shown) : bankrollRefusedText(refused);
    const platform::View first = extras().canvas(window_, FiguresCanvas);
    const int height = std::max(first.height, static_cast<int>(text.size()) * painter_->lineHeight() + 2 * viewMargin);
    const platform::View view =
        height == first.height ? first : extras().setCanvasSize(window_, FiguresCanvas, first.width, height);
    painter_->clear(view);
    painter_->draw(view, viewMargin, viewMargin, text);
    platform::Plot plot = bankrollPlot(shown);
    plot.xLogarithmic = logarithmicMoney_;
    extras().setPlot(window_, RiskPlot, plot);
}

}  // namespace zarvik::trainer
