// A shared library that loads but holds no print entry.

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int orv_something_else() { return 0; }
