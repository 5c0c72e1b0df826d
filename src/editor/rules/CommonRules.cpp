#include "editor/rules/CommonRules.h"

#include "model/Cp1251.h"

namespace orv::rules {
namespace {

SubCheck BalancePeriod(int number, int sim) {
  return {number,
          PageId::Common,
          "E_Common_BalanceDelay" + std::to_string(sim),
          -1,
          -1,
          NumberInRange(CMD_cb, sim, 1),
          Fixed("Недопустимая величина периода проверки баланса"),
          [](const T_Command_DEVICE&) {
            // The lower limit is "off"; the range starts one above it.
            return W("Период проверки баланса должен находится в диапазоне ") + RangeText(CMD_cb, 1, 1) +
                   W(" часов, 0 - баланс не проверяется");
          },
          StoreTableDefault(CMD_cb, sim, 1)};
}

SubCheck BalanceCode(int number, int sim) {
  return {number,
          PageId::Common,
          "E_Common_BalancePhone" + std::to_string(sim),
          -1,
          -1,
          [sim](const T_Command_DEVICE& d) { return d.Get_cb1(sim) < 1 || !d.Get_cb2(sim).empty(); },
          Fixed("Не заданы команды для выполнения контроля баланса"),
          Fixed("При установленном ненулевом периоде контроля баланса должна быть задана команды, "
                "соответсвтующая GSM-оператору, предоставившему SIM-карту"),
          {}};
}

SubCheck BalanceThreshold(int number, int sim) {
  return {number,
          PageId::Common,
          "E_Common_BalanceVal" + std::to_string(sim),
          -1,
          -1,
          NumberInRange(CMD_ct, sim, 1),
          Fixed("Недопустимая величина порога оповещения о недостаточном балансе"),
          [](const T_Command_DEVICE&) {
            return W("Значение порога оповещения должно находится в диапазоне ") + RangeText(CMD_ct, 1) +
                   W(" единиц тарификации");
          },
          StoreTableDefault(CMD_ct, sim, 1)};
}

SubChecks Build() {
  SubChecks checks = {BalancePeriod(1, 1), BalancePeriod(2, 2), BalanceCode(3, 1),
                      BalanceCode(4, 2),   BalanceThreshold(5, 1), BalanceThreshold(6, 2)};
  checks.push_back({7,
                    PageId::Common,
                    "E_Common_Password",
                    -1,
                    -1,
                    [](const T_Command_DEVICE& d) { return d.Get_pw().empty() || d.Get_pw().size() >= 5; },
                    Fixed("Пароль удаленного управления должен иметь длину 5 символов"),
                    Fixed("Введите 5 символов пароля управления"),
                    {}});
  checks.push_back({8,
                    PageId::Common,
                    "E_Common_KEY",
                    -1,
                    -1,
                    [](const T_Command_DEVICE& d) { return !d.Get_ks(1).empty(); },
                    Fixed("Не задан ключ шифрования файла конфигурации"),
                    Fixed("Для защиты информации в приборе следует задать ключ шифрования"),
                    {}});
  return checks;
}

}  // namespace

const SubChecks& CommonRules() {
  static const SubChecks checks = Build();
  return checks;
}

}  // namespace orv::rules
