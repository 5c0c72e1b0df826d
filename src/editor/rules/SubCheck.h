#pragma once
// A page check is a list of numbered sub-checks, each a rule over the
// configuration with the control it belongs to, its two texts (cp1251) and,
// when the page offers one, the way to set the item's default. The window's
// validation protocol and orvcfg-cli check both run these lists.

#include <cstdint>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "editor/rules/FieldTable.h"
#include "editor/rules/PageOrder.h"
#include "model/T_Command_DEVICE.h"

namespace orv::rules {

using DeviceText = std::function<std::string(const T_Command_DEVICE&)>;

struct SubCheck {
  int Number = 0;
  PageId Page = PageId::Common;
  std::string Control;  // objectName of the control to go to: ControlOf (FieldTable.h) gives it
  int Row = -1;         // grid cell to go to; -1 when the control is not a grid
  int Column = -1;
  std::function<bool(const T_Command_DEVICE&)> Passes{};
  DeviceText Message{};                                 // assembled when the check runs
  DeviceText Recommendation{};                          // assembled when the check runs
  std::function<void(T_Command_DEVICE&)> SetDefault{};  // empty: fix-only form
  // A check over many elements points its failure at the first failing one:
  // sets the failure's control, row and column when the check fails.
  std::function<void(const T_Command_DEVICE&, SubCheck&)> Locate{};

  bool OffersDefault() const { return static_cast<bool>(SetDefault); }
};

// A page's sub-checks in order: rows kept as built, then a series of rows
// made one at a time as the list is walked. A series stands for many rows
// that differ only in a few values (the keys' page checks each of its 250
// keys twice): keeping them all would cost every short run of the
// command-line tool more memory, and so more time, than checking them.
class SubChecks {
 public:
  // Turns `check`, a copy of the row's pattern as the row before it with the
  // same pattern left it, into row `index` (0-based) of the series.
  using MakeRow = std::function<void(int index, SubCheck& check)>;

  SubChecks() = default;
  SubChecks(std::initializer_list<SubCheck> rows) : rows_(rows) {}

  void push_back(SubCheck check) { rows_.push_back(std::move(check)); }
  // Ends the list with `count` rows made as the list is walked: row i starts
  // from pattern i % patterns.size(), and `make` sets what differs per row.
  void SetSeries(int count, std::vector<SubCheck> patterns, MakeRow make);

  std::size_t size() const { return rows_.size() + static_cast<std::size_t>(seriesCount_); }
  bool empty() const { return size() == 0; }
  // A kept row (index below the number of rows pushed).
  const SubCheck& operator[](std::size_t i) const { return rows_.at(i); }

  // Walks the rows in order. A series row lives in the iterator and is
  // changed when the iterator moves on: keep a copy, not a reference.
  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = SubCheck;
    using difference_type = std::ptrdiff_t;
    using pointer = const SubCheck*;
    using reference = const SubCheck&;

    const_iterator() = default;
    const_iterator(const SubChecks* list, std::size_t at) : list_(list), at_(at) { Make(); }
    reference operator*() const {
      const std::size_t kept = list_->rows_.size();
      return at_ < kept ? list_->rows_[at_] : made_[(at_ - kept) % made_.size()];
    }
    pointer operator->() const { return &**this; }
    const_iterator& operator++() {
      ++at_;
      Make();
      return *this;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }

   private:
    void Make();
    const SubChecks* list_ = nullptr;
    std::size_t at_ = 0;
    std::vector<SubCheck> made_;  // one row per pattern, copied from them on entering the series
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  std::vector<SubCheck> rows_;
  int seriesCount_ = 0;
  std::vector<SubCheck> patterns_;
  MakeRow makeRow_;
};

// One failing sub-check with its texts as assembled at the time of the check.
struct Failure {
  SubCheck Check;
  std::string Message;         // cp1251
  std::string Recommendation;  // cp1251
};

// The operator's answer to the error window.
enum class Answer { SetDefault, Fix, Stop };

struct CheckHooks {
  std::function<Answer(const Failure&)> Ask;
  std::function<void(const SubCheck&)> DefaultSet;  // after the default is stored: redraw the page
  std::function<void(const SubCheck&)> GoTo;        // "Исправить": go to the page and control
};

// The validation protocol of one page: sub-checks in order; at a failure the
// operator is asked. SetDefault (only where offered) stores the default and
// goes on; Fix goes to the control and fails; anything else fails.
bool RunPageCheck(const SubChecks& checks, T_Command_DEVICE& device, const CheckHooks& hooks);

// Every failing sub-check of the list, without stopping and without changing the configuration.
std::vector<Failure> FailingSubChecks(const SubChecks& checks, const T_Command_DEVICE& device);

// The number of the check run in progress on this thread: 0 outside a run, a
// new number at the start of each run (RunPageCheck, FailingSubChecks) and
// after each step of a run that may change the configuration (the operator's
// answer, a stored default). A rule over the whole configuration, such as
// the duplicate codes of all keys, may work its result out once and keep it
// while the number stays the same.
std::uint64_t CheckRunId();

// Builders shared by the pages' rule lists.
// A constant text, converted to cp1251 when a failure shows it. The text
// is kept by reference: pass a literal (or other text that lives as long as the program).
DeviceText Fixed(std::string_view utf8);
// "lo..hi" of value `slot` of `row`, read from the command table now; `loOffset` is added to lo.
std::string RangeText(int row, int slot, int loOffset = 0);
// Value `slot` of element `element` of `row` lies within the command table's limits.
std::function<bool(const T_Command_DEVICE&)> NumberInRange(int row, int element, int slot);
// Stores the command table's default into value `slot` of element `element` of `row`.
std::function<void(T_Command_DEVICE&)> StoreTableDefault(int row, int element, int slot);

}  // namespace orv::rules
