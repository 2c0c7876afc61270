/*
 * Starts a game on the runtime's fallback draws and checks that the 32 deck boxes hold each value
 * 1 to 32 exactly once.
 */
#include <gtest/gtest.h>

#include "form1.h"
#include "scripted_runtime.h"

namespace vorrelin {
namespace {

TEST(Smoke, StartDealsAPermutation) {
  testing::ScriptedRuntime runtime;
  Form1 form(runtime);
  form.Form_Load();
  form.cmdStart_Click();
  std::vector<int> seen(33, 0);
  for (const TextBox& box : form.txtLetter) ++seen[std::stoi(box.Text)];
  for (int v = 1; v <= 32; ++v) EXPECT_EQ(seen[v], 1) << v;
}

}  // namespace
}  // namespace vorrelin
