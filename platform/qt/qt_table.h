// A tool window's table: styled cells under clickable column headers; the game sorts the
// rows, and the selection follows a row's id.
#pragma once

#include <QSize>
#include <QTableWidget>
#include <functional>
#include <optional>
#include <vector>

#include "platform/desktop_extras.h"

namespace zarvik::platform {

class StyledTable final : public QTableWidget {
public:
    StyledTable(const std::vector<TableColumn>& columns, QSize opening, QWidget* parent);

    void setRows(const std::vector<TableRow>& rows, TableSort sort);
    // The id of the selected row; none without a selection.
    std::optional<int> selectedRowId() const;

    std::function<void(int column)> sortAsked;
    std::function<void(int rowId)> rowActivated;

    QSize sizeHint() const override { return opening_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void activate(int row);
    void showSort();

    std::vector<TableColumn> columns_;
    QSize opening_;
    TableSort sort_;
    bool sized_ = false;  // columns fitted to their first rows
};

}  // namespace zarvik::platform
