#include "editor/rules/SubCheck.h"

#include "model/Cp1251.h"

namespace orv::rules {
namespace {

Failure MakeFailure(const SubCheck& check, const T_Command_DEVICE& device) {
  return Failure{check, check.Message ? check.Message(device) : std::string(),
                 check.Recommendation ? check.Recommendation(device) : std::string()};
}

}  // namespace

bool RunPageCheck(const SubChecks& checks, T_Command_DEVICE& device, const CheckHooks& hooks) {
  for (const SubCheck& check : checks) {
    if (check.Passes(device)) continue;
    const Answer answer = hooks.Ask ? hooks.Ask(MakeFailure(check, device)) : Answer::Stop;
    if (answer == Answer::SetDefault && check.OffersDefault()) {
      check.SetDefault(device);
      if (hooks.DefaultSet) hooks.DefaultSet(check);
      continue;
    }
    if (answer == Answer::Fix && hooks.GoTo) hooks.GoTo(check);
    return false;
  }
  return true;
}

std::vector<Failure> FailingSubChecks(const SubChecks& checks, const T_Command_DEVICE& device) {
  std::vector<Failure> failures;
  for (const SubCheck& check : checks)
    if (!check.Passes(device)) failures.push_back(MakeFailure(check, device));
  return failures;
}

DeviceText Fixed(std::string_view utf8) {
  return [text = Utf8ToCp1251(utf8)](const T_Command_DEVICE&) { return text; };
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
