/*
 * Stores and gives typed access to the device configuration. The constructor builds one T_Command
 * per element of every command table row. Every accessor finds its element through Element, which
 * turns a file element number into a vector position and returns nullptr outside the row. Lists
 * hold up to five values filled from position 1; partition and key sets are converted to and from
 * them in ascending order, and loops are placed into the partition lists. A key's Text1 carries
 * both a type mark and its name. The free functions at the end format numbers, grouped codes and
 * sets as text.
 */
#include "model/T_Command_DEVICE.h"

#include <algorithm>

#include "model/Cp1251.h"
#include "model/OptionCatalogues.h"

namespace orv {
namespace {

// Limit of a key's whole Text1, mark included, so a marked key keeps at most 9 name characters.
constexpr std::size_t kKeyTextMax = 10;

// Lets KeyCode return a reference when the key number is out of range.
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

// Type 1 gives "!", type 2 gives "*", and any other type gives no mark.
std::string KeyMark(int type) { return type == 1 ? "!" : type == 2 ? "*" : ""; }

}  // namespace

// Each row gets elements numbered from IndexLow upwards, at positions 0 onwards; for a row with
// IndexLow 1 and four elements, numbers 1..4 sit at positions 0..3. No member changes these sizes
// later.
T_Command_DEVICE::T_Command_DEVICE() {
  for (int r = 0; r < kCommandCount; ++r) {
    const CommandRow& row = CommandAt(r);
    rows_[r].reserve(row.ElementCount());
    for (int j = 0; j < row.ElementCount(); ++j) rows_[r].emplace_back(r, row.IndexLow + j);
  }
}

// Every element is reset first so that all lists are zero before the factory partitions go in.
// AssignLoopToPartition fills the first zero position, and the key loop below writes straight into
// position 1, so neither would give the intended lists on top of older values.
void T_Command_DEVICE::ResetToDefaults() {
  for (auto& row : rows_)
    for (T_Command& e : row) e.ResetToTableDefaults();
  Set_Version(W("Config KTR7 soft v.3.0"));
  // Stored with commas like every address: "." separates the values of a
  // line, so a dotted factory address would read back as "000" with port 0.
  Set_sa("000,000,000,000");
  Set_sc("tavros");
  // Type and alarm delay per loop, where index loop-1 serves loop number loop. The result is: loop
  // 1 type 1 with a 90 s delay, loop 2 type 4, and loops 3 and 4 type 2.
  const int loopTypes[kLoops][2] = {{1, 90}, {4, 0}, {2, 0}, {2, 0}};
  for (int loop = 1; loop <= kLoops; ++loop) {
    Set_lm1(loop, loopTypes[loop - 1][0]);
    Set_lm2(loop, loopTypes[loop - 1][1]);
  }
  Set_rm1(1, 4);
  // Bit p stands for partition p, so 1u << 1 (value 2) is partition 1 alone.
  SetRelayPartitions(1, PartitionSet(1u << 1));
  // Each loop takes the next zero position of partition 1's list, so loops 1..4 fill positions
  // 1..4.
  for (int loop = 1; loop <= kLoops; ++loop) AssignLoopToPartition(loop, 1);
  Set_ez(1);
  // Every key in partition 1, as SetKeyPartitions(key, {1}) gives it: the
  // lists were cleared above, so the partition goes straight into the first
  // place (the reader resets before every reading).
  for (T_Command& key : rows_[CMD_uz]) key.SetListAt(1, 1);
}

// The file number minus IndexLow gives the position, computed in long. For a row with IndexLow 1,
// element 0 gives -1, and an element past the row's size also gives nullptr.
T_Command* T_Command_DEVICE::Element(int row, int elementNumber) {
  if (row < 0 || row >= kCommandCount) return nullptr;
  const long pos = static_cast<long>(elementNumber) - CommandAt(row).IndexLow;
  if (pos < 0 || pos >= static_cast<long>(rows_[row].size())) return nullptr;
  return &rows_[row][pos];
}

// Reuses the non-const lookup, which only reads.
const T_Command* T_Command_DEVICE::Element(int row, int elementNumber) const {
  return const_cast<T_Command_DEVICE*>(this)->Element(row, elementNumber);
}

// A missing element reads 0, and so does a slot other than 1 or 2, through T_Command::Number.
std::int32_t T_Command_DEVICE::Number(int row, int elementNumber, int slot) const {
  const T_Command* e = Element(row, elementNumber);
  return e ? e->Number(slot) : 0;
}

void T_Command_DEVICE::SetNumber(int row, int elementNumber, int slot, std::int32_t value) {
  if (T_Command* e = Element(row, elementNumber)) e->SetNumber(slot, value);
}

// Returns a copy, unlike KeyCode; a missing element gives an empty text.
std::string T_Command_DEVICE::Text(int row, int elementNumber, int slot) const {
  const T_Command* e = Element(row, elementNumber);
  return e ? e->Text(slot) : EmptyText();
}

// Returns the element's own string, so the reference reflects later SetKeyCode calls on that key.
const std::string& T_Command_DEVICE::KeyCode(int key) const {
  const T_Command* e = Element(CMD_ua, key);
  return e ? e->Text(2) : EmptyText();
}

void T_Command_DEVICE::SetText(int row, int elementNumber, int slot, const std::string& value) {
  if (T_Command* e = Element(row, elementNumber)) e->SetText(slot, value);
}

// List values 1..255 become set bits, and 0 marks an empty position; for example, a list of 5, 12,
// 0, 0, 0 gives keys 5 and 12.
KeySet T_Command_DEVICE::SmsKeySet(int phone) const {
  KeySet set;
  const T_Command* e = Element(CMD_su, phone);
  if (!e) return set;
  for (int pos = 1; pos <= 5; ++pos) {
    const std::int32_t v = e->ListAt(pos);
    if (v > 0 && v <= 255) set.set(v);
  }
  return set;
}

// The list is rebuilt from position 1 in ascending key order. Only keys 1..kKeys are read, and
// keys after the fifth set one are dropped; for example, keys 3 and 7 give 3, 7, 0, 0, 0.
void T_Command_DEVICE::SetSmsKeySet(int phone, const KeySet& keys) {
  T_Command* e = Element(CMD_su, phone);
  if (!e) return;
  e->ClearList();
  int pos = 1;
  for (int k = 1; k <= kKeys && pos <= 5; ++k)
    if (keys.test(k)) e->SetListAt(pos++, k);
}

// A missing loop gives an empty name; otherwise the name part of the catalogue text for the loop's
// type is returned.
std::string T_Command_DEVICE::LoopTypeName(int loop) const {
  const T_Command* e = Element(CMD_lm, loop);
  return e ? OptionName(LoopTypeText(e->Number(1))) : std::string();
}

std::string T_Command_DEVICE::RelayModeName(int relay) const {
  const T_Command* e = Element(CMD_rm, relay);
  return e ? OptionName(RelayModeText(e->Number(1))) : std::string();
}

// Values 1..7 set bit v, and other values are skipped; for example, a list of 2, 4, 0, 0, 0 gives
// 0b10100 (20).
PartitionSet T_Command_DEVICE::ListPartitions(int row, int elementNumber) const {
  const T_Command* e = Element(row, elementNumber);
  if (!e) return 0;
  PartitionSet set = 0;
  for (int pos = 1; pos <= 5; ++pos) {
    const std::int32_t v = e->ListAt(pos);
    if (v > 0 && v <= 7) set = static_cast<PartitionSet>(set | (1u << v));
  }
  return set;
}

// Only partitions 1..kPartitions are written, in ascending order, so at most four of the five
// positions are used and bits 0 and 5..7 are dropped.
void T_Command_DEVICE::SetListPartitions(int row, int elementNumber, PartitionSet set) {
  T_Command* e = Element(row, elementNumber);
  if (!e) return;
  e->ClearList();
  int pos = 1;
  for (int p = 1; p <= kPartitions; ++p)
    if (set & (1u << p)) e->SetListAt(pos++, p);
}

PartitionSet T_Command_DEVICE::RelayPartitions(int relay) const { return ListPartitions(CMD_rz, relay); }
void T_Command_DEVICE::SetRelayPartitions(int relay, PartitionSet set) { SetListPartitions(CMD_rz, relay, set); }
PartitionSet T_Command_DEVICE::KeyPartitions(int key) const { return ListPartitions(CMD_uz, key); }
void T_Command_DEVICE::SetKeyPartitions(int key, PartitionSet set) { SetListPartitions(CMD_uz, key, set); }

// The first partition, counting from 1, whose zn list holds the loop number wins; a loop found in
// no list, or a loop number out of range, gives 0.
int T_Command_DEVICE::LoopPartition(int loop) const {
  if (loop < 1 || loop > kLoops) return 0;
  for (int p = 1; p <= kPartitions; ++p) {
    const T_Command* e = Element(CMD_zn, p);
    for (int pos = 1; pos <= 5; ++pos)
      if (e->ListAt(pos) == loop) return p;
  }
  return 0;
}

// The loop is first removed from every partition list, leaving zeros wherever it stood, so one
// call leaves it in at most one partition. A partition below 1 only removes it. Otherwise the loop
// goes into the first zero position; if the list has no zero, the loop stays in no partition.
void T_Command_DEVICE::AssignLoopToPartition(int loop, int partition) {
  if (loop < 1 || loop > kLoops) return;
  for (int p = 1; p <= kPartitions; ++p) {
    T_Command* e = Element(CMD_zn, p);
    for (int pos = 1; pos <= 5; ++pos)
      if (e->ListAt(pos) == loop) e->SetListAt(pos, 0);
  }
  if (partition < 1) return;
  T_Command* e = Element(CMD_zn, partition);
  if (!e) return;
  for (int pos = 1; pos <= 5; ++pos)
    if (e->ListAt(pos) == 0) {
      e->SetListAt(pos, loop);
      return;
    }
}

// The type is read from the first character of Text1: "!" gives 1, "*" gives 2, and anything else
// or an empty text gives 0.
int T_Command_DEVICE::KeyType(int key) const {
  const T_Command* e = Element(CMD_ua, key);
  if (!e || e->Text(1).empty()) return 0;
  const char c = e->Text(1)[0];
  return c == '!' ? 1 : c == '*' ? 2 : 0;
}

// A marked text is first cut to 10 characters and then loses its mark, so "!Guard1" gives
// "Guard1". An unmarked text is returned uncut.
std::string T_Command_DEVICE::KeyName(int key) const {
  const T_Command* e = Element(CMD_ua, key);
  if (!e) return {};
  std::string text = e->Text(1);
  if (KeyType(key) != 0) {
    text.resize(std::min(text.size(), kKeyTextMax));
    text.erase(0, 1);
  }
  return text;
}

// The current mark is kept, and the result is cut to 10 characters, which leaves 9 name characters
// for a marked key and 10 for an unmarked one.
void T_Command_DEVICE::SetKeyName(int key, const std::string& name) {
  T_Command* e = Element(CMD_ua, key);
  if (!e) return;
  std::string text = KeyMark(KeyType(key)) + name;
  text.resize(std::min(text.size(), kKeyTextMax));
  e->SetText(1, std::move(text));
}

// The name is read from the old text before it is overwritten; a type other than 1 or 2 removes
// the mark.
void T_Command_DEVICE::SetKeyType(int key, int type) {
  T_Command* e = Element(CMD_ua, key);
  if (!e) return;
  std::string text = KeyMark(type) + KeyName(key);
  text.resize(std::min(text.size(), kKeyTextMax));
  e->SetText(1, std::move(text));
}

// The key number is padded to three digits (key 7 gives "007"), followed by the name in quotes and
// parentheses when the key has one.
std::string T_Command_DEVICE::KeyLabel(int key) const {
  std::string label = W("Ключ №") + PadNumber(key, 3, '0');
  const std::string name = KeyName(key);
  if (!name.empty()) label += "(\"" + name + "\")";
  return label;
}

// A non-empty code shorter than 12 characters is padded on the right with '0', so "12AB" becomes
// "12AB00000000". An empty code stays empty, and a longer one is stored as given.
void T_Command_DEVICE::SetKeyCode(int key, const std::string& code) {
  T_Command* e = Element(CMD_ua, key);
  if (!e) return;
  std::string stored = code;
  if (!stored.empty() && stored.size() < 12) stored.append(12 - stored.size(), '0');
  e->SetText(2, std::move(stored));
}

// Fills on the left; a minus sign counts toward the width, and a longer number is not cut.
// PadNumber(7, 3, '0') gives "007".
std::string PadNumber(std::int64_t value, int width, char fill) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), fill);
  return digits;
}

