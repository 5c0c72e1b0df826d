#include "editor/rules/KeysRules.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// For every key 1..250 the lowest other key with the same real code, or 0
// (index 0 unused): what Check_Code_Double gives, for all keys in one pass.
std::vector<int> DuplicatesOfAllKeys(const T_Command_DEVICE& device) {
  struct Holders {
    int first = 0, second = 0;  // the two lowest keys with the code
  };
  std::vector<std::string> codes(kKeys + 1);
  std::unordered_map<std::string_view, Holders> byCode;
  byCode.reserve(kKeys);
  for (int key = 1; key <= kKeys; ++key) {
    codes[key] = device.KeyCode(key);
    if (!IsRealKeyCode(codes[key])) continue;
    Holders& h = byCode[codes[key]];
    if (h.first == 0)
      h.first = key;
    else if (h.second == 0)
      h.second = key;
  }
  std::vector<int> other(kKeys + 1, 0);
  for (int key = 1; key <= kKeys; ++key) {
    if (!IsRealKeyCode(codes[key])) continue;
    const Holders& h = byCode.at(codes[key]);
    other[key] = h.first != key ? h.first : h.second;
  }
  return other;
}

// Check_Code_Double(device, key) for a stored code. Within a check run the
// whole table is worked out once, so checking all keys stays linear in
// their number; outside a run the key is compared with every other.
int DuplicateOfKey(const T_Command_DEVICE& device, int key) {
  struct Kept {
    std::uint64_t run = 0;
    const T_Command_DEVICE* device = nullptr;
    std::vector<int> other;
  };
  thread_local Kept kept;
  const std::uint64_t run = CheckRunId();
  if (run == 0) return Check_Code_Double(device, key);
  if (kept.run != run || kept.device != &device) kept = {run, &device, DuplicatesOfAllKeys(device)};
  return kept.other[key];
}

// The page's texts in cp1251, converted once for the process, when first shown.
const std::string& Text(int which) {
  static const std::string texts[] = {
      Utf8ToCp1251(" К коду управления не привязано не одного раздела"),
      Utf8ToCp1251("Следует удалить код управления или указать управляемые разделы"),
      Utf8ToCp1251("Для двух или более пользователей заданы одинаковые коды управления"),
      Utf8ToCp1251("Следует удалить дублирующиеся коды управления"),
  };
  return texts[which];
}

// A text shared by all rows: the function holds only its number, so the 250
// copies of each allocate nothing.
DeviceText Shared(int which) {
  return [which](const T_Command_DEVICE&) { return Text(which); };
}

SubChecks Build() {
  const DeviceText noPartMessage = Shared(0), noPartAdvice = Shared(1);
  const DeviceText doubleMessage = Shared(2), doubleAdvice = Shared(3);
  SubChecks checks;
  checks.reserve(2 * kKeys);
  for (int key = 1; key <= kKeys; ++key) {
    checks.push_back({2 * key - 1,
                      PageId::Keys,
                      "SG_Keys",
                      key,
                      4,
                      [key](const T_Command_DEVICE& d) { return !Check_Code_NoPart(d, key); },
                      noPartMessage,
                      noPartAdvice,
                      {}});
    checks.push_back({2 * key,
                      PageId::Keys,
                      "SG_Keys",
                      key,
                      3,
                      [key](const T_Command_DEVICE& d) { return DuplicateOfKey(d, key) == 0; },
                      doubleMessage,
                      doubleAdvice,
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
