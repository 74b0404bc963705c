// The bytes that leave through the file dialog, the clipboard and the title.
#include <gtest/gtest.h>

#include <string>

#include "app/clipboard_text.h"
#include "app/save_as_options.h"
#include "app/window_title.h"

using app::ClipboardBlock;
using app::FileDialogFilter;
using app::WindowTitle;
using app::kSaveDefaultExtension;
using app::kSaveFilter;
using app::kSaveProposedName;

namespace {

TEST(SaveAsOptionsTest, FilterBecomesNulSeparatedPairsEndedByTwoNuls) {
  const std::string filter = FileDialogFilter(kSaveFilter);
  const char expectedBytes[] = "Text Files (*.txt)\0*.txt\0All Files (*.*)\0*.*\0\0";
  const std::string expected(expectedBytes, sizeof expectedBytes - 1);
  EXPECT_EQ(filter, expected);
  // The dialog reads up to the first empty item: exactly two entries.
  EXPECT_EQ(filter.substr(filter.size() - 2), std::string(2, '\0'));
}

TEST(SaveAsOptionsTest, ProposesTheTextFileName) {
  EXPECT_STREQ(kSaveProposedName, "diagsnap.txt");
  EXPECT_STREQ(kSaveDefaultExtension, "txt");
}

TEST(ClipboardBlockTest, IsTheTextAndOneNul) {
  const std::string report(100000, 'r');
  const std::string block = ClipboardBlock(report);
  ASSERT_EQ(block.size(), 100001u);
  EXPECT_EQ(block.compare(0, report.size(), report), 0);
  EXPECT_EQ(block.back(), '\0');
}

TEST(ClipboardBlockTest, StopsAtTheFirstNulAndKeepsAnEmptyText) {
  EXPECT_EQ(ClipboardBlock(std::string("ab\0cd", 5)), std::string("ab\0", 3));
  EXPECT_EQ(ClipboardBlock(""), std::string(1, '\0'));
}

TEST(WindowTitleTest, IsTheCaptionASpaceAndTheVersion) {
  EXPECT_EQ(WindowTitle(), "Ultrasound System Information 2.2");
}

}  // namespace
