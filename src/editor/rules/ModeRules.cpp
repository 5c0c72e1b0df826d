#include "editor/rules/ModeRules.h"

#include "model/Cp1251.h"

namespace orv::rules {
namespace {

SubChecks Build() {
  SubChecks checks;
  checks.push_back({1,
                    PageId::Mode,
                    "E_Mode_SIM_CountConect",
                    -1,
                    -1,
                    NumberInRange(CMD_ca, 0, 1),
                    Fixed("Недопустимое число неудачных попыток связи перед переключением на другую SIM-карту"),
                    [](const T_Command_DEVICE&) {
                      return W("Число попыток переключения должно находится в диапазоне ") + RangeText(CMD_ca, 1);
                    },
                    StoreTableDefault(CMD_ca, 0, 1)});
  // The delay matters only in the reserved mode (2).
  checks.push_back({2,
                    PageId::Mode,
                    "E_Mode_SIMDelay",
                    -1,
                    -1,
                    [inRange = NumberInRange(CMD_cm, 0, 2)](const T_Command_DEVICE& d) {
                      return d.Get_cm1() != 2 || inRange(d);
                    },
                    Fixed("Недопустимая величина задержки перед переключением на основную SIM-карту."),
                    [](const T_Command_DEVICE&) {
                      return W("Величина задержки должна находится в диапазоне ") + RangeText(CMD_cm, 2) +
                             W(" минут");
                    },
                    StoreTableDefault(CMD_cm, 0, 2)});
  return checks;
}

}  // namespace

const SubChecks& ModeRules() {
  static const SubChecks checks = Build();
  return checks;
}

}  // namespace orv::rules
