// The table's drawn parts and the announcer as accessible objects: children of the client
// area's own interface, which Qt's bridge puts on the AT-SPI bus like any widget's.
#include "platform/qt/qt_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include "platform/qt/qt_window.h"

namespace zarvik::platform {

namespace {

// Turns the list of drawn items into accessibility objects Qt can query, and into events for what
// changed. One Model holds the items, the ids of their registered interfaces and the announcement;
// part interfaces read it on each query instead of keeping copies. Qt reaches the parts through
// the client area's interface, which a factory builds once exposeTable has recorded that widget.
// Later calls compare the new items with the old ones and raise events for the differences.
// Announcements are dropped until a client area has been exposed.
QString qText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// CardSlot maps to a check box so that the checked flag set in state() belongs to a role that has
// one. The return after the switch covers a value outside the enumerators.
QAccessible::Role roleOf(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::CardSlot: return QAccessible::CheckBox;
        case AccessibleRole::PayTable: return QAccessible::Table;
        case AccessibleRole::PayRow: return QAccessible::Row;
        case AccessibleRole::Figure: return QAccessible::StaticText;
        case AccessibleRole::Banner: return QAccessible::Graphic;
    }
    return QAccessible::StaticText;
}

}  // namespace

// Parts and the served pointer refer to this object by address, so it lives on the heap and must
// not move while any interface is registered.
struct QtAccessibility::Model {
    QtWindow& window;
    QPointer<QWidget> table;  // the client area the parts lie on
    std::vector<AccessibleItem> items;
    std::vector<QAccessible::Id> partIds;  // one per item, owned by Qt's cache
    // Zero means not registered yet.
    QAccessible::Id announcerId = 0;
    QString announcement;

    QAccessibleInterface* tableInterface() const {
        return table ? QAccessible::queryAccessibleInterface(table.data()) : nullptr;
    }
    // Takes the same numbering as PartInterface: -1 is the announcer, 0 and up are items. The
    // result is null for an index past the registered parts, so callers check it or pass it to
    // send(), which ignores null.
    QAccessibleInterface* part(int index) const {
        if (index < 0) return QAccessible::accessibleInterface(announcerId);
        return index < static_cast<int>(partIds.size()) ? QAccessible::accessibleInterface(partIds[index]) : nullptr;
    }
};

namespace {

using Model = QtAccessibility::Model;

// A part of the table, by its place in the model's list; -1 is the announcer.
class PartInterface final : public QAccessibleInterface, public QAccessibleTextInterface {
public:
    PartInterface(const Model& model, int index) : model_(model), index_(index) {}

    // The QPointer clears itself when the widget is destroyed, so the parts turn invalid without
    // anyone telling the model.
    bool isValid() const override { return !model_.table.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return model_.table ? model_.table->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return model_.tableInterface(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return {};
        if (index_ < 0) return model_.announcement;
        return item() ? qText(item()->name) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        const AccessibleItem* it = item();
        // The announcer has no item and so no rectangle; an item without width has none either.
        if (!model_.table || it == nullptr || it->where.right <= it->where.left) return {};
        const QPoint topLeft = model_.table->mapToGlobal(QPoint(it->where.left, it->where.top));
        // Right and bottom are exclusive: left 10 and right 60 give a width of 50. The corner is
        // mapped first because Qt expects screen coordinates here.
        return {topLeft, QSize(it->where.right - it->where.left, it->where.bottom - it->where.top)};
    }
    QAccessible::Role role() const override {
        if (index_ < 0) return QAccessible::StatusBar;
        return item() ? roleOf(item()->role) : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        const AccessibleItem* it = item();
        if (it == nullptr) return s;
        s.checkable = it->checkable;
        s.checked = it->checked;
        // Only pay rows can be selected; an item's `marked` flag is what readers hear as selected.
        s.selectable = it->role == AccessibleRole::PayRow;
        s.selected = it->marked;
        s.readOnly = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: with two base classes the text interface lies at another address than
        // `this`, and a void pointer would lose the difference. Drawn parts offer no text
        // interface, only a name.
        if (index_ < 0 && type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }

    // The announcer's text, for readers that follow text changes.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return model_.announcement.mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(model_.announcement.size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = *end = 0;
        return {};
    }

private:
    // The bounds check is needed while exposeTable shrinks the list: the items are replaced first,
    // so a part about to be removed briefly has no item.
    const AccessibleItem* item() const {
        return index_ >= 0 && index_ < static_cast<int>(model_.items.size()) ? &model_.items[index_] : nullptr;
    }
    const Model& model_;
    int index_;
};

// Set for the lifetime of one QtAccessibility; a single model is served at a time.
Model* servedModel = nullptr;

// The client area: its own widgets (the push buttons), then its drawn parts in reading
// order, then the announcer. It reads the model through servedModel, since Qt may keep it
// until the widget goes, after the model is gone.
class TableInterface final : public QAccessibleWidget {
public:
    explicit TableInterface(QWidget* table) : QAccessibleWidget(table, QAccessible::Pane, QStringLiteral("Table")) {}

