// The table's model of styled rows, a delegate that lays out each cell's rich text once, and
// the view that reports header clicks, Enter and double clicks by row id.
#include "platform/qt/qt_table.h"

#include <QAbstractTextDocumentLayout>
#include <QCache>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <algorithm>

#include "platform/qt/qt_styled_html.h"

namespace zarvik::platform {

namespace {

constexpr int htmlRole = StyledRows::htmlRole;
constexpr int cellPadding = 4;
// Columns are fitted to this many rows at most: a record of thousands would take long.
constexpr int rowsMeasured = 100;
// Below this the table gives up growing smaller with its window.
constexpr QSize smallestTable(200, 120);
// The selection is tinted this much of the desktop's highlight over the base, so that the
// runs keep colours one can read on it.
constexpr qreal selectionTint = 0.35;

// Laid-out cells kept for repainting: parsing a cell's rich text costs more than drawing it.
constexpr int keptCellLayouts = 2048;

class StyledCellDelegate final : public QStyledItemDelegate {
public:
    explicit StyledCellDelegate(QObject* parent) : QStyledItemDelegate(parent), layouts_(keptCellLayouts) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        cell.text.clear();
        const QWidget* widget = cell.widget;
        QStyle* style = widget != nullptr ? widget->style() : nullptr;
        if (style == nullptr) return;
        // The ground, the selection and the focus frame as the style draws them; the text over it.
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        const QRect area = option.rect.adjusted(cellPadding, 0, -cellPadding, 0);
        QTextDocument& document = layoutOf(cell, index);
        if (document.textWidth() != area.width()) document.setTextWidth(area.width());
        const qreal top = area.top() + (area.height() - document.size().height()) / 2;
        painter->save();
        painter->setClipRect(area);
        painter->translate(area.left(), top);
        QAbstractTextDocumentLayout::PaintContext context;
        document.documentLayout()->draw(painter, context);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        QTextDocument& document = layoutOf(cell, index);
        return QSize(int(document.idealWidth()) + 2 * cellPadding + 1, int(document.size().height()) + cellPadding);
    }

private:
    // One cell's rich text laid out as it is painted and measured; the same text in the same
    // font and alignment is laid out once.
    QTextDocument& layoutOf(const QStyleOptionViewItem& cell, const QModelIndex& index) const {
        const Qt::Alignment across = cell.displayAlignment & Qt::AlignHorizontal_Mask;
        const QString html = index.data(htmlRole).toString();
        const QString key = html + QChar(0) + cell.font.key() + QChar(0) + QString::number(int(across));
        if (QTextDocument* kept = layouts_.object(key)) return *kept;
        auto* document = new QTextDocument;
        document->setDocumentMargin(0);
        document->setDefaultFont(cell.font);
        QTextOption text;
        text.setWrapMode(QTextOption::NoWrap);
        text.setAlignment(across);
        document->setDefaultTextOption(text);
        document->setHtml(html);
        layouts_.insert(key, document);
        return *document;
    }

    mutable QCache<QString, QTextDocument> layouts_;
};

QPalette tintedSelection(QPalette palette) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor highlight = palette.color(group, QPalette::Highlight);
        const QColor base = palette.color(group, QPalette::Base);
        const auto mix = [](int over, int under) { return int(under + (over - under) * selectionTint); };
        palette.setColor(group, QPalette::Highlight,
                         QColor(mix(highlight.red(), base.red()), mix(highlight.green(), base.green()),
                                mix(highlight.blue(), base.blue())));
        palette.setColor(group, QPalette::HighlightedText, palette.color(group, QPalette::Text));
    }
    return palette;
}

}  // namespace

StyledRows::StyledRows(std::vector<TableColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

void StyledRows::setRows(std::vector<TableRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int StyledRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int StyledRows::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

const StyledLine& StyledRows::cell(const QModelIndex& index) const {
    static const StyledLine empty;
    const TableRow& row = rows_[std::size_t(index.row())];
    return std::size_t(index.column()) < row.cells.size() ? row.cells[std::size_t(index.column())] : empty;
}

QVariant StyledRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    switch (role) {
        case Qt::DisplayRole: return QString::fromStdString(cell(index).plain());
        case htmlRole: return styledLineHtml(cell(index));
        case rowIdRole: return rows_[std::size_t(index.row())].id;
        case Qt::TextAlignmentRole:
            return int((columns_[std::size_t(index.column())].alignRight ? Qt::AlignRight : Qt::AlignLeft) |
                       Qt::AlignVCenter);
        default: return {};
    }
}

QVariant StyledRows::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const TableColumn& column = columns_[std::size_t(section)];
    if (role == Qt::DisplayRole) return QString::fromUtf8(column.title.data(), qsizetype(column.title.size()));
    if (role == Qt::TextAlignmentRole) return int((column.alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

StyledTable::StyledTable(const std::vector<TableColumn>& columns, QSize opening, QWidget* parent)
    : QTableView(parent), rows_(new StyledRows(columns, this)), opening_(opening) {
    setModel(rows_);
    setItemDelegate(new StyledCellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setPalette(tintedSelection(palette()));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().lineSpacing() + 2 * cellPadding);
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setStretchLastSection(true);
    header->setHighlightSections(false);
    header->setResizeContentsPrecision(rowsMeasured);
    setMinimumSize(smallestTable.boundedTo(opening));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    showSort();

    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (sortAsked) sortAsked(column);
    });
    // The header flips its arrow on a click by itself; it shows the game's order only.
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        const Qt::SortOrder wanted = sort_.descending ? Qt::DescendingOrder : Qt::AscendingOrder;
        if (column != sort_.column || order != wanted) showSort();
    });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { activate(index); });
}

void StyledTable::showSort() {
    horizontalHeader()->setSortIndicator(sort_.column, sort_.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

std::optional<int> StyledTable::selectedRowId() const {
    const QModelIndexList chosen = selectionModel() != nullptr ? selectionModel()->selectedRows() : QModelIndexList{};
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.front().data(StyledRows::rowIdRole).toInt();
}

void StyledTable::setRows(const std::vector<TableRow>& rows, TableSort sort) {
    const std::optional<int> selected = selectedRowId();
    sort_ = sort;
    showSort();
    rows_->setRows(rows);
    int selectedRow = -1;
    if (selected) {
        for (std::size_t r = 0; r < rows.size() && selectedRow < 0; ++r)
            if (rows[r].id == *selected) selectedRow = int(r);
    }
    if (selectedRow >= 0) {
        const QModelIndex at = rows_->index(selectedRow, 0);
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(at);
    } else {
        selectionModel()->clear();
    }
    fitColumns();
}

void StyledTable::fitColumns() {
    // A column grows to what its cells and title need, never shrinks: new rows may be wider
    // (the dates of all sessions where games were numbered), and a column the player widened
    // stays as wide.
    QHeaderView* header = horizontalHeader();
    for (int column = 0; column < rows_->columnCount(); ++column) {
        const int needed = std::max(sizeHintForColumn(column), header->sectionSizeHint(column));
        if (columnWidth(column) < needed) setColumnWidth(column, needed);
    }
}

void StyledTable::keyPressEvent(QKeyEvent* event) {
    // Enter belongs to the table even without a selection, as the arrows do.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (const std::optional<int> id = selectedRowId(); id && rowActivated) rowActivated(*id);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void StyledTable::activate(const QModelIndex& index) {
    if (index.isValid() && rowActivated) rowActivated(index.data(StyledRows::rowIdRole).toInt());
}

}  // namespace zarvik::platform
