// The print module, orvcfg-print: the printer, the system print dialog
// (with a button for the preview) and the preview. It is loaded by the
// window program when the operator first prints; it links Qt PrintSupport so
// that the program itself does not.

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>
#include <memory>
#include <optional>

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

// Qt's preview dialog, whose pages may be drawn before it is shown. Qt's own
// dialog draws them again when first shown; once drawn here they are shown
// as they are.
class ReportPreviewDialog : public QPrintPreviewDialog {
 public:
  using QPrintPreviewDialog::QPrintPreviewDialog;

  // Draws the pages now, for the printer as it is.
  void DrawPages() {
    if (auto* pages = findChild<QPrintPreviewWidget*>()) {
      pages->updatePreview();
      drawn_ = true;
    }
  }
  void setVisible(bool visible) override {
    if (visible && drawn_)
      QDialog::setVisible(visible);  // all QPrintPreviewDialog adds is drawing the pages on first showing
    else
      QPrintPreviewDialog::setVisible(visible);
  }

 private:
  bool drawn_ = false;
};

// What of the printer decides how the report's pages are laid out and shown:
// the page (turned or not) and its printable area in the printer's pixels
// (the print dialog may give the same margins in other units), the
// resolution and the colours.
struct PageSettings {
  QRect page;
  QRect printable;
  int resolution = 0;
  bool fullPage = false;
  QPrinter::ColorMode colour = QPrinter::Color;

  explicit PageSettings(const QPrinter& printer)
      : page(printer.pageLayout().fullRectPixels(printer.resolution())),
        printable(printer.pageLayout().paintRectPixels(printer.resolution())),
        resolution(printer.resolution()),
        fullPage(printer.fullPage()),
        colour(printer.colorMode()) {}
  bool operator==(const PageSettings& other) const {
    return page == other.page && printable == other.printable && resolution == other.resolution && fullPage == other.fullPage && colour == other.colour;
  }
};

// The preview of one print flow, made ready while the print dialog waits for
// the operator: once that dialog has been painted and the loop is idle, Qt's
// preview dialog is built and the report drawn into its pages, so that
// "Просмотр..." only has to show them. The pages were drawn for the printer
// as it was then; if the operator has since changed what lays them out (the
// paper, its orientation, another printer's margins), a new preview is made
// at the press, as it would be without this.
class AheadPreview : public QObject {
 public:
  AheadPreview(QPrinter& printer, const PrintRequest& request) : printer_(printer), request_(request) {}

  void PrepareAfterPainted(QDialog& dialog) {
    dialog_ = &dialog;
    dialog.installEventFilter(this);
  }
  void Stop() {
    if (dialog_) dialog_->removeEventFilter(this);
    dialog_ = nullptr;
  }

  // The preview for the printer as it is now.
  ReportPreviewDialog& ForPrinter() {
    if (preview_ && drawnFor_ != PageSettings(printer_)) preview_.reset();
    if (!preview_) Build();
    return *preview_;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        if (preview_ || !dialog_) return;
        Build();
        drawnFor_.emplace(printer_);
        preview_->DrawPages();
      });
    }
    return false;
  }

 private:
  void Build() {
    drawnFor_.reset();
    preview_ = std::make_unique<ReportPreviewDialog>(&printer_, request_.parent);
    PrepareReportPreview(*preview_, request_);
    // Large, most of the screen, and a page as wide as the view: readable at once.
    if (const QScreen* screen = request_.parent ? request_.parent->screen() : QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      preview_->resize(area.width() * 9 / 10, area.height() * 9 / 10);
    }
    if (auto* pages = preview_->findChild<QPrintPreviewWidget*>()) pages->fitToWidth();
  }

  QPrinter& printer_;
  const PrintRequest& request_;
  QDialog* dialog_ = nullptr;
  std::unique_ptr<ReportPreviewDialog> preview_;
  std::optional<PageSettings> drawnFor_;  // the settings the pages were drawn for; none: not drawn yet
};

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
  AheadPreview ahead(printer, request);
  ahead.PrepareAfterPainted(dialog);
  const int result = request.execModal(dialog);
  ahead.Stop();
  if (result == kPrintDialogPreview) {
    if (request.execModal(ahead.ForPrinter()) != QDialog::Accepted) return kPrintCancelled;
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
