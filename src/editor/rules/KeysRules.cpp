#include "editor/rules/KeysRules.h"

#include "model/Cp1251.h"

namespace orv::rules {

bool IsRealKeyCode(const std::string& code) {
  return !code.empty() && code != std::string(12, '0') && code != std::string(12, '*');
}

int Check_Code_Double(const T_Command_DEVICE& device, int key, const std::string& code) {
  const std::string wanted = key == 0 ? code : device.KeyCode(key);
  if (!IsRealKeyCode(wanted)) return 0;
  for (int other = 1; other <= kKeys; ++other)
    if (other != key && device.KeyCode(other) == wanted) return other;
  return 0;
}

bool Check_Code_NoPart(const T_Command_DEVICE& device, int key) {
  return IsRealKeyCode(device.KeyCode(key)) && device.KeyPartitions(key) == 0;
}

namespace {

SubChecks Build() {
  SubChecks checks;
  for (int key = 1; key <= kKeys; ++key) {
    checks.push_back({2 * key - 1,
                      PageId::Keys,
                      "SG_Keys",
                      key,
                      4,
                      [key](const T_Command_DEVICE& d) { return !Check_Code_NoPart(d, key); },
                      Fixed(" К коду управления не привязано не одного раздела"),
                      Fixed("Следует удалить код управления или указать управляемые разделы"),
                      {}});
    checks.push_back({2 * key,
                      PageId::Keys,
                      "SG_Keys",
                      key,
                      3,
                      [key](const T_Command_DEVICE& d) { return Check_Code_Double(d, key) == 0; },
                      Fixed("Для двух или более пользователей заданы одинаковые коды управления"),
                      Fixed("Следует удалить дублирующиеся коды управления"),
                      {}});
  }
  return checks;
}

}  // namespace

const SubChecks& KeysRules() {
  static const SubChecks checks = Build();
  return checks;
}

}  // namespace orv::rules
