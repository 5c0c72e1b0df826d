#pragma once
// What the window program and its print module, orvcfg-print, pass between
// them. The module holds everything that needs Qt PrintSupport (the printer,
// the print dialog, the preview), so that library is loaded only when the
// operator prints, not at every start. The report itself is drawn by the
// program through `paint`, on the device the module gives it; the module
// knows nothing of the configuration.

#include <QString>
#include <functional>

class QDialog;
class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace orv::report {

// The result of the print dialog when the operator asks for the preview.
inline constexpr int kPrintDialogPreview = 3;

// Raised whenever PrintRequest changes, so that a module left from another
// build is refused instead of being called with a different layout.
inline constexpr int kPrintModuleRevision = 2;

struct PrintRequest {
  int revision = kPrintModuleRevision;
  QString jobName;       // the name the job is printed under
  QString fileNameHint;  // the job name made safe as a file name (for "print to file")
  // The file "print to file" proposes: beside the configuration, under its
  // name; empty: the dialog's own proposal from fileNameHint.
  QString proposedFile;
  QWidget* parent = nullptr;
  // Runs a modal dialog and returns its result (the program's modal seam).
  std::function<int(QDialog&)> execModal;
  // Draws the whole report with the painter, already begun on the device.
  std::function<void(QPainter&, QPagedPaintDevice&)> paint;
  // Tells the operator that the printer could not start the document.
  std::function<void()> reportFailure;
  // Tells the operator where a report printed to a file was written.
  std::function<void(const QString& file)> reportWritten;
};

enum PrintOutcome : int { kPrintCancelled = 0, kPrinted = 1, kPrintFailed = 2, kPrintRefused = 3 };

// The module's one exported function, looked up by kPrintEntryName. It
// returns kPrintRefused for a request of another revision.
using PrintEntry = int (*)(const PrintRequest* request);
inline constexpr const char* kPrintEntryName = "orv_print_report";

// The module's file name, without the platform's suffix (.so, .dll).
inline constexpr const char* kPrintModuleName = "orvcfg-print";

}  // namespace orv::report
