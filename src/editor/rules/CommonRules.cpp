/*
 * Builds the eight sub-checks of the Common page, numbered 1 to 8: for each SIM card the balance
 * period, the balance request code and the balance threshold, then the password length and the
 * file key. Each sub-check names its control through ControlOf, so Build throws std::logic_error
 * if the field table has no matching Common field. The list is built on the first call to
 * CommonRules and kept.
 */
#include "editor/rules/CommonRules.h"

#include "model/Cp1251.h"

namespace orv::rules {
namespace {

// The control is taken from the table. For sim 2, the field E_Common_BalanceDelay with base 0
// gives E_Common_BalanceDelay2. NumberInRange and StoreTableDefault both work on slot 1 of CMD_cb,
// the number that control shows.
SubCheck BalancePeriod(int number, int sim) {
  return {
      .Number = number,
      .Page = PageId::Common,
      .Control = ControlOf(PageId::Common, CMD_cb, sim, RecordField::Number1),
      .Passes = NumberInRange(CMD_cb, sim, 1),
      .Message = Fixed("Недопустимая величина периода проверки баланса"),
      .Recommendation =
          [](const T_Command_DEVICE&) {
            // The lower limit means "off"; the range starts one above it.
            return W("Период проверки баланса должен находится в диапазоне ") + RangeText(CMD_cb, 1, 1) +
                   W(" часов, 0 - баланс не проверяется");
          },
      .SetDefault = StoreTableDefault(CMD_cb, sim, 1),
  };
}

// Passes when balance checking is off (period below 1) or a request code is set. Period 0 with an
// empty code passes; period 5 with an empty code fails. No SetDefault is given, so there is no
// default to store.
SubCheck BalanceCode(int number, int sim) {
  return {
      .Number = number,
      .Page = PageId::Common,
      .Control = ControlOf(PageId::Common, CMD_cb, sim, RecordField::Text2),
      .Passes = [sim](const T_Command_DEVICE& d) { return d.Get_cb1(sim) < 1 || !d.Get_cb2(sim).empty(); },
      .Message = Fixed("Не заданы команды для выполнения контроля баланса"),
      .Recommendation = Fixed("При установленном ненулевом периоде контроля баланса должна быть задана команды, "
                              "соответсвтующая GSM-оператору, предоставившему SIM-карту"),
  };
}

SubCheck BalanceThreshold(int number, int sim) {
  return {
      .Number = number,
      .Page = PageId::Common,
      .Control = ControlOf(PageId::Common, CMD_ct, sim, RecordField::Number1),
      .Passes = NumberInRange(CMD_ct, sim, 1),
      .Message = Fixed("Недопустимая величина порога оповещения о недостаточном балансе"),
      .Recommendation =
          [](const T_Command_DEVICE&) {
            return W("Значение порога оповещения должно находится в диапазоне ") + RangeText(CMD_ct, 1) +
                   W(" единиц тарификации");
          },
      .SetDefault = StoreTableDefault(CMD_ct, sim, 1),
  };
}

SubChecks Build() {
  // The numbers fix the reporting order: for each kind, SIM 1 comes before SIM 2.
  SubChecks checks = {BalancePeriod(1, 1), BalancePeriod(2, 2),    BalanceCode(3, 1),
                      BalanceCode(4, 2),   BalanceThreshold(5, 1), BalanceThreshold(6, 2)};
  // An empty password passes, otherwise it needs five characters or more. The field table also
  // limits E_Common_Password to 5, and those field rules run first. Together they leave an empty
  // password or exactly five characters.
  checks.push_back({
      .Number = 7,
      .Page = PageId::Common,
      .Control = ControlOf(PageId::Common, CMD_pw, 0, RecordField::Text1),
      .Passes = [](const T_Command_DEVICE& d) { return d.Get_pw().empty() || d.Get_pw().size() >= 5; },
      .Message = Fixed("Пароль удаленного управления должен иметь длину 5 символов"),
      .Recommendation = Fixed("Введите 5 символов пароля управления"),
  });
  // Only key 1 is required; the old key, element 2, may stay empty.
  checks.push_back({
      .Number = 8,
      .Page = PageId::Common,
      .Control = ControlOf(PageId::Common, CMD_ks, 1, RecordField::Text1),
      .Passes = [](const T_Command_DEVICE& d) { return !d.Get_ks(1).empty(); },
      .Message = Fixed("Не задан ключ шифрования файла конфигурации"),
      .Recommendation = Fixed("Для защиты информации в приборе следует задать ключ шифрования"),
  });
  return checks;
}

}  // namespace

const SubChecks& CommonRules() {
  // Allocated and never deleted, so the reference outlives static destruction. The static local
  // runs Build once, on the first call.
  static const SubChecks& checks = *new SubChecks(Build());  // kept for the run, never freed
  return checks;
}

}  // namespace orv::rules
