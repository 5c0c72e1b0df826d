#include "editor/rules/KeysRules.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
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
// The codes go into an open-addressing hash set of key numbers, twice as
// large as the keys can fill, so the pass allocates no node per key.
std::vector<int> DuplicatesOfAllKeys(const T_Command_DEVICE& device) {
  constexpr std::size_t kSlots = 512;  // a power of two above 2 * kKeys
  std::vector<std::string> codes(kKeys + 1);
  std::array<int, kSlots> first{};   // per slot: the lowest key with the slot's code, 0 when free
  std::array<int, kSlots> second{};  // per slot: the second lowest key with the code
  std::vector<int> slotOf(kKeys + 1, -1);
  for (int key = 1; key <= kKeys; ++key) {
    codes[key] = device.KeyCode(key);
    if (!IsRealKeyCode(codes[key])) continue;
    std::size_t slot = std::hash<std::string_view>{}(codes[key]) & (kSlots - 1);
    while (first[slot] != 0 && codes[first[slot]] != codes[key]) slot = (slot + 1) & (kSlots - 1);
    if (first[slot] == 0)
      first[slot] = key;
    else if (second[slot] == 0)
      second[slot] = key;
    slotOf[key] = static_cast<int>(slot);
  }
  std::vector<int> other(kKeys + 1, 0);
  for (int key = 1; key <= kKeys; ++key) {
    if (slotOf[key] < 0) continue;
    const int lowest = first[slotOf[key]];
    other[key] = lowest != key ? lowest : second[slotOf[key]];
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
                      ControlOf(PageId::Keys, CMD_uz, key, RecordField::List),
                      key,
                      4,
                      [key](const T_Command_DEVICE& d) { return !Check_Code_NoPart(d, key); },
                      noPartMessage,
                      noPartAdvice,
                      {}});
    checks.push_back({2 * key,
                      PageId::Keys,
                      ControlOf(PageId::Keys, CMD_ua, key, RecordField::Text2),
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
  // Kept for the whole run and never destroyed: freeing 500 rows at exit
  // would only add to every short run of the command-line tool.
  static const SubChecks& checks = *new SubChecks(Build());
  return checks;
}

}  // namespace orv::rules
