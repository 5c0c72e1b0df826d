#pragma once
// The file list of list mode: every configuration file of one folder with
// its device name and identifier. Plain files are read through the scratch
// configuration; of an enciphered file only the plain head is read. Items
// start untested (placeholders) and are tested either when added (the first
// nine of each kind) or a few at a time later, so a large folder shows at once.

#include <cstddef>
#include <string>
#include <vector>

namespace orv {

class T_Command_DEVICE;

struct TFileListItem {
  int icon = 0;            // 0 plain file, 1 enciphered file
  std::string deviceName;  // cp1251
  std::string identifier;  // display form, cp1251
  std::string fileName;    // without folder, as the file system gives it
  int tested = -1;         // 0 tested, -1 not yet read
};

class TFileList {
 public:
  static constexpr int kTestedAtOnce = 9;   // per kind, when added
  static constexpr int kTestedPerStep = 2;  // per timer tick
  static constexpr int kHeaderNoSort = 2;
  static constexpr int kHeaderAscending = 3;
  static constexpr int kHeaderDescending = 4;
  static const char* const kNamePlaceholder;        // "??????????"
  static const char* const kIdentifierPlaceholder;  // twelve "?" in three groups of four joined by "-"

  explicit TFileList(T_Command_DEVICE& scratch);

  // Empties the list and adds the plain files ("*.ini"), then the enciphered
  // ones ("*.cry") of the folder; header marks back to "no sort".
  void OpenFileList(const std::string& folder);
  void FindFileList(const std::string& folder, bool enciphered);

  // Tests the first untested items, at most `limit`; returns how many.
  // Fewer than the limit means that every item is now tested.
  int TestStep(int limit = kTestedPerStep);
  bool AllTested() const;

  // Sorts by a column (0 icon, 1 device name, 2 identifier, 3 file name),
  // alternating the one direction that all columns share.
  void SortByColumn(int column);
  int SortDirection() const { return direction_; }
  int HeaderImage(int column) const { return headers_[column]; }

  const std::vector<TFileListItem>& Items() const { return items_; }
  const std::string& Folder() const { return folder_; }
  std::string PathOf(std::size_t index) const;

  // The identifier as the list shows it: twelve hexadecimal digits in three groups of four.
  static std::string IdentifierDisplayForm(const std::string& identifier);

 private:
  void TestItem(TFileListItem& item);

  T_Command_DEVICE& scratch_;
  std::string folder_;
  std::vector<TFileListItem> items_;
  int direction_ = 1;
  int headers_[4] = {kHeaderNoSort, kHeaderNoSort, kHeaderNoSort, kHeaderNoSort};
};

}  // namespace orv
