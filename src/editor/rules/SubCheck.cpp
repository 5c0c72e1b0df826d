#include "editor/rules/SubCheck.h"

#include <atomic>
#include <memory>
#include <mutex>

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

namespace {

// A text kept as given and converted to cp1251 when it is first shown: most
// checks pass, so building the rule lists converts nothing.
class FixedText {
 public:
  explicit FixedText(std::string_view utf8) : utf8_(utf8) {}  // a literal: kept, not copied
  const std::string& Cp1251() const {
    std::call_once(converted_, [this] { cp1251_ = Utf8ToCp1251(utf8_); });
    return cp1251_;
  }

 private:
  std::string_view utf8_;
  mutable std::string cp1251_;
  mutable std::once_flag converted_;
};

}  // namespace

DeviceText Fixed(std::string_view utf8) {
  return [text = std::make_shared<const FixedText>(utf8)](const T_Command_DEVICE&) { return text->Cp1251(); };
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
