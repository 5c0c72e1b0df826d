#include "editor/rules/PK4Rules.h"

#include "model/Cp1251.h"

namespace orv::rules {
namespace {

SubCheck Timing(int number, const char* control, int row, int slot, const char* message, const char* before,
                const char* after) {
  return {number,
          PageId::PK4,
          control,
          -1,
          -1,
          NumberInRange(row, 0, slot),
          Fixed(message),
          [=](const T_Command_DEVICE&) { return W(before) + RangeText(row, slot) + W(after); },
          StoreTableDefault(row, 0, slot)};
}

SubChecks Build() {
  const char* period = "Период отправки сообщений может быть задан в диапазоне ";
  return {
      Timing(1, "E_PK4_Duty1", CMD_gd, 1,
             "Недопустимая величина периода отправки сообщений дежурного режим первого типа (без подтверждения "
             "пульта).",
             period, " секунд"),
      Timing(2, "E_PK4_Duty2", CMD_gd, 2,
             "Недопустимая величина периода отправки сообщений дежурного режим второго типа (с подтверждением от "
             "пульта).",
             period, " секунд"),
      Timing(3, "E_PK4_Answer", CMD_gt, 1, "Недопустимая величина времени ожидания ответа на переданное сообщение.",
             "Время ожидания может быть задано в диапазоне ", " секунд"),
      Timing(4, "E_PK4_NoAnswer", CMD_gt, 2,
             "Недопустимая величина числа неответов на переданное сообщение, после которого происходит снижение "
             "темпа повторов сообщения.",
             "Допустимое число неответов может быть задано в диапазоне ", ""),
  };
}

}  // namespace

const SubChecks& PK4Rules() {
  static const SubChecks checks = Build();
  return checks;
}

}  // namespace orv::rules
