#pragma once
// The print flow of the main window's button B_Print: store the pages, bring
// the identifier to its printed form, ask for the printer through the system
// print dialog (which also offers a preview), and print the report.

#include <functional>

#include "model/T_Command_DEVICE.h"

class QPrinter;
class QPrintDialog;
class QPrintPreviewDialog;
class QWidget;

namespace orv::report {

// The result of the print dialog when the operator asks for the preview.
inline constexpr int kPrintDialogPreview = 3;

// B_PrintClick: calls unloadAll (no checks), normalises `gi` (kept even when
// the dialog is cancelled), runs the print dialog through ExecModal and, when
// accepted, prints the report as the job "УОО ОРВЕЛА 4 IP/GPRS   (oa gi)".
// From the dialog the operator may open the preview, whose print button
// prints on the printer chosen in the dialog. A printer that cannot start
// the document is reported in the error window.
void PrintConfigurationReport(T_Command_DEVICE& device, const std::function<void()>& unloadAll, QWidget* parent);

// The pieces of the flow, for the preview and for tests.
void AddPreviewButton(QPrintDialog& dialog);
// Sets the job name and prints; false (after the error window) when the
// printer cannot start the document.
bool PrintReportOn(QPrinter& printer, const T_Command_DEVICE& device, QWidget* parent);
// Wires the preview: pages drawn by the report, its print button closing the
// preview with Accepted (the caller then prints), page set-up left to the
// print dialog.
void PrepareReportPreview(QPrintPreviewDialog& preview, const T_Command_DEVICE& device);

}  // namespace orv::report
