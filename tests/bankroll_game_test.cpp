// Bankrolls of the game's machines: the published figures, the engine's other sums, the report and zarvik-odds bankroll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/machines.h"
#include "strategy/bankroll_deals.h"
#include "strategy/bankroll_lifetime.h"
#include "strategy/bankroll_report.h"
#include "strategy/bankroll_round.h"
#include "strategy/bankroll_trip.h"
#include "strategy/game_return.h"
#include "tests/odds_tool.h"
#include "tests/strategy_test_helpers.h"

namespace zarvik::strategy {

namespace {

// Indexed by final rank. Made for the same maxCoins that jacksTables is prepared with and that
// lifetimeQuestion multiplies by: if one of the three differed, a bankroll in bets would no longer
// match the pays it is tested against.
const PayAmounts jacksPays = payAmounts(JacksOrBetter, maxCoins, 0);

// 9/6 Jacks or better with perfect play at five coins, made once for the whole program.
const BankrollTables& jacksTables() {
    // The static is built on the first call and then shared, so tests that need no Jacks tables
    // never pay for them. Each call returns the same object, which the memo tests need: they look
    // up a kept trip by the very mixture the report was made from.
    static const BankrollTables tables = [] {
        WorkerPool pool(4);
        // The preparation answers with nothing when it is stopped, as StopsWhenAsked shows. No
        // stop token is passed here, so the result is dereferenced without a check.
        return *prepareBankrollTables(test::sharedPreparedGame(JacksOrBetter), jacksPays, maxCoins, PlayStrategy::Perfect,
                                      pool);
    }();
    return tables;
}

// Answers from the shared tables, with no memo and no stop token, so each call works its trip out
// afresh. Tests use it as the independent figure to hold memo, chart and command line results
// against.
BankrollReport jacksReport(const BankrollQuestion& question) {
    WorkerPool pool(2);
    return *bankrollReport(jacksTables(), question, pool);
}

// Cashback is a fraction here, 0.01 for one percent, while the command line takes percent. The
// question holds its bankroll in coins, so 160 bets at five coins become 800. Without bankrollBets
// the bankroll stays unset and the tests read only the bankrolls needed for each risk.
BankrollQuestion lifetimeQuestion(double cashback, std::optional<std::uint64_t> bankrollBets = std::nullopt) {
    BankrollQuestion question;
    question.cashback = cashback;
    if (bankrollBets) question.bankroll = *bankrollBets * maxCoins;
    return question;
}

TEST(BankrollAnchors, LifetimeBankrollsWithOnePercentCashback) {
    const StrategyBankroll f = jacksReport(lifetimeQuestion(0.01)).chosen;
    ASSERT_FALSE(f.lifetimeCertain);
    // Published as 1,092 and 7,256 bets, rounded to the nearest bet; ours are rounded up.
    EXPECT_EQ(std::lround(f.lifetimeBankroll[0]), 1093) << f.lifetimeBankroll[0];
    // Risk falls as rho to the power of the bankroll, so the levels hang together: the 50%
    // bankroll is ln 2 / ln 100 = 0.1505 of the 1% one. From 7256 that gives about 1092.1, which
    // is 1092 to the nearest bet and 1093 rounded up; the 1% figure comes out the same either way.
    EXPECT_EQ(std::lround(f.lifetimeBankroll[3]), 7256) << f.lifetimeBankroll[3];
}

TEST(BankrollAnchors, LifetimeInMoneyWithTheCashbackOfACasino) {
    // $5 a hand is a dollar a coin: about $34,800 for a 5% risk, and about 9.8% from $27,000.
    constexpr double dollarsPerBet = 5;
    // 27000 / 5 is 5400 bets. The two expectations below check each other: a 5% risk at 34800 / 5
    // = 6960 bets means ln rho is about -2.996 / 6960, and 5400 bets then carry exp(-2.324), about
    // 9.8%.
    const StrategyBankroll f = jacksReport(lifetimeQuestion(0.0084, 27000 / 5)).chosen;
    // The 50 dollars of tolerance are ten bets, since the published amount is itself rounded.
    EXPECT_NEAR(f.lifetimeBankroll[2] * dollarsPerBet, 34800, 50);
    ASSERT_TRUE(f.lifetimeRisk.has_value());
    EXPECT_NEAR(*f.lifetimeRisk, 0.098, 0.0005);
}

TEST(BankrollAnchors, TripRuinAndTheBankrollsThatSurviveTrips) {
    struct Trip {
        std::uint32_t hands;
        std::array<std::uint64_t, 3> published;  // for 90, 95 and 99% survival
    };
    const std::vector<Trip> trips = {{500, {76, 87, 108}}, {2000, {176, 202, 251}}, {10000, {505, 571, 694}}};
    for (const Trip& trip : trips) {
        SCOPED_TRACE(trip.hands);
        // Without cashback this game is certain to ruin in the long run, yet its trips still have
        // figures, because a trip ends after a fixed number of hands. Cashback does not enter the
        // trip's risk at all, as the memo test further down relies on.
        BankrollQuestion question = lifetimeQuestion(0);
        question.tripRounds = trip.hands;
        const StrategyBankroll f = jacksReport(question).chosen;
        ASSERT_EQ(f.trip, TripAnswer::Given);
        // Publications differ by one bet on where the boundary falls.
        for (std::size_t level = 0; level < 3; ++level) {
            EXPECT_NEAR(static_cast<double>(f.tripBankroll[level]), static_cast<double>(trip.published[level]), 1)
                << tripSurvivalLevels[level];
        }
    }
    // The opposite direction from the loop above: a bankroll is given and the risk is asked for.
    // 160 bets lie below the 176 that 90% survival needs over 2,000 hands, but this trip is
    // shorter, so the risk stays under 10%.
    BankrollQuestion question = lifetimeQuestion(0, 160);
    question.tripRounds = 1600;
    const auto ruin = jacksReport(question).chosen.tripRisk;
    ASSERT_TRUE(ruin.has_value());
    EXPECT_NEAR(*ruin, 0.08, 0.005);  // "about 8%"
}

// Hands of one deal share their held cards, so the variance per hand grows by one covariance for
// each further hand. The published deviations show it: 4.84 squared is 23.4 for three hands and
// 5.23 squared is 27.4 for five, about 2 more per added hand.
TEST(BankrollAnchors, MultiPlayDeviationsPerHand) {
    const PayMoments moments = payMoments(*jacksTables().chosen);
    const std::vector<std::pair<std::uint32_t, double>> published = {{3, 4.84}, {5, 5.23}, {9, 5.94}};
    for (const auto& [plays, deviation] : published) {
        EXPECT_NEAR(std::sqrt(moments.roundVariance(plays) / plays), deviation, 0.005) << plays << " plays";
    }
    // A tighter check than the deviation above: 0.005 on a deviation of 4.84 still lets the
    // variance move by about 0.05, while this allows 0.01.
    EXPECT_NEAR(moments.roundVariance(3) / 3, 23.44, 0.01);
}

// Ten hands a deal over 1,000 deals, and three over 5,000: the trips players meet.
TEST(BankrollMultiPlay, LongTripsOfManyHandsAreWorkedOut) {
    for (const auto& [plays, deals] : {std::pair<std::uint32_t, std::uint32_t>{10, 1000}, {3, 5000}}) {
        SCOPED_TRACE(testing::Message() << plays << " hands, " << deals << " deals");
        BankrollQuestion question = lifetimeQuestion(0, 500);
        question.plays = plays;
        question.tripRounds = deals;
        const StrategyBankroll f = jacksReport(question).chosen;
        // A trip that exceeds its work limit comes back as TooMuchWork with no figures, so the
        // lines below may only be read once the answer is Given. The work is printed to show how
        // far over the limit a failing case was.
        ASSERT_EQ(f.trip, TripAnswer::Given) << f.tripWork << " multiply-adds";
        EXPECT_LT(f.tripBankroll[0], f.tripBankroll[1]);
        EXPECT_LT(f.tripBankroll[1], f.tripBankroll[2]);
        ASSERT_TRUE(f.tripRisk.has_value());
        EXPECT_GT(*f.tripRisk, 0.1);  // 500 bets are short of the 90% bankroll
    }
}

// Each bankroll of a round is worked out in the same order, whoever works it.
TEST(BankrollMultiPlay, TheRoundAndTheTripAreTheSameOnAnyThreads) {
    const PayMixture& mixture = *jacksTables().chosen;
    WorkerPool four(4);
    // The pool is the only difference between the two calls. The totals and chances are then
    // compared for exact equality, since adding doubles in another order can change their last
    // bits and a tolerance would hide that.
    const auto alone = roundPays(mixture, 10);
    const auto shared = roundPays(mixture, 10, {}, &four);
    ASSERT_TRUE(alone && shared);
    EXPECT_EQ(alone->totals, shared->totals);
    EXPECT_EQ(alone->chances, shared->chances);
    const auto tripAlone = tripRuin(*alone, 300);
    // Both trips start from the round worked out alone, so a difference here can come only from
    // the trip's own sharing of work.
    const auto tripShared = tripRuin(*alone, 300, {}, &four);
    ASSERT_TRUE(tripAlone && tripShared);
    EXPECT_GT(tripAlone->risk.size(), 1000u) << "too short to be shared out";
    EXPECT_EQ(tripAlone->risk, tripShared->risk);
}

// Trips of ten hands a deal over 1,000 deals, played hand by hand: each deal picks its held
// cards by how often they are dealt, then each hand draws on its own. Ruin is the trip's
// lowest point, before some deal, falling below one deal's stake.
TEST(BankrollMultiPlay, TenHandsOver1000DealsAgreeWithPlayedTrips) {
    constexpr std::uint32_t plays = 10, deals = 1000, trips = 3000;
    const PayMixture& mixture = *jacksTables().chosen;
    BankrollQuestion question = lifetimeQuestion(0);
    question.plays = plays;
    question.tripRounds = deals;
    WorkerPool pool(4);
    TripMemo memo;
    // The report gives only a few risks and bankrolls. The memo is passed so that the whole table
    // of risks by bankroll can be read from it afterwards.
    const auto report = bankrollReport(jacksTables(), question, pool, {}, &memo);
    ASSERT_TRUE(report && report->chosen.trip == TripAnswer::Given);
    // A reference to the trip the memo keeps, so the memo must outlive it and must not be given
    // another trip while the reference is in use.
    const TripRuin& trip = *memo.find(0, jacksTables().chosen, plays, deals, question.tripWorkLimit)->ruin;

    std::vector<double> groupEnds;
    double weight = 0;
    // Running sums of the weights, so that a uniform number below the total picks each group in
    // proportion to its weight. Weights 3 and 1 give ends 3 and 4: a pick of 2.5 falls in the
    // first group, 3.5 in the second.
    for (const DrawGroup& group : mixture.groups) groupEnds.push_back(weight += static_cast<double>(group.weight));
    // The fixed seed makes the played trips repeat from run to run, so the test does not fail now
    // and then by chance.
    std::mt19937_64 random(20270105);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto stake = static_cast<std::int64_t>(plays * mixture.coinsPerBet);
    std::vector<std::int64_t> lowest;  // in coins, against the bankroll at the start
    for (std::uint32_t t = 0; t < trips; ++t) {
        std::int64_t net = 0, low = 0;
        for (std::uint32_t d = 0; d < deals; ++d) {
            // Taken before the stake is paid, and not again after the last deal: ruin means being
            // unable to pay for a deal, so a loss on the last deal ruins nothing. It starts at 0,
            // so a bankroll short of the first stake counts as ruined too.
            low = std::min(low, net);
            const auto at = std::lower_bound(groupEnds.begin(), groupEnds.end(), unit(random) * weight);
            // The min holds the index to the last group should the search run off the end.
            const DrawGroup& group = mixture.groups[std::min<std::size_t>(at - groupEnds.begin(), groupEnds.size() - 1)];
            const auto draws = static_cast<double>(drawsOf(group));
            net -= stake;
            for (std::uint32_t h = 0; h < plays; ++h) {
                // Each hand picks from all the draws again, since the hands share the held cards
                // but not the cards drawn. The loop takes off one pay level's count at a time:
                // with counts 40 and 7, a pick of 42 passes the first, leaves 2 and stops at the
                // second. The bound on level ends the walk at the last pay, even if rounding
                // leaves something over.
                double pick = unit(random) * draws;
                std::size_t level = 0;
                while (level + 1 < group.counts.size() && pick >= static_cast<double>(group.counts[level])) {
                    pick -= static_cast<double>(group.counts[level++]);
                }
                net += static_cast<std::int64_t>(mixture.pays[level]);
            }
        }
        // Keeping the low point relative to the start lets one set of played trips serve every
        // bankroll tried below.
        lowest.push_back(low);
    }
    const auto betsFor = [&](std::size_t level) { return report->chosen.tripBankroll[level]; };
    // Half the 90% bankroll adds a point where ruin is common; the other three sit near 10, 5 and
    // 1%, where the report's figures are read.
    for (const std::uint64_t bets : {betsFor(0) / 2, betsFor(0), betsFor(1), betsFor(2)}) {
        const auto coins = static_cast<std::int64_t>(bets * mixture.coinsPerBet);
        // With a stake of 50 coins, a start of 1000 and a low of -960 leave 40, too little for the
        // next deal, so that trip counts as ruined; a low of -950 leaves exactly one stake and
        // does not.
        const double played = static_cast<double>(std::count_if(lowest.begin(), lowest.end(),
                                                                [&](std::int64_t low) { return coins + low < stake; })) / trips;
        const double exact = trip.riskFromCoins(static_cast<std::uint64_t>(coins));
        // Five standard errors of the played share.
        const double spread = 5 * std::sqrt(std::max(exact * (1 - exact), 1e-4) / trips);
        // At a risk of 10% over 3,000 trips the allowance is about 0.027. The floor of 1e-4 in the
        // spread keeps it at about 0.0009 or more when the exact risk is close to 0 or 1, where a
        // single played trip would otherwise be enough to fail.
        EXPECT_NEAR(played, exact, spread) << "from " << bets << " bets";
    }
}

TEST(BankrollMixture, AgreesWithTheReturnAndTheChartAndIsTheSameOnAnyThreads) {
    const PreparedGame& game = test::sharedPreparedGame(DeucesWild);
    const PayAmounts pays = payAmounts(DeucesWild, maxCoins, 0);
    WorkerPool pool(3);
    const GameReturn perfect = computeReturn(game, pays, maxCoins, pool);
    const auto policy = HoldPolicy::make(PlayStrategy::Perfect, game, pays, maxCoins, pool);
    const auto mixture = strategyMixture(game, pays, maxCoins, *policy, pool);
    ASSERT_TRUE(mixture.has_value());
    const PayMoments moments = payMoments(*mixture);
    // The return must agree to the last bit, though one figure comes from computeReturn and the
    // other from the mixture's groups. The variance is allowed 1e-12.
    EXPECT_EQ(moments.returnFraction, perfect.returnFraction);
    EXPECT_NEAR(moments.variance, perfect.variance, 1e-12);
    const std::vector<double> chances = handChances(*mixture);
    double royal = 0;
    for (std::size_t j = 0; j < mixture->pays.size(); ++j) {
        // The mixture knows pay amounts, not ranks, so the royal is found by what it pays. That
        // holds only while no other rank pays the same amount: their chances would be one figure,
        // and the comparison with the royal's rank below would fail.
        if (mixture->pays[j] == pays[RoyalFlush]) royal = chances[j];
    }
    EXPECT_NEAR(royal, perfect.finalRanks[RoyalFlush], 1e-18);

    // A pool of one starts no helper, so the caller runs every chunk itself. The groups must then
    // match the shared run one for one, in order as well as in content.
    WorkerPool alone(1);
    const auto again = strategyMixture(game, pays, maxCoins, *policy, alone);
    // Stops the test before the loop could index past the end of a shorter list.
    ASSERT_EQ(again->groups.size(), mixture->groups.size());
    for (std::size_t g = 0; g < mixture->groups.size(); ++g) {
        ASSERT_EQ(again->groups[g].weight, mixture->groups[g].weight) << g;
        ASSERT_EQ(again->groups[g].counts, mixture->groups[g].counts) << g;
    }

    // Each tier's chart, followed by the mixture, returns what the chart's own scoring says.
    for (const PlayStrategy tier :
         {PlayStrategy::Beginner, PlayStrategy::Recreational, PlayStrategy::Basic, PlayStrategy::Advanced}) {
        const auto chart = HoldPolicy::make(tier, game, pays, maxCoins, pool);
        ASSERT_TRUE(chart && chart->chart() != nullptr) << nameOf(tier);
        EXPECT_EQ(chart->chart()->tier(), tierOf(tier)) << nameOf(tier);
        const auto charted = strategyMixture(game, pays, maxCoins, *chart, pool);
        EXPECT_NEAR(payMoments(*charted).returnFraction, chart->chart()->chartReturn(), 1e-15) << nameOf(tier);
        // Strictly less: on this game each chart gives something up against perfect play, so
        // equality would mean that the tier had been handed the perfect policy.
        EXPECT_LT(payMoments(*charted).returnFraction, moments.returnFraction) << nameOf(tier);
    }
}

TEST(BankrollMultiPlay, RhoOfTheDealsEqualsRhoOfTheWholeRound) {
    // The lifetime rho is solved over the deals' groups; the round's own distribution,
    // worked out separately for trips, must give E[rho^net] = 1 at it too.
    for (const std::uint32_t plays : {3u, 5u}) {
        SCOPED_TRACE(plays);
        const PayMixture& mixture = *jacksTables().chosen;
        const double cashback = 0.01;
        // The round below comes from roundPays, which does not know of rho or cashback, so the two
        // agree only if both describe the same deals.
        const auto ruin = lifetimeRuin(mixture, plays, cashback);
        const auto round = roundPays(mixture, plays);
        ASSERT_TRUE(ruin && round);
        double moment = 0;
        for (std::size_t i = 0; i < round->totals.size(); ++i) {
            // Turns grid units into coins and then into bets, because logRho is per bet.
            const double pay = static_cast<double>(round->totals[i] * round->gridCoins) / maxCoins;
            // The net of a round is its pay less the stake after cashback. With three hands and 1%
            // cashback the stake counts as 2.97 bets, so a deal that pays nothing nets -2.97.
            moment += round->chances[i] * std::exp(ruin->logRho * (pay - plays * (1 - cashback)));
        }
        EXPECT_NEAR(moment, 1, 1e-12);
        // More hands a deal, from the same held cards, need more bankroll than one.
        EXPECT_GT(ruin->bankrollFor(0.01), lifetimeRuin(mixture, 1, cashback)->bankrollFor(0.01));
    }
}

TEST(BankrollReport, CurvesStartAtCertainRuinFallAndMeetTheFiguresAtTheBankroll) {
    BankrollQuestion question = lifetimeQuestion(0.01, 300);
    question.tripRounds = 1000;
    // Both ends are among the 51 points, which leaves 50 steps. The 99% bankroll for 1,000 hands
    // lies between the published 108 for 500 and 251 for 2,000, below the 300 bets asked about, so
    // the curves end at 900 bets.
    question.curvePoints = 51;
    const StrategyBankroll f = jacksReport(question).chosen;
    ASSERT_EQ(f.lifetimeCurve.size(), 51u);
    ASSERT_EQ(f.tripCurve.size(), 51u);
    EXPECT_EQ(f.lifetimeCurve.front().bets, 0);
    EXPECT_EQ(f.lifetimeCurve.front().risk, 1);
    EXPECT_EQ(f.tripCurve.front().risk, 1);
    // Three times the larger of the bankroll and the trip's 99% bankroll: the 1% lifetime
    // bankroll, far larger, would squash both curves against the risk axis.
    ASSERT_LT(3.0 * std::max<double>(300, static_cast<double>(f.tripBankroll[2])), f.lifetimeBankroll[3]);
    EXPECT_EQ(f.lifetimeCurve.back().bets, 3 * std::max<std::uint64_t>(300, f.tripBankroll[2]));
    // Without a bankroll or trip, a little past the largest figure.
    const StrategyBankroll alone = jacksReport(lifetimeQuestion(0.01)).chosen;
    EXPECT_GT(alone.lifetimeCurve.back().bets, alone.lifetimeBankroll[3]);
    // The two curves share their bets point for point, so that they can be drawn on one axis. The
    // trip's risk may stay level, since a bankroll that outlasts the trip has no risk left to
    // lose; the lifetime risk is a power of rho and falls at each step.
    for (std::size_t i = 1; i < f.tripCurve.size(); ++i) {
        EXPECT_EQ(f.tripCurve[i].bets, f.lifetimeCurve[i].bets);
        EXPECT_LE(f.tripCurve[i].risk, f.tripCurve[i - 1].risk);
        EXPECT_LT(f.lifetimeCurve[i].risk, f.lifetimeCurve[i - 1].risk);
    }
    EXPECT_NEAR(std::exp(f.logRho * 300), *f.lifetimeRisk, 1e-15);
}

TEST(BankrollReport, AChartIsComparedWithPerfectPlay) {
    WorkerPool pool(3);
    BankrollQuestion question = lifetimeQuestion(0.01);
    question.tripRounds = 2000;
    // This form takes the prepared game and makes its own tables for the chart. For a strategy
    // other than perfect play the report carries a second set of figures, perfect, to compare
    // with.
    const auto report = bankrollReport(test::sharedPreparedGame(JacksOrBetter), jacksPays, maxCoins, PlayStrategy::Basic,
                                       question, pool);
    ASSERT_TRUE(report && report->perfect);
    EXPECT_EQ(report->chosen.strategy, PlayStrategy::Basic);
    EXPECT_EQ(report->perfect->returnFraction, jacksReport(question).chosen.returnFraction);
    for (std::size_t level = 0; level < lifetimeRiskLevels.size(); ++level) {
        // A chart returns less, so it needs more.
        EXPECT_GT(*report->lifetimeCost(level), 0);
    }
    EXPECT_TRUE(report->tripCost(2).has_value());
    // A report on perfect play has nothing to be compared with, so its cost is absent and not
    // zero.
    EXPECT_FALSE(jacksReport(question).lifetimeCost(0).has_value());
}

TEST(BankrollReport, ATripTooBigIsNotGivenAndALoosingGameIsCertainRuin) {
    BankrollQuestion question = lifetimeQuestion(0, 100);
    // 50 hands over 5,000 deals are 250,000 hands. The work such a trip would take is still
    // reported, but its risk and curve are left empty, so that no partial figure can be taken for
    // an answer.
    question.plays = 50;
    question.tripRounds = 5000;
    const StrategyBankroll f = jacksReport(question).chosen;
    EXPECT_EQ(f.trip, TripAnswer::TooMuchWork);
    EXPECT_GT(f.tripWork, question.tripWorkLimit);
    EXPECT_FALSE(f.tripRisk.has_value());
    EXPECT_TRUE(f.tripCurve.empty());
    // 99.54% without cashback loses in the long run, whatever the bankroll.
    EXPECT_TRUE(f.lifetimeCertain);
    EXPECT_EQ(*f.lifetimeRisk, 1);
    EXPECT_TRUE(std::isinf(f.lifetimeBankroll[0]));
}

TEST(BankrollReport, AMemoKeepsTheTripWhileOnlyTheBankrollAndCashbackChange) {
    WorkerPool pool(2);
    TripMemo memo;
    BankrollQuestion question = lifetimeQuestion(0.01, 160);
    question.tripRounds = 1600;
    const auto first = bankrollReport(jacksTables(), question, pool, {}, &memo);
    const auto kept = memo.find(0, jacksTables().chosen, 1, 1600, question.tripWorkLimit);
    ASSERT_TRUE(first && kept && kept->ruin);

    // Same hands and same number of deals, another bankroll and cashback: the kept trip covers
    // every bankroll, so only the reading of it changes.
    BankrollQuestion other = lifetimeQuestion(0.005, 200);
    other.tripRounds = 1600;
    const auto second = bankrollReport(jacksTables(), other, pool, {}, &memo);
    ASSERT_TRUE(second.has_value());
    // The same pointer as before shows that the trip was reused and not worked out again to equal
    // values.
    EXPECT_EQ(memo.find(0, jacksTables().chosen, 1, 1600, other.tripWorkLimit)->ruin, kept->ruin);
    // Worked out without the memo and compared exactly, so a reused trip must give the same bits
    // as a new one.
    const StrategyBankroll fresh = jacksReport(other).chosen;
    EXPECT_EQ(second->chosen.tripRisk, fresh.tripRisk);
    EXPECT_EQ(second->chosen.tripBankroll, fresh.tripBankroll);
    EXPECT_EQ(second->chosen.lifetimeRisk, fresh.lifetimeRisk);
    // Guards against the memo handing back the first question's answer: 200 bets must not carry
    // the risk of 160.
    EXPECT_NE(second->chosen.tripRisk, first->chosen.tripRisk);

    // Another trip length does need new work, and its trip takes the place of the old one:
    // afterwards the 1,600 hands are no longer found and the 1,000 are.
    other.tripRounds = 1000;
    ASSERT_TRUE(bankrollReport(jacksTables(), other, pool, {}, &memo).has_value());
    EXPECT_FALSE(memo.find(0, jacksTables().chosen, 1, 1600, other.tripWorkLimit).has_value());
    EXPECT_TRUE(memo.find(0, jacksTables().chosen, 1, 1000, other.tripWorkLimit).has_value());
}

TEST(BankrollReport, StopsWhenAsked) {
    std::stop_source stop;
    // Asked before any work begins, so the outcome does not depend on timing. Both the report and
    // the preparation of tables must then come back empty.
    stop.request_stop();
    WorkerPool pool(2);
    BankrollQuestion question = lifetimeQuestion(0.01);
    question.tripRounds = 100;
    EXPECT_FALSE(bankrollReport(jacksTables(), question, pool, stop.get_token()).has_value());
    EXPECT_FALSE(prepareBankrollTables(test::sharedPreparedGame(JacksOrBetter), jacksPays, maxCoins, PlayStrategy::Basic,
                                       pool, stop.get_token())
                     .has_value());
}

TEST(BankrollStrategy, EveryNameAPlayerMayGiveNamesItsStrategy) {
    EXPECT_EQ(playStrategyNamed("simple"), PlayStrategy::Beginner);
    EXPECT_EQ(playStrategyNamed("expert"), PlayStrategy::Advanced);
    EXPECT_EQ(playStrategyNamed("basic"), PlayStrategy::Basic);
    EXPECT_EQ(playStrategyNamed("perfect"), PlayStrategy::Perfect);
    // Names are matched by case, so only the lower case words are accepted.
    EXPECT_FALSE(playStrategyNamed("Basic").has_value());
    // Perfect play follows no chart, so it has no tier.
    EXPECT_EQ(tierOf(PlayStrategy::Perfect), std::nullopt);
    // Each strategy's own name leads back to it.
    for (const PlayStrategy s : {PlayStrategy::Perfect, PlayStrategy::Beginner, PlayStrategy::Recreational,
                                 PlayStrategy::Basic, PlayStrategy::Advanced})
        EXPECT_EQ(playStrategyNamed(nameOf(s)), s) << nameOf(s);
    for (const std::string_view word : playStrategyWords()) EXPECT_TRUE(playStrategyNamed(word).has_value()) << word;
}

TEST(BankrollCommand, RowsForProgramsAreTheReportsFigures) {
    // The same question is put to the tool in percent and bets and to the report as a fraction and
    // coins: --cashback 1 is 0.01, and --bankroll 160 is 800 coins.
    const auto run = test::runOddsTool("bankroll 0 --cashback 1 --bankroll 160 --hands 1600 --tsv --threads 2");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    BankrollQuestion question = lifetimeQuestion(0.01, 160);
    question.tripRounds = 1600;
    const StrategyBankroll f = jacksReport(question).chosen;
    std::istringstream lines(run.out);
    std::vector<std::string> names;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        names.push_back(name);
        double value = 0;
        // Only these rows have their figure right after the name. The trip row carries the deals
        // and the bets first and is read further down.
        if (name == "return" || name == "variance" || name == "covariance") fields >> value;
        if (name == "return") {
            EXPECT_NEAR(value, f.returnFraction, 1e-9);
        } else if (name == "variance") {
            EXPECT_NEAR(value, f.roundVariance, 1e-7);
        } else if (name == "covariance") {
            EXPECT_NEAR(value, f.covariance, 1e-8);
        }
        if (name == "trip") {
            double rounds = 0, bets = 0;
            fields >> rounds >> bets >> value;
            EXPECT_EQ(rounds, 1600);
            EXPECT_EQ(bets, 160);
            EXPECT_NEAR(value, *f.tripRisk, 1e-10);
        }
    }
    // Programs read these rows by name and position, so their order and number are fixed here:
    // four lifetime rows, one for each risk level, and three tripneed rows, one for each survival
    // level.
    const std::vector<std::string> expected = {"return",   "variance", "covariance", "lifetime", "lifetime", "lifetime",
                                               "lifetime", "risk",     "trip",       "tripneed", "tripneed", "tripneed"};
    EXPECT_EQ(names, expected) << run.out;
    EXPECT_NE(run.out.find("tripneed\t1600\t0.99\t" + std::to_string(f.tripBankroll[2]) + "\n"), std::string::npos);
    EXPECT_NE(run.out.find("lifetime\t0.01\t7256\n"), std::string::npos) << run.out;
}

// Rounded up, a bankroll named for a risk carries at most that risk, and one bet less carries more.
TEST(BankrollCommand, EachBankrollNamedCarriesAtMostItsRisk) {
    const StrategyBankroll f = jacksReport(lifetimeQuestion(0.05)).chosen;
    for (std::size_t l = 0; l < lifetimeRiskLevels.size(); ++l) {
        const double bets = f.lifetimeBankroll[l];
        EXPECT_EQ(bets, std::floor(bets)) << "not whole bets at level " << l;
        // The pair pins the rounding from both sides: if the named bankroll were rounded down its
        // own risk would be too high, and if it were a bet too large the one below would already
        // be enough.
        for (const double tried : {bets, bets - 1}) {
            const auto run = test::runOddsTool("bankroll 0 --cashback 5 --tsv --bankroll " + std::to_string(std::llround(tried)));
            ASSERT_EQ(run.status, 0) << run.err;
            // With no --hands there are no trip rows. The five characters skipped below are the
            // word risk and its tab, after which come the bets and then the risk.
            const std::size_t at = run.out.find("risk\t");
            ASSERT_NE(at, std::string::npos) << run.out;
            double named = 0, risk = 0;
            std::istringstream(run.out.substr(at + 5)) >> named >> risk;
            if (tried == bets) {
                EXPECT_LE(risk, lifetimeRiskLevels[l]) << tried << " bets";
            } else {
                EXPECT_GT(risk, lifetimeRiskLevels[l]) << tried << " bets, one less than named, is enough";
            }
        }
    }
}

// What cannot be given is still an answer, so the status is 0. In words the tool says so; in rows
// it writes inf for a bankroll that no amount reaches and na for trip figures that were not worked
// out.
TEST(BankrollCommand, SaysWhatItCannotGive) {
    const auto certain = test::runOddsTool("bankroll 0 --hands 3000 --plays 50");
    ASSERT_EQ(certain.status, 0) << certain.err;
    EXPECT_NE(certain.out.find("the lifetime risk of ruin is 100% from any bankroll"), std::string::npos) << certain.out;
    EXPECT_NE(certain.out.find("A trip of 3,000 deals (150,000 hands): its figures are not given."), std::string::npos)
        << certain.out;
    const auto rows = test::runOddsTool("bankroll 0 --hands 3000 --plays 50 --bankroll 50 --tsv");
    ASSERT_EQ(rows.status, 0) << rows.err;
    EXPECT_NE(rows.out.find("lifetime\t0.5\tinf\n"), std::string::npos) << rows.out;
    EXPECT_NE(rows.out.find("risk\t50\t1\n"), std::string::npos) << rows.out;
    EXPECT_NE(rows.out.find("trip\t3000\t50\tna\n"), std::string::npos) << rows.out;
    EXPECT_NE(rows.out.find("tripneed\t3000\t0.9\tna\n"), std::string::npos) << rows.out;
}

TEST(BankrollCommand, TenHandsOverAThousandDealsAreAnsweredWithHowCloseTheyAre) {
    const auto ten = test::runOddsTool("bankroll 0 --plays 10 --hands 1000 --bankroll 800");
    ASSERT_EQ(ten.status, 0) << ten.err;
    EXPECT_NE(ten.out.find("A trip of 1,000 deals (10,000 hands).\nFrom 800 bets the risk of ruin on the trip is "),
              std::string::npos) << ten.out;
    EXPECT_NE(ten.out.find("Each risk on the trip is exact to within 2e-13."), std::string::npos) << ten.out;
    const auto rows = test::runOddsTool("bankroll 0 --plays 10 --hands 1000 --tsv");
    ASSERT_EQ(rows.status, 0) << rows.err;
    // Ten hands over 1,000 deals are within the work limit, so no figure may be marked as missing.
    EXPECT_EQ(rows.out.find("\tna\n"), std::string::npos) << rows.out;
}

TEST(BankrollCommand, BadInputGetsOneLineAndStatusTwo) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"bankroll 0 --tier best", "--tier 'best' is not perfect|beginner|recreational|basic|advanced|simple|expert"},
        {"bankroll 0 --plays 0", "--plays '0' is not a number of hands 1..100"},
        {"bankroll 0 --plays 101", "--plays '101' is not"},
        {"bankroll 0 --cashback 20.5", "--cashback '20.5' is not a percentage 0..20"},
        {"bankroll 0 --cashback inf", "--cashback 'inf' is not"},
        {"bankroll 0 --cashback -1", "--cashback '-1' is not"},
        {"bankroll 0 --bankroll 1.5", "--bankroll '1.5' is not a whole number of bets"},
        {"bankroll 0 --hands 0", "--hands '0' is not a number of deals"},
        {"bankroll 0 --hands", "--hands needs a value"},
        {"bankroll 0 --tsv --tsv", "--tsv is given twice"},
        {"bankroll 0 --plays 3 --plays 5", "--plays is given twice"},
        {"bankroll 0 --patterns", "unknown option '--patterns' for bankroll"},
        {"bankroll 6", "the variation '6' is not 0..5"},
        {"return 0 --tsv", "unknown option '--tsv' for return"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args);
        const auto run = test::runOddsTool(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        // The first line break must be the last character, which makes the message exactly one
        // line. On an empty error text both sides would be npos and equal, so it is the check for
        // the message above that catches a silent failure.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

}  // namespace

}  // namespace zarvik::strategy
