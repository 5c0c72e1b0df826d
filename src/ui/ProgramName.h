#pragma once
// The program's name, as the title of its message windows and questions.

#include <QString>

namespace orv::ui {

inline QString ProgramName() { return QStringLiteral("Конфигуратор УОО \"Орвела IP/GPRS\""); }

}  // namespace orv::ui
