/*
 * Checks that factory defaults write 616 lines of 47 bytes.
 */
#include <gtest/gtest.h>
#include "format/ConfigWriter.h"
TEST(Smoke, Defaults) {
  orv::T_Command_DEVICE d; d.ResetToDefaults();
  // Each line is 45 padded characters plus CR LF: 616 * 47 = 28952.
  EXPECT_EQ(orv::ConfigurationBytes(d).size(), 616u*47);
}
