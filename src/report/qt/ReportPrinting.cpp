#include "report/qt/ReportPrinting.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

#include "files/FileNameMask.h"
#include "model/Cp1251.h"
#include "report/ConfigReport.h"
#include "report/qt/paint/PainterReportTarget.h"
#include "report/qt/paint/ReportPainting.h"
#include "ui/ModalRunner.h"
#include "ui/TFormErrorMessage.h"

namespace orv::report {
namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

void ReportPrintFailure(QWidget* parent) {
  ui::TFormErrorMessage error(parent);
  error.SetMessages(Text("Не удалось начать печать формуляра конфигурации."),
                    Text("Проверьте выбранный принтер и повторите печать."), true, false);
  ui::ExecModal(error);
}

}  // namespace

void AddPreviewButton(QPrintDialog& dialog) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  if (!buttons) return;  // a native dialog without Qt buttons: printing only
  QPushButton* preview = buttons->addButton(Text("Просмотр..."), QDialogButtonBox::ActionRole);
  preview->setObjectName(QStringLiteral("B_PrintPreview"));
  QObject::connect(preview, &QPushButton::clicked, &dialog, [&dialog] {
    // The dialog's own accept checks the fields and stores the settings into
    // the printer; when it closes, leave with the preview's result instead.
    dialog.accept();
    if (dialog.result() == QDialog::Accepted) dialog.done(kPrintDialogPreview);
  });
}

bool PrintReportOn(QPrinter& printer, const T_Command_DEVICE& device, QWidget* parent) {
  printer.setDocName(PainterReportTarget::FromCp1251(PrintJobName(device)));
  QPainter painter;
  if (!painter.begin(&printer)) {
    ReportPrintFailure(parent);
    return false;
  }
  PaintConfigurationReport(painter, printer, device);
  painter.end();
  return true;
}

void PrepareReportPreview(QPrintPreviewDialog& preview, const T_Command_DEVICE& device) {
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&device](QPrinter* printer) {
    QPainter painter(printer);
    if (painter.isActive()) PaintConfigurationReport(painter, *printer, device);
  });
  // The preview's own print and page set-up buttons would open further
  // dialogs outside the modal wrapper; printing goes back to the flow
  // instead, and the page was set up in the print dialog already.
  const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
  const QString pageSetup = QCoreApplication::translate("QPrintPreviewDialog", "Page setup");
  for (QAction* action : preview.findChildren<QAction*>()) {
    if (action->text() == print) {
      QObject::disconnect(action, nullptr, &preview, nullptr);
      action->setObjectName(QStringLiteral("B_PreviewPrint"));
      QObject::connect(action, &QAction::triggered, &preview, &QDialog::accept);
    } else if (action->text() == pageSetup) {
      action->setVisible(false);
    }
  }
}

void PrintConfigurationReport(T_Command_DEVICE& device, const std::function<void()>& unloadAll, QWidget* parent) {
  if (unloadAll) unloadAll();
  NormalizeIdentifierForPrint(device);

  QPrinter printer(QPrinter::HighResolution);
  // The print dialog proposes its output file from the document name, and the
  // job name holds a "/" that would make that a folder. The dialog is built
  // with a file name made safe; the job itself keeps its name.
  printer.setDocName(QString::fromStdString(SafeFileName(Cp1251ToUtf8(PrintJobName(device)), ".pdf")));
  QPrintDialog dialog(&printer, parent);
  printer.setDocName(PainterReportTarget::FromCp1251(PrintJobName(device)));
  AddPreviewButton(dialog);
  const int result = ui::ExecModal(dialog);
  if (result == kPrintDialogPreview) {
    QPrintPreviewDialog preview(&printer, parent);
    PrepareReportPreview(preview, device);
    if (ui::ExecModal(preview) != QDialog::Accepted) return;
  } else if (result != QDialog::Accepted) {
    return;
  }
  PrintReportOn(printer, device, parent);
}

}  // namespace orv::report
