#pragma once
// The error window for a file that cannot be opened: "Ошибка открытия файла"
// with the reason after it, and "Проверьте наличие файла".

#include <QString>

#include "files/ReadFile.h"

namespace orv {
namespace ui {
class TFormErrorMessage;
}

// The reason in the window's language: the system's own text for a system
// error (as the locale gives it), the program's words otherwise.
QString ReadFailureText(const ReadError& error);
QString OpenFailureStatement(const ReadError& error);
QString OpenFailureRecommendation();

// Shows the error window (its "Исправить" button only) and waits for it.
void ShowOpenFailure(ui::TFormErrorMessage& errorWindow, const ReadError& error);

}  // namespace orv
