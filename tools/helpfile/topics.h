// The help topics and their context numbers; the viewer opens context 1, the contents.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zarvik::help {

// Gives each help topic a number, a title and a function that builds its text, tied together in
// one constant table. Numbers run on from 1, so a topic inserted in the middle renumbers those
// after it, while one added at the end leaves them alone.
enum Context : int {
    ContentsTopic = 1,
    HowToPlayTopic,
    HandsTopic,
    VariationsTopic,
    PayTablesTopic,
    DoubleUpTopic,
    CasinoTopic,
    ProgressiveTopic,
    StatisticsTopic,
    MenuTopic,
    MoreCashTopic,
    TrainerTopic,
    KeyboardTopic,
    ChartTopic,
    ReviewTopic,
    BankrollTopic,
    ChartWordsTopic,
};

// body is a plain function pointer, so the text is built only when it is called.
struct Topic {
    Context context;
    std::string_view title;
    std::string (*body)();  // the topic's text after its heading
};

std::string contentsBody();
std::string howToPlayBody();
std::string handsBody();
std::string variationsBody();
std::string payTablesBody();
std::string doubleUpBody();
std::string casinoBody();
std::string progressiveBody();
std::string statisticsBody();
std::string menuBody();
std::string moreCashBody();
std::string trainerBody();
std::string keyboardBody();
std::string chartBody();
std::string reviewBody();
std::string bankrollBody();
std::string chartWordsBody();

// Order here differs from the numbers: ChartWordsTopic is 17 but stands at index 14, so match on
// context, not position. With fewer than 17 rows, the rest would have context 0 and a null body.
inline constexpr std::array<Topic, 17> topics = {{
    {ContentsTopic, "Zarvik Help", contentsBody},
    {HowToPlayTopic, "How to play", howToPlayBody},
    {HandsTopic, "Poker hands", handsBody},
    {VariationsTopic, "The six variations", variationsBody},
    {PayTablesTopic, "Pay tables", payTablesBody},
    {DoubleUpTopic, "Double up", doubleUpBody},
    {CasinoTopic, "The casino presentation", casinoBody},
    {ProgressiveTopic, "The progressive meter", progressiveBody},
    {StatisticsTopic, "Statistics on the panels", statisticsBody},
    {MenuTopic, "Menu commands", menuBody},
    {MoreCashTopic, "Get more cash", moreCashBody},
    {TrainerTopic, "The strategy trainer", trainerBody},
    {KeyboardTopic, "Playing from the keyboard", keyboardBody},
    {ChartTopic, "Reading a strategy chart", chartBody},
    {ChartWordsTopic, "The words of a strategy chart", chartWordsBody},
    {ReviewTopic, "Learning from your mistakes", reviewBody},
    {BankrollTopic, "How much money to bring", bankrollBody},
}};

}  // namespace zarvik::help
