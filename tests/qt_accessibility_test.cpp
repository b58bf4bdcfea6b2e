// The table's parts and the announcer as Qt's accessibility sees them: under the client area,
// after its own widgets, with their names, roles, states and screen rectangles.
#include <QAccessible>
#include <QPushButton>

#include "platform/qt/qt_accessibility.h"
#include "tests/qt_window_fixture.h"

namespace zarvik::test {
namespace {

using platform::AccessibleItem;
using platform::AccessibleRole;

// Builds one entry as the table would hand it over. Only card slots are checkable; for the other
// roles the checked flag stays at its default in these tests.
AccessibleItem item(AccessibleRole role, std::string name, platform::Rect where = {}, bool checked = false,
                    bool marked = false) {
    AccessibleItem it;
    it.role = role;
    it.name = std::move(name);
    it.where = where;
    it.checkable = role == AccessibleRole::CardSlot;
    it.checked = checked;
    it.marked = marked;
    return it;
}

// The window belongs to the base fixture, so it exists before the reader that refers to it and
// outlives it. Each test calls create() first, since the client area is queried from the window.
struct AccessibleTable : WindowFixture {
    // Made before the window, as the platform makes it, so that Qt asks its factory.
    platform::QtAccessibility reader{window};

    QAccessibleInterface* table() const { return QAccessible::queryAccessibleInterface(window.clientArea()); }
    // The children after the client area's own widgets.
    std::vector<QAccessibleInterface*> parts() const {
        std::vector<QAccessibleInterface*> out;
        QAccessibleInterface* t = table();
        for (int i = 0; i < t->childCount(); ++i) {
            QAccessibleInterface* c = t->child(i);
            // An interface for a widget has that widget as its object, while the table's parts
            // have none. This tells them apart without counting the buttons.
            if (c != nullptr && c->object() == nullptr) out.push_back(c);
        }
        return out;
    }
};

TEST_F(AccessibleTable, ThePartsStandUnderTheClientAreaWithTheirRolesAndStates) {
    create();
    // A single real button, so that the parts start at child 1 and their order after the widgets
    // can be checked.
    window.createButton("Deal cards", {20, 245, 120, 285});
    showAndExpose();
    reader.exposeTable({item(AccessibleRole::CardSlot, "Card 1: King of hearts", {4, 80, 124, 240}, true),
                        item(AccessibleRole::CardSlot, "Card 2: face down", {132, 80, 252, 240}, false),
                        item(AccessibleRole::PayTable, "Pay table for 1 coin"),
                        item(AccessibleRole::PayRow, "Two pair: pays 2 coins, total 0", {}, false, true),
                        item(AccessibleRole::Figure, "Wealth: $20.00")});
    QAccessibleInterface* t = table();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(QAccessible::Name), "Table");
    EXPECT_EQ(t->child(0)->role(), QAccessible::Button) << "the push buttons come first, as widgets";
    EXPECT_EQ(t->child(0)->text(QAccessible::Name), "Deal cards");

    const auto p = parts();
    // The announcer is not in the list handed over; the reader adds it after the last part.
    ASSERT_EQ(p.size(), 6u) << "five parts and the announcer";
    const QAccessible::Role roles[] = {QAccessible::CheckBox, QAccessible::CheckBox, QAccessible::Table,
                                       QAccessible::Row,      QAccessible::StaticText, QAccessible::StatusBar};
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i]->role(), roles[i]) << i;
        EXPECT_EQ(p[i]->parent(), t) << i;
        // One higher than the index in p, because the push button is child 0. The index has to
        // agree with child(), as a screen reader moves between parts by both.
        EXPECT_EQ(t->indexOfChild(p[i]), static_cast<int>(i) + 1) << i;
    }
    EXPECT_EQ(p[0]->text(QAccessible::Name), "Card 1: King of hearts");
    EXPECT_TRUE(p[0]->state().checkable);
    EXPECT_TRUE(p[0]->state().checked);
    EXPECT_FALSE(p[1]->state().checked);
    // The marked flag of an item comes out as the selected state, and the unmarked figure after it
    // shows that the flag is not set for all.
    EXPECT_TRUE(p[3]->state().selected) << "the winning row is marked";
    EXPECT_FALSE(p[4]->state().selected);
    // Item rectangles are in client coordinates, but accessibility reports screen ones. The corner
    // is mapped once the window is shown, and 132 to 252 by 80 to 240 gives a size of 120 by 160.
    const QPoint corner = window.clientArea()->mapToGlobal(QPoint(132, 80));
    EXPECT_EQ(p[1]->rect(), QRect(corner, QSize(120, 160)));
}

TEST_F(AccessibleTable, ANewListReplacesTheOldAndTheAnnouncerCarriesEachText) {
    create();
    showAndExpose();
    reader.exposeTable({item(AccessibleRole::CardSlot, "Card 1: face down"), item(AccessibleRole::PayRow, "Flush"),
                        item(AccessibleRole::Figure, "Wealth: $20.00")});
    // Shorter than the first list on purpose: a part left over from the old one would show up in
    // the count below, which is two parts and the announcer.
    reader.exposeTable({item(AccessibleRole::CardSlot, "Card 1: Ace of spades", {}, true),
                        item(AccessibleRole::Figure, "Wealth: $19.75")});
    // Fetched after the second list, so that no pointer to a part of the first is used.
    auto p = parts();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0]->text(QAccessible::Name), "Card 1: Ace of spades");
    EXPECT_TRUE(p[0]->state().checked);
    EXPECT_EQ(p[1]->role(), QAccessible::StaticText);
    EXPECT_EQ(p[1]->text(QAccessible::Name), "Wealth: $19.75");

    // The same interface is kept through both announcements, so its text has to change in place.
    // It stays empty until something is announced.
    QAccessibleInterface* announcer = p[2];
    EXPECT_EQ(announcer->text(QAccessible::Name), "");
    for (const char* text : {"Dealt: Ace of spades. Nothing", "Ace of spades held"}) {
        reader.announce(text);
        EXPECT_EQ(announcer->text(QAccessible::Name), text);
        QAccessibleTextInterface* words = announcer->textInterface();
        ASSERT_NE(words, nullptr);
        // Reading from 0 to characterCount() covers the whole text, so the text interface has to
        // agree with the name, for readers that use either.
        EXPECT_EQ(words->text(0, words->characterCount()), text);
    }
}

TEST_F(AccessibleTable, AButtonThatWouldDoNothingNowSaysSoAndStaysEnabled) {
    create();
    const platform::ButtonHandle deal = window.createButton("Deal cards", {20, 245, 120, 285});
    showAndExpose();
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(window.button(deal));
    ASSERT_NE(button, nullptr);
    // The state is given by the button's handle and shown only in the description. The widget
    // stays enabled, so it can still be reached and pressed.
    reader.setButtonActsNow(deal, false);
    EXPECT_EQ(button->text(QAccessible::Description), "Does nothing now");
    EXPECT_FALSE(button->state().disabled) << "the table's buttons are never greyed";
    EXPECT_TRUE(window.button(deal)->isEnabled());
    reader.setButtonActsNow(deal, true);
    // The description has to be emptied again, or a button that works would still be read out as
    // doing nothing.
    EXPECT_EQ(button->text(QAccessible::Description), "");
}

}  // namespace
}  // namespace zarvik::test
