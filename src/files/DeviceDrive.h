#pragma once
// The files of the device drive: config.ini and clock.txt written to its
// root folder, and the arm-state marker lock.txt read beside an opened file.

#include <string>
#include <string_view>

#include "files/SafeSave.h"

namespace orv {

inline constexpr std::string_view kClockFileBytes = "PPKOP 7KTR clock file";  // 21 bytes, no line break

// Writes `configBytes` as config.ini in the root folder `root`, then
// clock.txt. A failed config.ini stops there (clock.txt is not touched); a
// clock.txt that cannot be written is passed over.
SaveError WriteToDeviceRoot(const std::string& root, std::string_view configBytes,
                            FilePlatform& platform = DefaultFilePlatform());

// True when "lock.txt" exists in the folder of `openedFile` (the device is armed).
bool DeviceIsArmed(const std::string& openedFile);

}  // namespace orv
