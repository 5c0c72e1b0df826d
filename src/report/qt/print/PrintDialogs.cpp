// The print module, orvcfg-print: the printer, the system print dialog
// (with a button for the preview) and the preview. It is loaded by the
// window program when the operator first prints; it links Qt PrintSupport so
// that the program itself does not.

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QtGlobal>

#include "report/qt/PrintModule.h"

namespace orv::report {
namespace {

void AddPreviewButton(QPrintDialog& dialog) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  if (!buttons) return;  // a native dialog without Qt buttons: printing only
  QPushButton* preview = buttons->addButton(QString::fromUtf8("Просмотр..."), QDialogButtonBox::ActionRole);
  preview->setObjectName(QStringLiteral("B_PrintPreview"));
  QObject::connect(preview, &QPushButton::clicked, &dialog, [&dialog] {
    // The dialog's own accept checks the fields and stores the settings into
    // the printer; when it closes, leave with the preview's result instead.
    dialog.accept();
    if (dialog.result() == QDialog::Accepted) dialog.done(kPrintDialogPreview);
  });
}

// Pages drawn by the report; the preview's print button closes it with
// Accepted (the caller then prints); page set-up is left to the print dialog.
void PrepareReportPreview(QPrintPreviewDialog& preview, const PrintRequest& request) {
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&request](QPrinter* printer) {
    QPainter painter(printer);
    if (painter.isActive()) request.paint(painter, *printer);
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

int PrintOn(QPrinter& printer, const PrintRequest& request) {
  printer.setDocName(request.jobName);
  QPainter painter;
  if (!painter.begin(&printer)) {
    request.reportFailure();
    return kPrintFailed;
  }
  request.paint(painter, printer);
  painter.end();
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() && request.reportWritten)
    request.reportWritten(printer.outputFileName());
  return kPrinted;
}

int RunPrintDialogs(const PrintRequest& request) {
  QPrinter printer(QPrinter::HighResolution);
  // The print dialog proposes its output file from the document name, and the
  // job name holds a "/" that would make that a folder. The dialog is built
  // with a file name made safe; the job itself keeps its name.
  printer.setDocName(request.fileNameHint);
  QPrintDialog dialog(&printer, request.parent);
  printer.setDocName(request.jobName);
  // Qt's own dialog proposes the home folder for a file; the configuration's
  // folder and name are what the operator looks for afterwards.
  if (!request.proposedFile.isEmpty())
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) file->setText(request.proposedFile);
  AddPreviewButton(dialog);
  const int result = request.execModal(dialog);
  if (result == kPrintDialogPreview) {
    QPrintPreviewDialog preview(&printer, request.parent);
    PrepareReportPreview(preview, request);
    // Large, most of the screen, and a page as wide as the view: readable at once.
    if (const QScreen* screen = request.parent ? request.parent->screen() : QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      preview.resize(area.width() * 9 / 10, area.height() * 9 / 10);
    }
    if (auto* pages = preview.findChild<QPrintPreviewWidget*>()) pages->fitToWidth();
    if (request.execModal(preview) != QDialog::Accepted) return kPrintCancelled;
  } else if (result != QDialog::Accepted) {
    return kPrintCancelled;
  }
  return PrintOn(printer, request);
}

}  // namespace
}  // namespace orv::report

extern "C" Q_DECL_EXPORT int orv_print_report(const orv::report::PrintRequest* request) {
  using namespace orv::report;
  if (!request || request->revision != kPrintModuleRevision || !request->execModal || !request->paint ||
      !request->reportFailure)
    return kPrintRefused;
  return RunPrintDialogs(*request);
}