// A negative width pads on the left and a positive one on the right, with `fill`, both for groups
// and for the whole text. For example, "1.22.333" with digits allowed, '.' as separator, regroup
// on, width -9, group 3 and fill '0' gives regrouped "001.022.333", stripped "001022333", and the
// result "001.022.333". The return value compares the result with the regrouped text, not with the
// input, so this example returns false even though the text changed.
bool NormalizeGroupedText(std::string& text, const std::string& allowed, char separator, bool regroup, int width,
                          int group, char fill) {
  const auto isAllowed = [&](char c) { return allowed.find(c) != std::string::npos; };
  const std::size_t absWidth = static_cast<std::size_t>(width < 0 ? -width : width);
  const std::size_t groupLen = group > 0 ? static_cast<std::size_t>(group) : 0;
  const auto pad = [&](std::string& s, std::size_t len) {
    if (s.size() >= len) return;
    if (width < 0)
      s.insert(0, len - s.size(), fill);
    else
      s.append(len - s.size(), fill);
  };

  // 1. Regroup: pad every run of allowed characters to the group length.
  std::string regrouped;
  std::string run;
  for (char c : text) {
    if (isAllowed(c)) {
      run += c;
    } else {
      // A group of 0 leaves runs as they are.
      pad(run, groupLen);
      regrouped += run;
      regrouped += c;
      run.clear();
    }
  }
  pad(run, groupLen);
  regrouped += run;

  // 2. Strip, 3. pad to the width.
  std::string stripped;
  for (char c : regrouped)
    if (isAllowed(c)) stripped += c;
  pad(stripped, absWidth);

  // Without regrouping, the padded digits are kept even if they are longer than the width, and the
  // result is always false.
  if (!regroup) {
    text = stripped;
    return false;
  }
  // 5. Take the width and put the separator between groups.
  stripped.resize(std::min(stripped.size(), absWidth));
  std::string result;
  for (std::size_t i = 0; i < stripped.size(); ++i) {
    if (groupLen > 0 && i > 0 && i % groupLen == 0) result += separator;
    result += stripped[i];
  }
  const bool changed = result != regrouped;
  text = result;
  return changed;
}

