// A print module of another revision of the program, as far as the window
// program can tell: it refuses every request.

#include <QtGlobal>

#include "report/qt/PrintModule.h"

extern "C" Q_DECL_EXPORT int orv_print_report(const orv::report::PrintRequest*) { return orv::report::kPrintRefused; }
