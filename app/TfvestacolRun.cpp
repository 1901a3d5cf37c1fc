// Connecting to the company and the posting run.

#include "app/CaptionedPanel.h"
#include "config/messages/ExitStatus.h"
#include "config/messages/MessageService.h"
#include "app/Tfvestacol.h"
#include "config/SuiteSettings.h"
#include "connection/CompanyConnection.h"
#include "posting/DaysAdjustments.h"
#include "posting/PostedRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <csignal>
#include <cstdio>

namespace {

// What an unattended run posted goes to the standard output stream, for the
// scheduler's journal; its messages go to the standard error stream. A reader
// that went away must not kill the run with SIGPIPE once the posting is done: the
// write fails, and the exit status still tells what was posted.
void printPostedRows(const TClientDataSet& rows) {
    const QByteArray text = postedRowsText(rows).toUtf8();
    if (text.isEmpty())
        return;
    std::signal(SIGPIPE, SIG_IGN);
    const bool written = std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout) == std::size_t(text.size());
    if (std::fflush(stdout) != 0 || !written)
        std::fputs("Contabiliza ventas contado: no se pudieron escribir en la salida estándar los comprobantes "
                   "contabilizados.\n",
                   stderr);
}

} // namespace

void Tfvestacol::showProgress(const QString& text) {
    Panel5->setText(text);
    Panel5->show();
    Panel5->raise(); // above an open panel too
    repaint();
}

void Tfvestacol::hideProgress() {
    Panel5->hide();
    repaint();
}

void Tfvestacol::CiaExit() {
    const CompanyLogin login{Servidor->currentText(), Tusua->text(), TClave->text(), Cia->text()};
    if (!login.isComplete()) return;
    // Refused before anything is shown or disconnected: a connection already open
    // stays as it was.
    requireCompanyFolderName(login.company);
    showProgress(QStringLiteral("Conectando a la base de datos ") + login.company +
                 QStringLiteral(" ..."));
    // A failure leaves the connecting text up, the dates as they were and the
    // connection closed; leaving the field again retries.
    data_->Quelmar.RequireSecureWire = !wireSecurityOptional();
    connectCompany(data_->Quelmar, login);
    const QDate today = QDate::currentDate();
    EFecIni->setDate(today);
    EFecFin->setDate(today);
    Panel5->hide();
    EFecIni->setFocus(Qt::OtherFocusReason);
    SpeedButton3->setEnabled(true);
    SpeedButton4->setEnabled(true);
}

void Tfvestacol::SpeedButton3Click() {
    requireDateRange();
    TClientDataSet& posting = data_->CRepArticulos;
    if (!AdvPanel1->isHidden()) {
        AdvPanel1->hide();
        data_->CAjuste.ApplyUpdates(-1);
    }
    showProgress(QStringLiteral("Generando informe. espere un momento..."));
    // An error on the way leaves the window as it is.
    const bool nothingPosted = !postCashSales(*data_, EFecIni->date(), EFecFin->date(), ckniif->isChecked());
    hideProgress();
    if (unattended_)
        printPostedRows(posting);
    setProgramExitStatus(nothingPosted           ? ExitStatus::NothingPosted
                         : adjustmentsSaveFailed_ ? ExitStatus::PostedAfterFailedSave
                                                  : ExitStatus::Posted);
    if (nothingPosted)
        messageService().showMessage(QStringLiteral("No se pudo contabilizar las facturas."));
    posting.Close();
    close();
}
