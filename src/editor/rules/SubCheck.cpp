#include "editor/rules/SubCheck.h"

#include <atomic>
#include <stdexcept>

#include "model/Cp1251.h"

namespace orv::rules {
namespace {

// Run numbers are unique over all threads, so a result kept by one thread is never taken for another's.
std::atomic<std::uint64_t> runsStarted{0};
thread_local std::uint64_t currentRun = 0;

// Marks a check run on this thread for CheckRunId().
class RunScope {
 public:
  RunScope() : outer_(currentRun) { Changed(); }
  ~RunScope() { currentRun = outer_; }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;
  // The configuration may have changed: results kept for the run are stale.
  void Changed() { currentRun = runsStarted.fetch_add(1) + 1; }

 private:
  std::uint64_t outer_;
};

Failure MakeFailure(const SubCheck& check, const T_Command_DEVICE& device) {
  Failure failure{check, check.Message ? check.Message(device) : std::string(),
                  check.Recommendation ? check.Recommendation(device) : std::string()};
  if (check.Locate) check.Locate(device, failure.Check);
  return failure;
}

}  // namespace

std::uint64_t CheckRunId() { return currentRun; }

void SubChecks::SetSeries(int count, std::vector<SubCheck> patterns, MakeRow make) {
  if (count > 0 && patterns.empty()) throw std::logic_error("a series of sub-checks needs a pattern");
  seriesCount_ = count;
  patterns_ = std::move(patterns);
  makeRow_ = std::move(make);
}

void SubChecks::const_iterator::Make() {
  const std::size_t kept = list_->rows_.size();
  if (at_ < kept || at_ >= list_->size()) return;
  if (made_.empty()) made_ = list_->patterns_;
  const std::size_t index = at_ - kept;
  list_->makeRow_(static_cast<int>(index), made_[index % made_.size()]);
}

bool RunPageCheck(const SubChecks& checks, T_Command_DEVICE& device, const CheckHooks& hooks) {
  RunScope run;
  for (const SubCheck& check : checks) {
    if (check.Passes(device)) continue;
    const Failure failure = MakeFailure(check, device);
    const Answer answer = hooks.Ask ? hooks.Ask(failure) : Answer::Stop;
    run.Changed();
    if (answer == Answer::SetDefault && check.OffersDefault()) {
      check.SetDefault(device);
      if (hooks.DefaultSet) hooks.DefaultSet(check);
      run.Changed();
      continue;
    }
    if (answer == Answer::Fix && hooks.GoTo) hooks.GoTo(failure.Check);
    return false;
  }
  return true;
}

std::vector<Failure> FailingSubChecks(const SubChecks& checks, const T_Command_DEVICE& device) {
  RunScope run;
  std::vector<Failure> failures;
  for (const SubCheck& check : checks)
    if (!check.Passes(device)) failures.push_back(MakeFailure(check, device));
  return failures;
}

DeviceText Fixed(std::string_view utf8) {
  // Converted when a failure is shown, not when the lists are built: most
  // checks pass, and a view is kept inside the function without allocating.
  return [utf8](const T_Command_DEVICE&) { return Utf8ToCp1251(utf8); };
}

std::string RangeText(int row, int slot, int loOffset) {
  return std::to_string(CommandLimit(row, slot, 0) + loOffset) + ".." + std::to_string(CommandLimit(row, slot, 2));
}

std::function<bool(const T_Command_DEVICE&)> NumberInRange(int row, int element, int slot) {
  return [=](const T_Command_DEVICE& device) {
    const std::int32_t value = device.Number(row, element, slot);
    return value >= CommandLimit(row, slot, 0) && value <= CommandLimit(row, slot, 2);
  };
}

std::function<void(T_Command_DEVICE&)> StoreTableDefault(int row, int element, int slot) {
  return [=](T_Command_DEVICE& device) { device.SetNumber(row, element, slot, CommandLimit(row, slot, 1)); };
}

}  // namespace orv::rules
