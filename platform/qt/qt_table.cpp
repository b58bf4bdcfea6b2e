// A tool window's table: styled cells under clickable column headers; the game sorts the
// rows, and the selection follows a row's id.
#include "platform/qt/qt_table.h"

#include <QAbstractTextDocumentLayout>
#include <QCache>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextDocument>

#include "platform/qt/qt_styled_html.h"

namespace zarvik::platform {

namespace {

// Where a cell keeps its rich text, and a row (in its first cell) its id.
constexpr int htmlRole = Qt::UserRole + 1;
constexpr int rowIdRole = Qt::UserRole + 2;
constexpr int cellPadding = 4;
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

StyledTable::StyledTable(const std::vector<TableColumn>& columns, QSize opening, QWidget* parent)
    : QTableWidget(0, int(columns.size()), parent), columns_(columns), opening_(opening) {
    QStringList titles;
    for (const TableColumn& column : columns) titles << QString::fromUtf8(column.title.data(), qsizetype(column.title.size()));
    setHorizontalHeaderLabels(titles);
    for (int c = 0; c < columnCount(); ++c)
        if (columns_[std::size_t(c)].alignRight)
            horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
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
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { activate(row); });
}

void StyledTable::showSort() {
    horizontalHeader()->setSortIndicator(sort_.column, sort_.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

std::optional<int> StyledTable::selectedRowId() const {
    const QList<QTableWidgetItem*> chosen = selectedItems();
    if (chosen.isEmpty()) return std::nullopt;
    const QTableWidgetItem* first = item(chosen.front()->row(), 0);
    if (first == nullptr) return std::nullopt;
    return first->data(rowIdRole).toInt();
}

void StyledTable::setRows(const std::vector<TableRow>& rows, TableSort sort) {
    const std::optional<int> selected = selectedRowId();
    sort_ = sort;
    showSort();
    clearContents();
    setRowCount(int(rows.size()));
    int selectedRow = -1;
    for (int r = 0; r < rowCount(); ++r) {
        const TableRow& row = rows[std::size_t(r)];
        for (int c = 0; c < columnCount(); ++c) {
            const StyledLine empty;
            const StyledLine& line = std::size_t(c) < row.cells.size() ? row.cells[std::size_t(c)] : empty;
            auto* cell = new QTableWidgetItem(QString::fromStdString(line.plain()));
            cell->setData(htmlRole, styledLineHtml(line));
            cell->setTextAlignment((columns_[std::size_t(c)].alignRight ? Qt::AlignRight : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
            if (c == 0) cell->setData(rowIdRole, row.id);
            setItem(r, c, cell);
        }
        if (selected && row.id == *selected) selectedRow = r;
    }
    if (selectedRow >= 0) {
        setCurrentCell(selectedRow, 0);
        scrollToItem(item(selectedRow, 0));
    } else {
        setCurrentItem(nullptr);
        clearSelection();
    }
    if (!sized_ && rowCount() > 0) {
        resizeColumnsToContents();
        sized_ = true;
    }
}

void StyledTable::keyPressEvent(QKeyEvent* event) {
    // Enter belongs to the table even without a selection, as the arrows do.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (const std::optional<int> id = selectedRowId(); id && rowActivated) rowActivated(*id);
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void StyledTable::activate(int row) {
    const QTableWidgetItem* first = item(row, 0);
    if (first != nullptr && rowActivated) rowActivated(first->data(rowIdRole).toInt());
}

}  // namespace zarvik::platform
