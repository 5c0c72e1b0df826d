#pragma once
// The print flow of the main window's button B_Print: store the pages, bring
// the identifier to its printed form, and hand the printing to the print
// module (orvcfg-print), which asks for the printer through the system print
// dialog (which also offers a preview) and has the report drawn on it.

#include <QString>
#include <functional>

#include "model/T_Command_DEVICE.h"
#include "report/qt/PrintModule.h"

class QWidget;

namespace orv::report {

// B_PrintClick: calls unloadAll (no checks), normalises `gi` (kept even when
// the dialog is cancelled), runs the print dialog through ExecModal and, when
// accepted, prints the report as the job "УОО ОРВЕЛА 4 IP/GPRS   (oa gi)".
// From the dialog the operator may open the preview, whose print button
// prints on the printer chosen in the dialog. A printer that cannot start
// the document, and a print module that is missing or cannot be loaded, are
// reported in the error window.
// Printing to a file proposes the configuration's folder and name (with
// ".pdf") when configurationPath names one, and tells where it wrote.
void PrintConfigurationReport(T_Command_DEVICE& device, const std::function<void()>& unloadAll, QWidget* parent,
                              const QString& configurationPath = {});
// The file "print to file" proposes for a configuration's path ("" for none).
QString ProposedReportFile(const QString& configurationPath);

// Where the print module is looked for from the program's folder: the
// installed place (bin/../lib/orvcfg) first, then beside the program (the
// build tree). ORV_PRINT_MODULE, when set, names the file instead.
QStringList PrintModuleCandidates(const QString& programDir);

}  // namespace orv::report
