/*
 * Builds the preview window over the posting's dataset. columnsOf turns each field into a grid
 * column, the constructor lays out the grid, the summary and the buttons, and fitColumns then
 * sizes the columns and the window from the texts the grid shows. F2 and the post button accept;
 * Esc and the close button reject.
 */
#include "app/PreviewDialog.h"

#include "app/DesignFont.h"
#include "data/TClientDataSet.h"
#include "grid/DataGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Room beside a cell's text for its grid line and margins.
constexpr int kCellPadding = 10;

std::vector<GridColumn> columnsOf(TClientDataSet& rows) {
    std::vector<GridColumn> columns;
    for (int f = 0; f < rows.FieldCount(); ++f) {
        TField& field = *rows.Fields(f);
        // This changes the dataset's own fields, so the setting stays after the dialog is gone.
        field.ShowAllDecimals = true; // amounts with their cents
        columns.push_back({field.FieldName, field.FieldName});
    }
    return columns;
}

} // namespace

PreviewDialog::PreviewDialog(TClientDataSet& rows, const QString& summary, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("VistaPrevia"));
    setWindowTitle(QStringLiteral("Vista previa"));
    setFont(designFont(11));
    // The dialog deletes itself once it is closed, so any pointer kept to it dangles after that.
    setAttribute(Qt::WA_DeleteOnClose);

    grid_ = new DataGrid(this);
    grid_->setObjectName(QStringLiteral("GridVistaPrevia"));
    grid_->setReadOnly(true);
    // The columns are set before the dataset, and fitColumns runs after both, because it measures
    // the grid's cell texts.
    grid_->setColumns(columnsOf(rows));
    grid_->setDataSet(&rows);
    summary_ = new QLabel(summary, this);
    summary_->setObjectName(QStringLiteral("ResumenVistaPrevia"));
    summary_->setWordWrap(true);
    postButton_ = new QPushButton(QStringLiteral("F2: Contabilizar"), this);
    postButton_->setObjectName(QStringLiteral("BotonContabilizar"));
    closeButton_ = new QPushButton(QStringLiteral("Cerrar"), this);
    closeButton_->setObjectName(QStringLiteral("BotonCerrar"));
    // Posting is never the default: Enter does not post.
    postButton_->setAutoDefault(false);
    closeButton_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(postButton_);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(summary_);
    layout->addLayout(buttons);

    connect(postButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    // The grid has the focus and keys of its own for F2 and Esc: the dialog's come first.
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, &QDialog::accept);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QDialog::reject);

    fitColumns();
    grid_->setFocus(Qt::OtherFocusReason);
}

void PreviewDialog::fitColumns() {
    const QFontMetrics metrics(grid_->font());
    // The starting width counts the row indicator and one pixel of grid line; each column then
    // adds its width, the padding and one more line pixel.
    int total = DataGrid::kIndicatorWidth + 1;
    for (int c = 0; c < int(grid_->columns().size()); ++c) {
        int width = metrics.horizontalAdvance(grid_->columns()[std::size_t(c)].title);
        // Every record is measured, so the work grows with the number of rows times the number of
        // columns.
        for (int r = 0; r < grid_->dataSet()->RecordCount(); ++r)
            width = std::max(width, metrics.horizontalAdvance(grid_->cellText(c, r)));
        grid_->setColumnWidth(c, width + kCellPadding);
        total += width + kCellPadding + 1;
    }
    // Wide enough for every column where the screen allows, and never narrower
    // than the sentence's first words and the buttons.
    const int margins = layout()->contentsMargins().left() + layout()->contentsMargins().right();
    const int wanted = total + grid_->verticalScrollBar()->sizeHint().width() + 2 * grid_->frameWidth() + margins;
    const int screenWidth = screen() ? screen()->availableGeometry().width() * 9 / 10 : 800;
    // The upper bound is never below 420, as std::clamp requires. For example, a wanted width of
    // 700 on a 1920-pixel screen stays 700, since the limit is 1728; a wanted 300 becomes 420; and
    // on a 400-pixel screen the limit of 360 is raised to 420. The height starts at 320.
    resize(std::clamp(wanted, 420, std::max(420, screenWidth)), 320);
}
