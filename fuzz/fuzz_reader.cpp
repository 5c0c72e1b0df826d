// Arbitrary bytes through the reader, then the writer, then the reader again:
// no crash, no sanitizer report, and the second reading of the writer's own
// output must be stable.
//
// The check after the first pass depends on the writer's output alone, and
// reading and writing are deterministic, so it is done once per distinct
// output: most inputs differ only in what the reader passes over, and give a
// text already checked. When the second pass gives back the first text, the
// third pass would repeat the second word for word, so it is not run.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"

namespace {

std::string Normalized(const std::string& text) {
  orv::T_Command_DEVICE device;
  orv::LoadConfigurationText(device, text);
  return orv::ConfigurationBytes(device);
}

// Hashes of the writer's texts already checked, in a table made once: an
// allocation per new text would look like a leak to libFuzzer, which then
// runs the input again to look for it. When half full it is emptied.
bool CheckedBefore(const std::string& once) {
  constexpr std::size_t kSlots = std::size_t{1} << 20;
  static std::vector<std::size_t> table(kSlots, 0);
  static std::size_t used = 0;
  if (used > kSlots / 2) {
    std::fill(table.begin(), table.end(), 0);
    used = 0;
  }
  const std::size_t hash = std::hash<std::string>{}(once) | 1;  // 0 marks a free slot
  for (std::size_t i = hash % kSlots;; i = (i + 1) % kSlots) {
    if (table[i] == hash) return true;
    if (table[i] == 0) {
      table[i] = hash;
      ++used;
      return false;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string once = Normalized(std::string(reinterpret_cast<const char*>(data), size));
  if (CheckedBefore(once)) return 0;
  const std::string twice = Normalized(once);
  // Normalising is idempotent after the first pass.
  if (twice != once && Normalized(twice) != twice) std::abort();
  return 0;
}
