// Writes the review's figures in columns, a mistake's cells with coloured cards, and the
// record's state in a player's words.
#include "trainer/text/review_text.h"

#include <ctime>

#include "engine/machines.h"
#include "trainer/text/numbers_text.h"
#include "trainer/text/table_cards.h"
#include "trainer/text/text_columns.h"

namespace zarvik::trainer {

using platform::StyledLine;
using platform::StyledText;

namespace {

// Words the session review: a table of money figures, the cells of one mistake's row, habits, and
// the state of the mistake record. Figures for all games are set against all money bet, while the
// expected ones cover only the games already analysed and are set against the bets of those games.
// The two bases must not be mixed, or the percentages would drift while analysis lags behind play.
// Cells are styled lines, which laidOutInColumns aligns for the figures table.
std::string signedMoney(double cents) { return (cents > 0.5 ? "+" : "") + moneyText(cents); }

// Nothing bet gives an empty cell instead of a division by zero. Otherwise 2,500 cents of 10,000
// reads "25.0000%".
std::string share(double cents, std::uint64_t of) {
    return of == 0 ? std::string() : percentText(cents / static_cast<double>(of));
}

}  // namespace

StyledText sessionFiguresText(const SessionFigures& f) {
    StyledText text;
    text.push_back(StyledLine().add("This session", ink, true));
    // Leaves before the table, which would hold nothing but zeros.
    if (f.games == 0) {
        text.push_back(StyledLine("No game played yet."));
        return text;
    }
    const double bet = static_cast<double>(f.centsBet);
    const double actual = static_cast<double>(f.actualCents());
    // Rows may differ in length; laidOutInColumns sizes each column from the rows that reach it.
    std::vector<std::vector<StyledLine>> rows = {
        {StyledLine("Games played"), StyledLine(countText(f.games))},
        {StyledLine("Money bet"), StyledLine(moneyText(bet))},
        {StyledLine("Draws paid"), StyledLine(moneyText(static_cast<double>(f.centsFromDraws))),
         StyledLine(share(static_cast<double>(f.centsFromDraws), f.centsBet))},
        {StyledLine("Double-ups"), StyledLine(signedMoney(static_cast<double>(f.doubleUpCents))),
         StyledLine(share(static_cast<double>(f.doubleUpCents), f.centsBet))},
        {StyledLine().add("Actual return", ink, true), StyledLine().add(moneyText(actual), ink, true),
         StyledLine().add(share(actual, f.centsBet), ink, true)},
    };
    if (f.settledGames > 0) {
        // Both differences start from the expected value of the holds played. If the analysed
        // games paid 900 cents, the holds were worth 950 and perfect play 980, then luck is -50
        // ("-$0.50") and mistakes cost 30 ("$0.30"). Using actualCents() here would bring in games
        // that have no expected value yet.
        const double luck = f.settledActualCents - f.heldCents;
        const double cost = f.perfectCents - f.heldCents;
        rows.push_back({StyledLine("Holds played"), StyledLine(moneyText(f.heldCents)),
                        StyledLine(share(f.heldCents, f.settledCentsBet)), StyledLine("expected")});
        rows.push_back({StyledLine("Perfect play"), StyledLine(moneyText(f.perfectCents)),
                        StyledLine(share(f.perfectCents, f.settledCentsBet)), StyledLine("expected")});
        rows.push_back({StyledLine("Luck"), StyledLine(signedMoney(luck)), StyledLine(share(luck, f.settledCentsBet))});
        rows.push_back({StyledLine().add("Mistakes cost", cardRed, true), StyledLine().add(costText(cost), cardRed, true),
                        StyledLine().add(share(cost, f.settledCentsBet), cardRed, true),
                        StyledLine(countText(f.mistakes) + (f.mistakes == 1 ? " mistake" : " mistakes"))});
    }
    const StyledText table = laidOutInColumns(rows, {Align::Left, Align::Right, Align::Right, Align::Left});
    text.insert(text.end(), table.begin(), table.end());
    // Tells the reader which games the expected rows cover; once every game is analysed no note is
    // needed.
    if (f.settledGames == 0) {
        text.push_back(StyledLine("The deals are being analysed..."));
    } else if (f.settledGames != f.games) {
        text.push_back(StyledLine("Expected on the " + countText(f.settledGames) + " games analysed so far."));
    }
    return text;
}

std::string localTimeText(std::chrono::sys_seconds time) {
    const std::time_t seconds = static_cast<std::time_t>(time.time_since_epoch().count());
    std::tm local{};
    // localtime_r fills the caller's own struct, not a shared one, and returns null when the time
    // cannot be converted, which shows as "?".
    if (localtime_r(&seconds, &local) == nullptr) return "?";
    // tm_year counts from 1900 and tm_mon from 0, so December 2026 arrives as 126 and 11.
    return printed("%04d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                   local.tm_min);
}

std::string machineShortText(std::uint32_t variation, std::uint32_t denomination, std::uint32_t coins) {
    return std::string(variationName(variation)) + " " + std::string(denominationLabel(denomination)) + ", " +
           coinsWord(coins);
}

std::vector<StyledLine> mistakeCells(const ReviewedMistake& m, const HoldNamer& lineName) {
    const MistakeEntry& e = m.entry;
    // The order is fixed by the review's columns, so a cell added or moved here must be matched
    // there. A game number of 0 means there is none to show, and the time of the entry takes its
    // place. holdCount - 1 serves as the mask with each slot's bit set, 31 for five cards, so the
    // third cell shows the whole hand.
    return {
        StyledLine(m.gameNumber != 0 ? countText(m.gameNumber) : localTimeText(e.time)),
        StyledLine(machineShortText(e.variation, e.denomination, e.coins)),
        holdCards(e.cards, holdCount - 1),
        holdCards(e.cards, e.held),
        holdCards(e.cards, e.best),
        StyledLine(costText(m.costCents())),
        StyledLine(coinsText(e.cost)),
        StyledLine(lineName ? lineName(e, e.held) : ""),
        StyledLine(lineName ? lineName(e, e.best) : ""),
    };
}

std::string habitText(const Habit& h) {
    return h.held + " held over " + h.best + ": " + countText(h.times) + (h.times == 1 ? " time, " : " times, ") +
           costText(h.cents);
}

std::string noMistakesText(bool allSessions, bool recording) {
    // Checked first because the recording setting matters only to the list over all sessions.
    if (!allSessions) return "No mistakes this session.";
    if (recording) return "No mistakes in the record yet.";
    return "None recorded: with Trainer, Record mistakes off, no mistake is kept from one session to the next.";
}

std::string recordStatusText(bool recording, MistakeRecordStatus lastUse, std::size_t damagedLines) {
    std::string text;
    // The messages are left without a full stop, since the ending added below depends on whether
    // recording is on.
    switch (lastUse) {
        case MistakeRecordStatus::Ok:
        case MistakeRecordStatus::Missing: break;
        case MistakeRecordStatus::NotThisVersion:
            text = "zarvik-mistakes.tsv is not a record of this version; it is left as it is";
            break;
        case MistakeRecordStatus::CannotRead: text = "The record of mistakes cannot be read"; break;
        case MistakeRecordStatus::CannotWrite:
        case MistakeRecordStatus::NotAnEntry: text = "The record of mistakes cannot be kept"; break;
    }
    if (!text.empty() && recording) text += ": mistakes are not being recorded.";
    if (!text.empty() && !recording) text += ".";
    // Damaged lines are reported even when the status is fine, so the joining space is added only
    // after an earlier sentence. A record that cannot be read, with recording on and 2 damaged
    // lines, ends "...mistakes are not being recorded. 2 damaged lines were skipped."
    if (damagedLines > 0)
        text += std::string(text.empty() ? "" : " ") + countText(damagedLines) +
                (damagedLines == 1 ? " damaged line was" : " damaged lines were") + " skipped.";
    return text;
}

}  // namespace zarvik::trainer
