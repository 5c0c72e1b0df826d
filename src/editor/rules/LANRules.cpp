/*
 * Builds, once per process on the first LANRules call, the LAN page's checks in a fixed order.
 * First come the device address, mask and gateway, examined only in mode 1, then the Wi-Fi network
 * name, required only in mode 2. Next are three LAN server addresses, the DNS address in every
 * mode, and finally the three server ports. The servers are elements 7..9 of the gs record, after
 * the six GPRS servers in the same table, and only the ports get a default setter.
 */
#include "editor/rules/LANRules.h"

#include "editor/rules/AddressForm.h"
#include "model/Cp1251.h"

namespace orv::rules {
namespace {

const char* kIpGroups = "Элементы IP-адреса должны находится в диапазоне 0..255";

// `ip` element `element` is valid, examined only in mode `mode` (-1: always).
SubCheck Address(int number, int element, int mode, const char* message,
                 const char* recommendation) {
  // The mode filter short-circuits: with mode 1 and Get_ie() == 2 the check passes without reading
  // the address, while mode -1 never skips.
  return {
      number,
      PageId::LAN,
      ControlOf(PageId::LAN, CMD_ip, element, RecordField::Text1),
      -1,
      -1,
      [=](const T_Command_DEVICE& d) { return (mode >= 0 && d.Get_ie() != mode) || IpGroupsValid(d.Get_ip(element)); },
      Fixed(message),
      Fixed(recommendation),
      {}};
}

SubChecks Build() {
  // Element 1 is the device address, 2 the gateway, 3 the mask, 4 the DNS server.
  SubChecks checks = {
      Address(1, 1, 1, "Недопустимый IP-адрес устройства.", kIpGroups),
      Address(2, 3, 1, "Недопустимая маска устройства.",
              "Элементы маски должны находится в диапазоне 0..255"),
      Address(3, 2, 1, "Недопустимый IP-адрес шлюза.", kIpGroups),
  };
  // Passes outside mode 2; in mode 2 any non-empty name passes, since no form of the name is
  // checked.
  checks.push_back({1,
                    PageId::LAN,
                    ControlOf(PageId::LAN, CMD_ws, 0, RecordField::Text1),
                    -1,
                    -1,
                    [](const T_Command_DEVICE& d) { return d.Get_ie() != 2 || !d.Get_ws().empty(); },
                    Fixed("Необходимо указать имя используемой WiFi-сети."),
                    Fixed("Укажите имя используемой WiFi-сети."),
                    {}});
  for (int server = 1; server <= 3; ++server)
    checks.push_back({3 + server,
                      PageId::LAN,
                      ControlOf(PageId::LAN, CMD_gs, 6 + server, RecordField::Text1),
                      -1,
                      -1,
                      [server](const T_Command_DEVICE& d) { return IpGroupsValid(d.LanServerAddress(server)); },
                      Fixed("Недопустимый IP-адрес сервера для приема сообщений."),
                      Fixed(kIpGroups),
                      {}});
  checks.push_back(Address(7, 4, -1, "Недопустимый адрес DNS-сервера.", kIpGroups));
  // Port check 7 + k covers gs element 6 + k, field 2, pairing with address check 3 + k.
  for (int server = 1; server <= 3; ++server)
    checks.push_back({7 + server, PageId::LAN, ControlOf(PageId::LAN, CMD_gs, 6 + server, RecordField::Number2), -1, -1,
                      NumberInRange(CMD_gs, 6 + server, 2),
                      Fixed("Недопустимый номер порта сервера для приема сообщений."),
                      Fixed("Порт не может принимать нулевое значение и быть больше 65535"),
                      StoreTableDefault(CMD_gs, 6 + server, 2)});
  return checks;
}

}  // namespace

const SubChecks& LANRules() {
  static const SubChecks& checks = *new SubChecks(Build());  // kept for the run, never freed
  return checks;
}

}  // namespace orv::rules
