// The fault point: which calls of a sequence fail under each plan.
#include "platform/fake/fault_point.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machines/machine_fixture.h"

namespace {

using fake::FaultPoint;
using Mode = FaultPoint::Mode;

// Calls of three areas, one of them with a name that begins like another's.
const std::vector<const char*> kCalls = {"registry.OpenKey", "disk.Read",
                                         "registry.QueryValue", "registryx.Open",
                                         "disk.FindFirst", "registry.OpenKey"};

std::string Failing(uint64_t call, Mode mode) {
  fake::Faults().Plan(call, mode);
  std::string failing;
  for (const char* name : kCalls) failing += fake::CallFails(name) ? '1' : '0';
  return failing;
}

using FaultPointTest = MachineTest;

TEST_F(FaultPointTest, APlanFailsItsCallOnceOrItsAreaFromThereOn) {
  const struct {
    uint64_t call;
    Mode mode;
    const char* failing;
  } kCases[] = {
      {0, Mode::kOnce, "000000"},        {0, Mode::kPersistent, "000000"},
      {1, Mode::kOnce, "100000"},        {3, Mode::kOnce, "001000"},
      {6, Mode::kOnce, "000001"},        {7, Mode::kOnce, "000000"},
      {1, Mode::kPersistent, "101001"},  {3, Mode::kPersistent, "001001"},
      {2, Mode::kPersistent, "010010"},  {4, Mode::kPersistent, "000100"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Failing(c.call, c.mode), c.failing)
        << "call " << c.call << (c.mode == Mode::kPersistent ? " for good" : " once");
  }
}

TEST_F(FaultPointTest, CallsAreNumberedFromOneAgainForEachPlanAndNamed) {
  Failing(0, Mode::kOnce);
  EXPECT_EQ(fake::Faults().Calls(), kCalls.size());
  EXPECT_EQ(fake::Faults().Made(), kCalls);
  fake::Faults().Plan(2);
  EXPECT_EQ(fake::Faults().Calls(), 0u);
  EXPECT_FALSE(fake::CallFails("disk.Read"));
  EXPECT_TRUE(fake::CallFails("disk.Read"));
  EXPECT_EQ(FaultPoint::AreaOf("usb_io.Open"), "usb_io");
  EXPECT_EQ(FaultPoint::AreaOf("plain"), "plain");
}

TEST_F(FaultPointTest, TheMachineResetClearsThePlan) {
  fake::Faults().Plan(1, Mode::kPersistent);
  fake::ResetMachine();
  EXPECT_FALSE(fake::CallFails("registry.OpenKey"));
  EXPECT_EQ(fake::Faults().Calls(), 1u);
}

}  // namespace
