// A NULL output pointer is never written through: each function returns
// what it would have returned and touches nothing.
#include <cstdint>

#include "gtest/gtest.h"
#include "tcconv.h"

namespace {

TEST(NullOutput, WritersReturnZero) {
  EXPECT_EQ(tc2String(107892, TC_TYPE_DF | TC_FULL | TC_SEPARATORS, nullptr),
            0);
  EXPECT_EQ(tc2String(111694, TC_TYPE_NDF | TC_FMT_BCD, nullptr), 0);
  // Merging keeps bits already in the output word, so this call has a reason to read through the
  // pointer as well as write.
  EXPECT_EQ(
      tc2String(111694, TC_TYPE_NDF | TC_FMT_PACKED | TC_PACKED_MERGE, nullptr),
      0);
  EXPECT_EQ(tctype2String(TC_TYPE_PAL, nullptr), 0);
  EXPECT_EQ(tc2AddColons(nullptr, "01020304", TC_TYPE_DF | TC_FULL), 0);
  EXPECT_EQ(ub2String(0x12345678u, 0, nullptr), 0);
}

TEST(NullOutput, ReadersStillAnswer) {
  char text[] = "01:00:00;00";
  // One hour is 108000 labels, less two in each of 54 minutes: 108000 - 108 = 107892.
  EXPECT_EQ(tc2Frame(text, TC_TYPE_DF, nullptr), 107892);
  EXPECT_EQ(tc2Frame(text, TC_TYPE_IRIG, nullptr), -1);
  EXPECT_EQ(tc2Frame(nullptr, TC_TYPE_DF, nullptr), 0);
  EXPECT_EQ(ub2Value("0x1234ABCD", 0, nullptr), 0x1234ABCDu);
}

TEST(NullInput, ReadsAsEmptyText) {
  // Left unset, so the empty-string check below relies on the call storing a terminator even
  // without input.
  char out[12];
  EXPECT_EQ(tc2AddColons(out, nullptr, TC_TYPE_DF), 0);
  EXPECT_STREQ(out, "");
  // Starts nonzero so that the 0 expected below shows the word was written.
  uint32_t value = 7;
  EXPECT_EQ(ub2Value(nullptr, 0, &value), 0u);
  EXPECT_EQ(value, 0u);
}

}  // namespace
