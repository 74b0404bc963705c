// Every unit test starts on an empty fake machine.
#pragma once

#include <gtest/gtest.h>

#include "common/progress.h"
#include "platform/fake/fake_reset.h"

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::ResetMachine();
    common::Progress() = common::ProgressState();
  }
};
