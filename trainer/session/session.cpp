// Counts the session's games as play announces them and adds up their figures in cents.
#include "trainer/session/session.h"

#include "engine/machines.h"
#include "trainer/session/mistake_rule.h"

namespace zarvik::trainer {

std::uint32_t PlayedGame::centsPerCoin() const { return zarvik::centsPerCoin(denomination); }

// Empty means the deal's analysis has not come in, which is not the same as a cost of 0 coins.
std::optional<double> PlayedGame::cost() const {
    if (!figures) return std::nullopt;
    const double gap = figures->bestPay - figures->heldPay;
    // A held hold equal in value to the best can come out a hair below zero, so the cost is
    // clamped and never turns into a gain.
    return gap > 0 ? gap : 0;
}

bool PlayedGame::isMistake() const {
    const auto lost = cost();
    // The first test asks only whether a cost is known, since a known cost of 0 passes it and then
    // fails the tolerance. The namespace must be written out because the member of the same name
    // hides the free function.
    return lost && trainer::isMistake(*lost);
}

void Session::drawn(const DealKey& deal, std::uint32_t denomination, HoldMask held, std::uint32_t paid,
                    std::chrono::sys_seconds time, std::shared_ptr<const MachineChart> chart) {
    PlayedGame game;
    game.chart = std::move(chart);
    // Taken before the game is added, so a game's number is its index in games_ plus one.
    game.number = static_cast<std::uint32_t>(games_.size() + 1);
    game.time = time;
    game.deal = deal;
    game.denomination = denomination;
    game.held = held;
    game.drawPaid = paid;
    games_.push_back(game);
}

// Only the first call after a draw counts. Later ones, or one before any draw, change nothing, and
// paid() falls back to the draw's pay while collected is empty.
void Session::ended(std::uint32_t paid) {
    if (!games_.empty() && !games_.back().collected) games_.back().collected = paid;
}

void Session::settle(std::size_t index, const DealAnalysis& analysis) {
    // An analysis names its game by index, so it may arrive after later draws. One for another
    // deal or past the end is dropped.
    if (index >= games_.size() || !(analysis.key == games_[index].deal)) return;
    PlayedGame& game = games_[index];
    game.figures = HoldFigures{analysis.of(game.held).expectedPay(), analysis.best().expectedPay(), analysis.best().kept};
}

SessionFigures sessionFigures(const std::vector<PlayedGame>& games) {
    SessionFigures f;
    for (const PlayedGame& game : games) {
        const std::uint64_t cents = game.centsPerCoin();
        const std::uint32_t paid = game.paid();
        ++f.games;
        f.centsBet += std::uint64_t{game.deal.coins} * cents;
        f.centsFromDraws += std::uint64_t{game.drawPaid} * cents;
        // Signed, because a lost double-up takes coins away: 10 coins drawn and 0 collected at 25
        // cents give (0 - 10) * 25 = -250.
        f.doubleUpCents += (std::int64_t(paid) - std::int64_t(game.drawPaid)) * std::int64_t(cents);
        // Unsettled games stay out of everything below, so that actual, held and perfect figures
        // compare the same games.
        if (!game.figures) continue;
        ++f.settledGames;
        f.settledCentsBet += std::uint64_t{game.deal.coins} * cents;
        f.settledActualCents += static_cast<double>(std::uint64_t{paid} * cents);
        f.heldCents += game.figures->heldPay * static_cast<double>(cents);
        f.perfectCents += game.figures->bestPay * static_cast<double>(cents);
        if (game.isMistake()) {
            ++f.mistakes;
            // cost() surely has a value here, as only a settled game can be a mistake.
            f.mistakeCents += *game.cost() * static_cast<double>(cents);
        }
    }
    return f;
}

}  // namespace zarvik::trainer
