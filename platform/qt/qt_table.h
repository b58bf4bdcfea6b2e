// A tool window's table: styled cells under clickable column headers; the game sorts the
// rows, and the selection follows a row's id. The rows stay in a model of their own, so a
// record of thousands costs no object per cell, and only the cells in sight are laid out.
#pragma once

#include <QAbstractTableModel>
#include <QSize>
#include <QTableView>
#include <functional>
#include <optional>
#include <vector>

#include "platform/desktop_extras.h"

namespace zarvik::platform {

class StyledRows final : public QAbstractTableModel {
public:
    // A cell's rich text, and a row's id in any of its cells.
    static constexpr int htmlRole = Qt::UserRole + 1;
    static constexpr int rowIdRole = Qt::UserRole + 2;

    StyledRows(std::vector<TableColumn> columns, QObject* parent);

    void setRows(std::vector<TableRow> rows);
    const std::vector<TableRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const StyledLine& cell(const QModelIndex& index) const;

    std::vector<TableColumn> columns_;
    std::vector<TableRow> rows_;
};

class StyledTable final : public QTableView {
public:
    StyledTable(const std::vector<TableColumn>& columns, QSize opening, QWidget* parent);

    void setRows(const std::vector<TableRow>& rows, TableSort sort);
    // The id of the selected row; none without a selection.
    std::optional<int> selectedRowId() const;
    const StyledRows& rows() const { return *rows_; }

    std::function<void(int column)> sortAsked;
    std::function<void(int rowId)> rowActivated;

    QSize sizeHint() const override { return opening_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void activate(const QModelIndex& index);
    void showSort();
    void fitColumns();

    StyledRows* rows_;
    QSize opening_;
    TableSort sort_;
};

}  // namespace zarvik::platform
