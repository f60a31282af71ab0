// NUMFORM with picture templates.
#include "services/numform.h"

#include <gtest/gtest.h>

namespace {

// The rows cover blank padding on the left, an overflow that comes out as a leading percent sign
// (100 in "##"), a fraction dropped (3.4 gives "3") and a literal trailing dot.
TEST(Numform, RightAlignsTheNumberInTheDigitPositions) {
  struct Row {
    const char* tmpl;
    double number;
    const char* result;
  } rows[] = {
      {"##", 5, " 5"},   {"##", 99, "99"},    {"##", 0, " 0"}, {"##", 42, "42"},
      {"###", 7, "  7"}, {"##", 100, "%100"}, {"#", 3.4, "3"}, {"##.", 12, "12."},
  };
  for (const auto& r : rows) {
    // Starting from "old" shows that NUMFORM replaces the whole result rather than adding to it.
    std::string result = "old";
    services::NUMFORM(r.tmpl, r.number, result);
    EXPECT_EQ(result, r.result) << r.tmpl << " " << r.number;
  }
}

}  // namespace
