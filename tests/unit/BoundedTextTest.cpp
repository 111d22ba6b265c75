#include "base/BoundedText.h"

#include <gtest/gtest.h>

#include <string>

TEST(BoundedText, CutsAt255Characters) {
  std::string long_name(400, 'x');
  Text text = formatText("Deleting %s", long_name.c_str());
  EXPECT_EQ(std::string(text.chars).size(), 255u);
  EXPECT_EQ(std::string(text.chars).substr(0, 9), "Deleting ");
}

TEST(BoundedText, UserTextIsAnArgumentNeverTheFormat) {
  Text text = formatText("%i - %s", 3, "100% News");
  EXPECT_STREQ(text.chars, "3 - 100% News");
}
