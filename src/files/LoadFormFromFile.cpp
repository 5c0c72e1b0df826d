/*
 * Loads configuration text into one configuration, then fills the edited configuration's empty ks
 * key values from each other or from the given key.
 */
#include "files/LoadFormFromFile.h"

#include "format/ConfigReader.h"
#include "model/T_Command_DEVICE.h"

namespace orv {

void LoadTextIntoConfiguration(T_Command_DEVICE& target, T_Command_DEVICE& edited, std::string_view text,
                               const std::string& key) {
  LoadConfigurationText(target, text);
  KeyFixUp(edited, key);
}

void KeyFixUp(T_Command_DEVICE& edited, const std::string& key) {
  if (edited.Get_ks(1).empty()) edited.Set_ks(1, !edited.Get_ks(2).empty() ? edited.Get_ks(2) : key);
  // With both values empty and key K, the first line sets the first value to K and this one sets
  // the second to K.
  if (edited.Get_ks(2).empty() && !key.empty()) edited.Set_ks(2, key);
}

}  // namespace orv
