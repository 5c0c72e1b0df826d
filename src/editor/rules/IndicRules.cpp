/*
 * Builds, once per process on the first IndicRules call, the six checks of the indication page,
 * numbered 1..6 in order: the duty-message period, the remote indicator time, the TRAP period, the
 * TRAP server's address and port, and the SNMP request port. Every numeric check reads field 1 or
 * 2 of element 0 of its record. A failed numeric value can be replaced, because each such check
 * resets that same field from the table default. The address check has no setter, so a bad address
 * must be corrected by hand.
 */
#include "editor/rules/IndicRules.h"

#include "editor/rules/AddressForm.h"
#include "model/Cp1251.h"

namespace orv::rules {
namespace {

SubChecks Build() {
  SubChecks checks;
  // 0 or less switches the duty message off; otherwise the period starts one above the lower limit.
  checks.push_back({1, PageId::Indic, ControlOf(PageId::Indic, CMD_om, 0, RecordField::Number1), -1, -1,
                    [](const T_Command_DEVICE& d) {
                      // A positive value passes only from Limit_om(0) + 1 through Limit_om(2);
                      // zero or a negative value passes as off, so a positive value equal to the
                      // lower limit itself fails.
                      return d.Get_om() <= 0 || (d.Get_om() >= T_Command_DEVICE::Limit_om(0) + 1 &&
                                                 d.Get_om() <= T_Command_DEVICE::Limit_om(2));
                    },
                    Fixed("Недопустимая величина периода формирования сообщений \"Дежурный режим\""),
                    [](const T_Command_DEVICE&) {
                      return W("Период формирования сообщений должен находится в диапазоне ") +
                             RangeText(CMD_om, 1, 1) + W(" часов");
                    },
                    StoreTableDefault(CMD_om, 0, 1)});
  checks.push_back({2, PageId::Indic, ControlOf(PageId::Indic, CMD_el, 0, RecordField::Number1), -1, -1, NumberInRange(CMD_el, 0, 1),
                    Fixed("Недопустимая величина времени работы выносного индикатора"),
                    [](const T_Command_DEVICE&) {
                      return W("Время работы выносного индикатора должно находится в диапазоне ") +
                             RangeText(CMD_el, 1) + W("сек.");
                    },
                    StoreTableDefault(CMD_el, 0, 1)});
  checks.push_back({3, PageId::Indic, ControlOf(PageId::Indic, CMD_sd, 0, RecordField::Number1), -1, -1, NumberInRange(CMD_sd, 0, 1),
                    Fixed("Недопустимая величина периода формирования TRAP-сообщекний"),
                    [](const T_Command_DEVICE&) {
                      return W("Период формирования TRAP-сообщекний должно находится в диапазоне ") +
                             RangeText(CMD_sd, 1, 1) + W("мин.");
                    },
                    StoreTableDefault(CMD_sd, 0, 1)});
  // The TRAP address is examined unconditionally, unlike the GPRS servers, and has no default to
  // fall back on.
  checks.push_back({4,
                    PageId::Indic,
                    ControlOf(PageId::Indic, CMD_sa, 0, RecordField::Text1),
                    -1,
                    -1,
                    [](const T_Command_DEVICE& d) { return IpGroupsValid(d.Get_sa()); },
                    Fixed("Недопустимый IP-адрес сервера для приема TRAP-сообщений."),
                    Fixed("Элементы IP-адреса должны находится в диапазоне 0..255"),
                    {}});
  // Address and port share the sa record: the address is its Text1 field, the port its field 2.
  checks.push_back(
      {5, PageId::Indic, ControlOf(PageId::Indic, CMD_sa, 0, RecordField::Number2), -1, -1, NumberInRange(CMD_sa, 0, 2),
       Fixed("Недопустимый номер порта сервера для приема TRAP-сообщений."),
       [](const T_Command_DEVICE&) { return W("Порт может быть задан в диапазоне ") + RangeText(CMD_sa, 2, 1); },
       StoreTableDefault(CMD_sa, 0, 2)});
  checks.push_back(
      {6, PageId::Indic, ControlOf(PageId::Indic, CMD_sp, 0, RecordField::Number1), -1, -1, NumberInRange(CMD_sp, 0, 1),
       Fixed("Недопустимый номер порта для приема SNMP-запросов."),
       [](const T_Command_DEVICE&) { return W("Порт может быть задан в диапазоне ") + RangeText(CMD_sp, 1, 1); },
       StoreTableDefault(CMD_sp, 0, 1)});
  return checks;
}

}  // namespace

const SubChecks& IndicRules() {
  static const SubChecks& checks = *new SubChecks(Build());  // kept for the run, never freed
  return checks;
}

}  // namespace orv::rules
