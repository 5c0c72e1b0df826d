/*
 * Builds, once per process on the first GPRSRules call, the GPRS page's twelve checks: six server
 * addresses numbered 1..6, then six ports numbered 7..12. Every one of them passes outright while
 * GPRS is off. Only the port checks carry a default setter, which writes either one row or the
 * same row of both SIM cards, as GPRSServersEqual decides.
 */
#include "editor/rules/GPRSRules.h"

#include "editor/rules/AddressForm.h"
#include "model/Cp1251.h"

namespace orv::rules {
namespace {

// Reads element 0, field 1 of the sm record; any non-zero value means on.
bool GPRSOn(const T_Command_DEVICE& d) { return d.Number(CMD_sm, 0, 1) != 0; }

SubChecks Build() {
  SubChecks checks;
  for (int value = 1; value <= 6; ++value)
    checks.push_back(
        {value,
         PageId::GPRS,
         ControlOf(PageId::GPRS, CMD_gs, value, RecordField::Text1),
         -1,
         -1,
         [value](const T_Command_DEVICE& d) { return !GPRSOn(d) || IpGroupsValid(d.Text(CMD_gs, value, 1)); },
         Fixed("Недопустимый IP-адрес сервера для приема сообщений."),
         Fixed("Элементы IP-адреса должны находится в диапазоне 0..255"),
         {}});
  for (int value = 1; value <= 6; ++value)
    checks.push_back(
        {6 + value, PageId::GPRS, ControlOf(PageId::GPRS, CMD_gs, value, RecordField::Number2), -1, -1,
         [inRange = NumberInRange(CMD_gs, value, 2)](const T_Command_DEVICE& d) {
           return !GPRSOn(d) || inRange(d);
         },
         Fixed("Недопустимый номер порта сервера для приема сообщений."),
         [](const T_Command_DEVICE&) { return W("Порт может быть задан в диапазоне ") + RangeText(CMD_gs, 2); },
         // While SIM 2 uses the servers of SIM 1 (the equal link) the
         // row of that number gets the default for both SIM cards.
         [value](T_Command_DEVICE& d) {
           // Values 1..3 and 4..6 both map onto rows 1..3: value 5 gives (5 - 1) % 3 + 1 = 2.
           const int row = (value - 1) % 3 + 1;
           const int port = CommandLimit(CMD_gs, 2, 1);
           if (GPRSServersEqual(d)) {
             d.SetServerPort(1, row, port);
             d.SetServerPort(2, row, port);
           } else {
             d.SetNumber(CMD_gs, value, 2, port);
           }
         }});
  return checks;
}

}  // namespace

// Stops at the first row whose address or port differs, so all three rows must match for true.
bool GPRSServersEqual(const T_Command_DEVICE& d) {
  for (int row = 1; row <= 3; ++row)
    if (d.ServerAddress(1, row) != d.ServerAddress(2, row) || d.ServerPort(1, row) != d.ServerPort(2, row))
      return false;
  return true;
}

const SubChecks& GPRSRules() {
  static const SubChecks& checks = *new SubChecks(Build());  // kept for the run, never freed
  return checks;
}

}  // namespace orv::rules
