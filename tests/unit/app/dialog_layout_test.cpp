#include "app/dialog_layout.h"

#include <gtest/gtest.h>

using app::ComputeDialogLayout;
using app::ControlRect;
using app::DialogLayout;

namespace {

void ExpectRect(const ControlRect& r, int x, int y, int w, int h, const char* what) {
  EXPECT_EQ(r.x, x) << what;
  EXPECT_EQ(r.y, y) << what;
  EXPECT_EQ(r.width, w) << what;
  EXPECT_EQ(r.height, h) << what;
}

TEST(DialogLayoutTest, ProportionsCutTowardsZeroAndPositionsAddTheCutValues) {
  // 2% of 777 is 15.54, 20% is 155.4, 4% is 31.08, 8% is 62.16, 96% is 745.92;
  // 2% of 555 is 11.1, 8% is 44.4, 86% is 477.3.
  const DialogLayout l = ComputeDialogLayout(777, 555);
  ExpectRect(l.sendMail, 15, 11, 155, 44, "send");
  ExpectRect(l.saveAs, 15 + 186, 11, 155, 44, "save");
  ExpectRect(l.copyToClipboard, 15 + 2 * 186, 11, 155, 44, "copy");
  ExpectRect(l.exit, 15 + 2 * 186 + 155 + 62, 11, 155, 44, "exit");
  ExpectRect(l.reportView, 15, 2 * 11 + 44, 745, 477, "view");
}

TEST(DialogLayoutTest, ExactHundredsHaveNoRounding) {
  const DialogLayout l = ComputeDialogLayout(500, 500);
  ExpectRect(l.exit, 10 + 2 * 120 + 100 + 40, 10, 100, 40, "exit");
  ExpectRect(l.reportView, 10, 60, 480, 430, "view");
  // Percentages that are not exact in binary floating point still give whole pixels.
  EXPECT_EQ(ComputeDialogLayout(1000, 1000).sendMail.x, 20);
  EXPECT_EQ(ComputeDialogLayout(0, 0).reportView.width, 0);
}

}  // namespace
