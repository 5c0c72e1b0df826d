#include "editor/rules/KeysRules.h"

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "model/Cp1251.h"

namespace orv::rules {

bool IsRealKeyCode(std::string_view code) {
  if (code.empty()) return false;
  // Twelve "0" is no code and twelve "*" a masked one; anything else is real.
  if (code.size() != 12 || (code[0] != '0' && code[0] != '*')) return true;
  return code.find_first_not_of(code[0]) != std::string_view::npos;
}

int Check_Code_Double(const T_Command_DEVICE& device, int key, const std::string& code) {
  const std::string_view wanted = key == 0 ? std::string_view(code) : device.KeyCode(key);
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
  std::array<std::string_view, kKeys + 1> codes{};
  std::array<int, kSlots> first{};   // per slot: the lowest key with the slot's code, 0 when free
  std::array<int, kSlots> second{};  // per slot: the second lowest key with the code
  std::array<int, kKeys + 1> slotOf;
  slotOf.fill(-1);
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

// The rule of one key: its code has a partition, or (Double) no other key
// has its code. The series below changes Key in place from row to row.
template <bool Double>
struct KeyRule {
  int Key = 0;
  bool operator()(const T_Command_DEVICE& d) const {
    return Double ? DuplicateOfKey(d, Key) == 0 : !Check_Code_NoPart(d, Key);
  }
};

// Per key, first the partition rule, then the duplicate rule: the rows
// differ only in their number, row and key, so they are made as the list is
// walked from one pattern of each.
SubChecks Build() {
  // Both columns belong to one grid, so every row names the same control.
  const std::string partsGrid = ControlOf(PageId::Keys, CMD_uz, 1, RecordField::List);
  const std::string codeGrid = ControlOf(PageId::Keys, CMD_ua, 1, RecordField::Text2);
  if (ControlOf(PageId::Keys, CMD_uz, kKeys, RecordField::List) != partsGrid ||
      ControlOf(PageId::Keys, CMD_ua, kKeys, RecordField::Text2) != codeGrid)
    throw std::logic_error("the keys' columns are not one grid");
  SubCheck noPart{0, PageId::Keys, partsGrid, 0, 4, KeyRule<false>{}, Shared(0), Shared(1), {}};
  SubCheck twice{0, PageId::Keys, codeGrid, 0, 3, KeyRule<true>{}, Shared(2), Shared(3), {}};
  SubChecks checks;
  checks.SetSeries(2 * kKeys, {noPart, twice}, [](int index, SubCheck& check) {
    const int key = index / 2 + 1;
    if (index % 2 == 0)
      check.Passes.target<KeyRule<false>>()->Key = key;
    else
      check.Passes.target<KeyRule<true>>()->Key = key;
    check.Number = index + 1;
    check.Row = key;
  });
  return checks;
}

}  // namespace

const SubChecks& KeysRules() {
  static const SubChecks& checks = *new SubChecks(Build());  // kept for the run, never freed
  return checks;
}

}  // namespace orv::rules
