/*
 * Turns a ReadError into the Russian text of the error window and shows that window modally; kNone
 * gives no reason, so the statement then stands alone without a colon.
 */
#include "files/qt/ReadFailureMessage.h"

#include <cstring>

#include "ui/ModalRunner.h"
#include "ui/TFormErrorMessage.h"

namespace orv {

QString ReadFailureText(const ReadError& error) {
  switch (error.failure) {
    case ReadFailure::kNone:
      return {};
    case ReadFailure::kSystem:
      // The saved errno value becomes the C library's message, decoded from the locale's 8-bit
      // encoding.
      return QString::fromLocal8Bit(std::strerror(error.code));
    case ReadFailure::kNotRegular:
      return QStringLiteral("это не обычный файл");
    case ReadFailure::kTooLarge:
      // The limit is held in bytes and shown in whole kilobytes: 65536 gives 64, and 70000 gives
      // 68 after integer division.
      return QStringLiteral("файл больше %1 КБ - больше любой конфигурации").arg(error.limit / 1024);
  }
  return {};
}

QString OpenFailureStatement(const ReadError& error) {
  const QString reason = ReadFailureText(error);
  return reason.isEmpty() ? QStringLiteral("Ошибка открытия файла")
                          : QStringLiteral("Ошибка открытия файла: ") + reason;
}

QString OpenFailureRecommendation() { return QStringLiteral("Проверьте наличие файла"); }

void ShowOpenFailure(ui::TFormErrorMessage& errorWindow, const ReadError& error) {
  errorWindow.SetMessages(OpenFailureStatement(error), OpenFailureRecommendation(), true, false);
  ui::ExecModal(errorWindow);
}

}  // namespace orv
