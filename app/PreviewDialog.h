#pragma once
// "Vista previa": the rows a posting would return, in a read-only grid, with a
// sentence that sums them up, and the choice to post them or to close. It works on
// the rows of the posting's dataset, which stays open while it is shown.

#include <QDialog>

class DataGrid;
class QLabel;
class QPushButton;
class TClientDataSet;

class PreviewDialog : public QDialog {
    Q_OBJECT

public:
    // `rows` must outlive the dialog. Accepted is "F2: Contabilizar", rejected
    // "Cerrar" and Esc.
    PreviewDialog(TClientDataSet& rows, const QString& summary, QWidget* parent);

    DataGrid* grid() const { return grid_; }
    QLabel* summary() const { return summary_; }
    QPushButton* postButton() const { return postButton_; }
    QPushButton* closeButton() const { return closeButton_; }

private:
    // Each column as wide as its title and widest text.
    void fitColumns();

    DataGrid* grid_;
    QLabel* summary_;
    QPushButton* postButton_;
    QPushButton* closeButton_;
};