    int childCount() const override { return widgets() + parts() + (servedModel != nullptr ? 1 : 0); }
    QAccessibleInterface* child(int index) const override {
        if (index < widgets()) return QAccessibleWidget::child(index);
        const int part = index - widgets();
        // With 3 buttons and 10 parts, indices 0 to 2 are buttons, 3 to 12 parts and 13 the
        // announcer, where `part` equals parts(). That is why only a larger value is refused.
        if (servedModel == nullptr || part < 0 || part > parts()) return nullptr;
        return servedModel->part(part == parts() ? -1 : part);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (this->child(i) == child) return i;
        }
        return -1;
    }

private:
    int widgets() const { return QAccessibleWidget::childCount(); }
    static int parts() { return servedModel != nullptr ? static_cast<int>(servedModel->partIds.size()) : 0; }
};

// Returning null leaves every other object to Qt's remaining factories. The cast holds because the
// object was just found to be the table widget.
QAccessibleInterface* tableFactory(const QString&, QObject* object) {
    if (servedModel == nullptr || object == nullptr || object != servedModel->table.data()) return nullptr;
    return new TableInterface(static_cast<QWidget*>(object));
}

void send(QAccessibleInterface* iface, QAccessible::Event type) {
    if (iface == nullptr) return;
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

// The flags say which states changed, not their new values: a card that becomes unchecked also
// sends checked = true here, and the reader then asks state() for the result.
void sendState(QAccessibleInterface* iface, bool checked, bool selected) {
    if (iface == nullptr) return;
    QAccessible::State changed;
    changed.checked = checked;
    changed.selected = selected;
    QAccessibleStateChangeEvent event(iface, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

// The table is still null at this point, so the factory matches nothing until exposeTable records
// a client area.
QtAccessibility::QtAccessibility(QtWindow& window) : model_(std::make_unique<Model>(Model{window, {}, {}, {}, 0, {}})) {
    servedModel = model_.get();
    QAccessible::installFactory(tableFactory);
}

QtAccessibility::~QtAccessibility() {
    // Cleared first, so that a table interface Qt still keeps reports just its own widgets. The
    // parts must go before the model they refer to.
    servedModel = nullptr;
    QAccessible::removeFactory(tableFactory);
    for (QAccessible::Id id : model_->partIds) QAccessible::deleteAccessibleInterface(id);
    if (model_->announcerId != 0) QAccessible::deleteAccessibleInterface(model_->announcerId);
}

void QtAccessibility::exposeTable(const std::vector<AccessibleItem>& items) {
    Model& m = *model_;
    QWidget* client = m.window.clientArea();
    if (client != m.table.data()) {
        // A client area asked about before it was known got Qt's plain interface: drop it,
        // so that the next question reaches the factory.
        m.table = client;
        if (client == nullptr) return;
        // The table is already recorded, so a client never asked about before gets its
        // TableInterface from this very query and keeps it.
        if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(client);
            cached != nullptr && dynamic_cast<TableInterface*>(cached) == nullptr) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
        }
        // Registration hands the interface to Qt's cache. The announcer is made once and serves
        // later client areas too, since it finds the table through the model.
        if (m.announcerId == 0) m.announcerId = QAccessible::registerAccessibleInterface(new PartInterface(m, -1));
    }
    // The new items are in place before any event goes out, so a reader that answers an event with
    // a query gets the new values.
    const std::vector<AccessibleItem> before = std::exchange(m.items, items);
    while (m.partIds.size() > items.size()) {
        // The event needs a living interface, so it precedes the deletion. Removing from the back
        // keeps the index of each remaining part: going from 5 items to 3 drops 4, then 3.
        send(m.part(static_cast<int>(m.partIds.size()) - 1), QAccessible::ObjectDestroyed);
        QAccessible::deleteAccessibleInterface(m.partIds.back());
        m.partIds.pop_back();
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int index = static_cast<int>(i);
        if (i >= m.partIds.size()) {
            m.partIds.push_back(QAccessible::registerAccessibleInterface(new PartInterface(m, index)));
            send(m.part(index), QAccessible::ObjectCreated);
            continue;
        }
        // There is an old item for every part that existed before, as ids and items have equal
        // counts after each call. From 3 items to 5, parts 0 to 2 are compared while 3 and 4 take
        // the branch above.
        const AccessibleItem& was = before[i];
        if (was.name != items[i].name) send(m.part(index), QAccessible::NameChanged);
        const bool checkedChanged = was.checked != items[i].checked;
        const bool selectedChanged = was.marked != items[i].marked;
        if (checkedChanged || selectedChanged) sendState(m.part(index), checkedChanged, selectedChanged);
    }
}

void QtAccessibility::announce(std::string_view text) {
    Model& m = *model_;
    if (m.announcerId == 0) return;
    // Stored before the events for the same reason as the items; the old text is kept for the
    // update event, which reports a replacement from position 0. Repeating the same text still
    // sends both events.
    const QString old = std::exchange(m.announcement, qText(text));
    QAccessibleInterface* announcer = m.part(-1);
    send(announcer, QAccessible::NameChanged);
    QAccessibleTextUpdateEvent update(announcer, 0, old, m.announcement);
    QAccessible::updateAccessibility(&update);
}

void QtAccessibility::setViewText(const View& view, std::string_view text) {
    ViewWidget* widget = model_->window.views().viewOf(view.surface);
    if (widget == nullptr) return;
    // The first line names the view; the whole text is its description, read in order.
    const QString whole = qText(text);
    const QString name = whole.section(QLatin1Char('\n'), 0, 0).trimmed();
    // Setting a name or description makes Qt notify readers, so unchanged texts are left alone.
    if (widget->accessibleName() != name) widget->setAccessibleName(name);
    if (widget->accessibleDescription() != whole) widget->setAccessibleDescription(whole);
}

void QtAccessibility::setButtonActsNow(ButtonHandle button, bool actsNow) {
    QPushButton* widget = model_->window.button(button);
    if (widget == nullptr) return;
    // Orca reads a description after the name and the role; a disabled state would grey the
    // button, which the table never does.
    const QString description = actsNow ? QString() : QStringLiteral("Does nothing now");
    // A null QString equals an empty one, so a button that acts and never had a description is not
    // touched.
    if (widget->accessibleDescription() != description) widget->setAccessibleDescription(description);
}

}  // namespace zarvik::platform
