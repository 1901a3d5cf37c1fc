// The preview (F3): what F2 would post, shown before anything is kept. It runs
// the very same saving and posting in one transaction that is rolled back.

#include "app/CaptionedPanel.h"
#include "app/DefaultErrorHandling.h"
#include "app/PreviewDialog.h"
#include "app/Tfvestacol.h"
#include "config/messages/MessageService.h"
#include "posting/DaysAdjustments.h"
#include "posting/PostingSummary.h"
#include "posting/TrialTransaction.h"

#include <QCheckBox>

void Tfvestacol::SpeedButton4Click() {
    requireDateRange();
    bool anything = false;
    {
        // What F2 runs, in one transaction rolled back when this block ends, also
        // when it fails: an error takes F2's path, and nothing is kept. An open
        // "Tarifas" panel stays open, its rows saved for the trial only.
        const TrialTransaction trial(data_->Quelmar);
        if (!AdvPanel1->isHidden())
            data_->CAjuste.ApplyUpdates(-1);
        showProgress(QStringLiteral("Generando informe. espere un momento..."));
        anything = postCashSales(*data_, EFecIni->date(), EFecFin->date(), ckniif->isChecked());
    }
    hideProgress();
    if (!anything) {
        data_->CRepArticulos.Close();
        messageService().showMessage(QStringLiteral("No hay facturas para contabilizar en ese rango."));
        return;
    }
    showPreview();
}

void Tfvestacol::showPreview() {
    TClientDataSet& rows = data_->CRepArticulos;
    auto* dialog = new PreviewDialog(rows, postingSummary(rows), this);
    connect(dialog, &QDialog::finished, this, [this](int result) {
        if (result == QDialog::Accepted)
            runHandler([this] { Contabilizar(); });
        else
            data_->CRepArticulos.Close();
    });
    // Modal to the window, without a loop of its own: the window's handlers have
    // all returned while it is shown. It takes the keyboard at once, its grid first.
    dialog->open();
    dialog->activateWindow();
}