// Works on a copy, replacing every occurrence.
std::string ReplaceChar(const std::string& text, char from, char to) {
  std::string out = text;
  std::replace(out.begin(), out.end(), from, to);
  return out;
}

// An empty text gives true.
bool IsDigitsAndCommas(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == ','; });
}

// Runs of consecutive partitions become "a-b"; for example, partitions 1, 2 and 4 give "1-2,4".
// Bit 0 and bits above kPartitions are ignored, and an empty set gives an empty text.
std::string PartitionSetText(PartitionSet set) {
  std::string out;
  int p = 1;
  while (p <= kPartitions) {
    if (!(set & (1u << p))) {
      ++p;
      continue;
    }
    int last = p;
    while (last + 1 <= kPartitions && (set & (1u << (last + 1)))) ++last;
    if (!out.empty()) out += ',';
    out += std::to_string(p);
    if (last > p) out += '-' + std::to_string(last);
    p = last + 1;
  }
  return out;
}

// Ascending key numbers separated by commas, without ranges; bit 0 and bits above kKeys are
// ignored.
std::string KeySetText(const KeySet& set) {
  std::string out;
  for (int k = 1; k <= kKeys; ++k) {
    if (!set.test(k)) continue;
    if (!out.empty()) out += ',';
    out += std::to_string(k);
  }
  return out;
}

}  // namespace orv
