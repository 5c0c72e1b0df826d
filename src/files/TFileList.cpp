#include "files/TFileList.h"

#include "format/TextEncoding.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "crypto/CryptoFile.h"
#include "files/FsPath.h"
#include "files/ReadFile.h"
#include "format/ConfigReader.h"
#include "model/Cp1251.h"
#include "model/T_Command_DEVICE.h"

namespace orv {
namespace fs = std::filesystem;

const char* const TFileList::kNamePlaceholder = "??????????";
const char* const TFileList::kIdentifierPlaceholder =
    "????"
    "-????"
    "-????";

namespace {

bool HasExtension(const std::string& name, const char* extension) {
  const std::string ext = extension;
  if (name.size() <= ext.size()) return false;
  return LowerCase1251(name.substr(name.size() - ext.size())) == ext;
}

}  // namespace

TFileList::TFileList(T_Command_DEVICE& scratch) : scratch_(scratch) {}

std::string TFileList::IdentifierDisplayForm(const std::string& identifier) {
  std::string text = identifier;
  NormalizeGroupedText(text, "0123456789ABCDEFabcdef", '-', true, 12, 4, '0');
  return text;
}

std::string TFileList::PathOf(std::size_t index) const {
  if (index >= items_.size()) return {};
  if (folder_.empty()) return items_[index].fileName;
  return folder_.back() == '/' ? folder_ + items_[index].fileName : folder_ + "/" + items_[index].fileName;
}

void TFileList::OpenFileList(const std::string& folder) {
  items_.clear();
  std::fill(std::begin(headers_), std::end(headers_), kHeaderNoSort);
  FindFileList(folder, false);
  FindFileList(folder, true);
}

void TFileList::FindFileList(const std::string& folder, bool enciphered) {
  folder_ = folder;
  // The folder's order is not defined on every file system; by name it is the same everywhere.
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : FsPath(folder), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code typeError;
    if (it->is_directory(typeError)) continue;
    const std::string name = PathBytesOf(it->path().filename());
    if (HasExtension(name, enciphered ? ".cry" : ".ini")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  int count = 0;
  for (const std::string& name : names) {
    TFileListItem item;
    item.icon = enciphered ? 1 : 0;
    item.deviceName = kNamePlaceholder;
    item.identifier = kIdentifierPlaceholder;
    item.fileName = name;
    items_.push_back(item);
    if (++count <= kTestedAtOnce) TestItem(items_.back());
  }
}

void TFileList::TestItem(TFileListItem& item) {
  // A file that cannot be read (locked, removed since the search, a FIFO or
  // a device under a configuration's name, larger than any configuration) is
  // shown with empty texts and counts as tested, so it is not tried again.
  // Reading never waits: see ReadRegularFile.
  const std::string path = folder_.empty()         ? item.fileName
                           : folder_.back() == '/' ? folder_ + item.fileName
                                                   : folder_ + "/" + item.fileName;
  item.deviceName.clear();
  item.identifier.clear();
  if (item.icon == 1) {
    if (const auto fields = ReadCryPlainFields(path, kCryHeadBytes)) {
      item.deviceName = fields->deviceName;
      item.identifier = IdentifierDisplayForm(fields->identifier);
    }
  } else {
    ReadResult file = ReadPlainFile(path);
    // A file a text editor saved as UTF-8 or UTF-16 shows its names as the
    // opening will read them; one that cannot be converted shows none.
    if (file.ok && DecodeConfigurationText(file.bytes).ok) {
      LoadConfigurationText(scratch_, file.bytes);
      item.deviceName = scratch_.Get_oa();
      item.identifier = IdentifierDisplayForm(scratch_.Get_gi());
    }
  }
  item.tested = 0;
}

int TFileList::TestStep(int limit) {
  int tested = 0;
  for (TFileListItem& item : items_) {
    if (tested >= limit) break;
    if (item.tested != -1) continue;
    TestItem(item);
    ++tested;
  }
  return tested;
}

bool TFileList::AllTested() const {
  return std::none_of(items_.begin(), items_.end(), [](const TFileListItem& i) { return i.tested == -1; });
}

void TFileList::SortByColumn(int column) {
  if (column < 0 || column > 3) return;
  direction_ = -direction_;
  const int d = direction_;
  const auto key = [column](const TFileListItem& item) -> std::string {
    switch (column) {
      case 1:
        return UpperCase1251(item.deviceName);
      case 2:
        return UpperCase1251(item.identifier);
      case 3:
        return UpperCase1251(item.fileName);
      default:
        return {};
    }
  };
  const auto compare = [&](const TFileListItem& a, const TFileListItem& b) {
    int c = 0;
    if (column == 0) {
      c = (a.icon > b.icon) - (a.icon < b.icon);
    } else {
      // Byte by byte, as unsigned characters.
      const std::string ka = key(a), kb = key(b);
      const int r = ka.compare(kb);
      c = (r > 0) - (r < 0);
    }
    return c * d;
  };
  std::stable_sort(items_.begin(), items_.end(),
                   [&](const TFileListItem& a, const TFileListItem& b) { return compare(a, b) < 0; });
  std::fill(std::begin(headers_), std::end(headers_), kHeaderNoSort);
  headers_[column] = d >= 0 ? kHeaderAscending : kHeaderDescending;
}

}  // namespace orv
