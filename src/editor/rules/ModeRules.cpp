/*
 * Builds, once per process on the first ModeRules call, the two checks of the mode page. The first
 * covers the number of failed connection attempts before switching SIM cards. The second covers
 * the delay before returning to the main card. Both read fields of element 0 and can be reset from
 * the table default.
 */
#include "editor/rules/ModeRules.h"

#include "model/Cp1251.h"

namespace orv::rules {
namespace {

SubChecks Build() {
  SubChecks checks;
  checks.push_back({
      .Number = 1,
      .Page = PageId::Mode,
      .Control = ControlOf(PageId::Mode, CMD_ca, 0, RecordField::Number1),
      .Passes = NumberInRange(CMD_ca, 0, 1),
      .Message = Fixed("Недопустимое число неудачных попыток связи перед переключением на другую SIM-карту"),
      .Recommendation =
          [](const T_Command_DEVICE&) {
            return W("Число попыток переключения должно находится в диапазоне ") + RangeText(CMD_ca, 1);
          },
      .SetDefault = StoreTableDefault(CMD_ca, 0, 1),
  });
  // An out-of-range delay passes in any mode but 2, yet its default setter stays attached to the
  // check.
  checks.push_back({
      .Number = 2,
      .Page = PageId::Mode,
      .Control = ControlOf(PageId::Mode, CMD_cm, 0, RecordField::Number2),
      // The delay matters only in the reserved mode (2).
      .Passes = [inRange =
                     NumberInRange(CMD_cm, 0, 2)](const T_Command_DEVICE& d) { return d.Get_cm1() != 2 || inRange(d); },
      .Message = Fixed("Недопустимая величина задержки перед переключением на основную SIM-карту."),
      .Recommendation =
          [](const T_Command_DEVICE&) {
            return W("Величина задержки должна находится в диапазоне ") + RangeText(CMD_cm, 2) + W(" минут");
          },
      .SetDefault = StoreTableDefault(CMD_cm, 0, 2),
  });
  return checks;
}

}  // namespace

const SubChecks& ModeRules() {
  static const SubChecks& checks = *new SubChecks(Build());  // kept for the run, never freed
  return checks;
}

}  // namespace orv::rules
