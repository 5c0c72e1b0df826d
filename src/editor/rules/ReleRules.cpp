/*
 * Builds the relay page's single sub-check once and keeps it for the run. The run time of relay 1
 * is checked against the command table's limits only when its mode is timed, and a failure offers
 * the table default.
 */
#include "editor/rules/ReleRules.h"

#include "model/Cp1251.h"
#include "model/OptionCatalogues.h"

namespace orv::rules {
namespace {

SubChecks Build() {
  SubChecks checks;
  checks.push_back({1, PageId::Rele, ControlOf(PageId::Rele, CMD_rm, 1, RecordField::Number2), 1, 2,
                    [inRange = NumberInRange(CMD_rm, 1, 2)](const T_Command_DEVICE& d) {
                      // An untimed mode passes whatever time is stored.
                      return !IsTimedRelayMode(d.Get_rm1(1)) || inRange(d);
                    },
                    Fixed("Недопустимая величина времени работы реле."),
                    [](const T_Command_DEVICE&) {
                      return W("Время работы может быть задано в диапазоне ") + RangeText(CMD_rm, 2) + W(" секунд");
                    },
                    StoreTableDefault(CMD_rm, 1, 2)});
  return checks;
}

}  // namespace

const SubChecks& ReleRules() {
  static const SubChecks& checks = *new SubChecks(Build());  // kept for the run, never freed
  return checks;
}

}  // namespace orv::rules
