// The source tables of the event-log filters: the fixed lists entry by
// entry, the driver sources by count, order and match rule.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "config/event_filters.h"
#include "sections/event_logs/event_filters.h"

namespace {

using namespace sections::event_logs;

std::string Capitalised(std::string text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if ((i == 0 || text[i - 1] == ' ' || text[i - 1] == '-') && text[i] >= 'a' && text[i] <= 'z') {
      text[i] = static_cast<char>(text[i] - 'a' + 'A');
    }
  }
  return text;
}

TEST(EventFilterTableTest, OnlyAsciiLettersAreLowerCased) {
  EXPECT_EQ(LowerAscii("AZaz@[`{09 -\xC4\xD6"), "azaz@[`{09 -\xC4\xD6");
  EXPECT_EQ(LowerAscii("LUMORA.EXE"), "lumora.exe");
}

TEST(EventFilterTableTest, ApplicationSourcesExactAndWithTheirCase) {
  const std::vector<std::string> kept = {"Application Error", "Winlogon", "Wininit",
                                         "Application Hang"};
  EXPECT_EQ(std::vector<std::string>(config::ApplicationKeepSources.begin(),
                                     config::ApplicationKeepSources.end()),
            kept);
  for (const std::string& source : kept) {
    EXPECT_TRUE(IsApplicationKeepSource(source)) << source;
    EXPECT_TRUE(IsClassicApplicationKeepSource(source)) << source;
    EXPECT_FALSE(IsApplicationKeepSource(LowerAscii(source))) << source;
    EXPECT_FALSE(IsApplicationKeepSource(source + " ")) << source;
    EXPECT_FALSE(IsApplicationKeepSource(source.substr(0, source.size() - 1))) << source;
  }
  // Without WMI also these two, exact as well.
  for (const std::string source : {"Chkdsk", "DrWatson"}) {
    EXPECT_FALSE(IsApplicationKeepSource(source)) << source;
    EXPECT_TRUE(IsClassicApplicationKeepSource(source)) << source;
    EXPECT_FALSE(IsClassicApplicationKeepSource(LowerAscii(source))) << source;
  }
  EXPECT_FALSE(IsClassicApplicationKeepSource(""));
}

TEST(EventFilterTableTest, SystemSourcesAfterLowerCasing) {
  const std::vector<std::string> kept = {"save dump",
                                         "microsoft-windows-codeintegrity",
                                         "microsoft-windows-kernel-whea",
                                         "microsoft-windows-whea-logger",
                                         "system error",
                                         "system",
                                         "application popup",
                                         "windows file protection"};
  EXPECT_EQ(std::vector<std::string>(config::SystemKeepSources.begin(),
                                     config::SystemKeepSources.end()),
            kept);
  for (const std::string& source : kept) {
    EXPECT_TRUE(IsSelectedSystemSource(LowerAscii(Capitalised(source)))) << source;
    EXPECT_FALSE(IsSelectedSystemSource(source + "x")) << source;
    EXPECT_FALSE(IsOldDriverSource(source)) << source;
    EXPECT_EQ(SystemDisplayName(source, Capitalised(source)), Capitalised(source)) << source;
  }
  EXPECT_FALSE(IsSelectedSystemSource(""));
  EXPECT_FALSE(IsSelectedSystemSource("service control manager"));
}

TEST(EventFilterTableTest, DriverSourcesCountOrderAndMatchRule) {
  ASSERT_EQ(config::DriverSources.size(), 32u);
  std::set<std::string> distinct;
  for (const char* entry : config::DriverSources) {
    const std::string source = entry;
    EXPECT_FALSE(source.empty());
    EXPECT_EQ(LowerAscii(source), source) << "lower case: " << source;
    distinct.insert(source);
    EXPECT_TRUE(IsSelectedSystemSource(source)) << source;
    EXPECT_TRUE(IsSelectedSystemSource(LowerAscii(Capitalised(source)))) << source;
    // Whole names only: one character longer or shorter is another source.
    EXPECT_FALSE(IsSelectedSystemSource(source + "x")) << source;
    const std::string shorter = source.substr(0, source.size() - 1);
    bool shorterIsEntry = false;
    for (const char* other : config::DriverSources) shorterIsEntry |= shorter == other;
    EXPECT_EQ(IsSelectedSystemSource(shorter), shorterIsEntry) << source;
  }
  EXPECT_EQ(distinct.size(), 32u);

  // The older family: the first two entries, and only they.
  ASSERT_EQ(config::OldDriverSources.size(), 2u);
  for (size_t i = 0; i < config::DriverSources.size(); ++i) {
    const std::string source = config::DriverSources[i];
    EXPECT_EQ(IsOldDriverSource(source), i < 2) << source;
  }
  EXPECT_EQ(std::string(config::OldDriverSources[0]), config::DriverSources[0]);
  EXPECT_EQ(std::string(config::OldDriverSources[1]), config::DriverSources[1]);
  EXPECT_FALSE(IsOldDriverSource(std::string(config::DriverSources[0]) + "x"));

  // Two display names, each for a driver source; every other source prints
  // as read.
  ASSERT_EQ(config::DriverDisplayNames.size(), 2u);
  size_t renamed = 0;
  for (const char* entry : config::DriverSources) {
    const std::string source = entry;
    const std::string read = Capitalised(source) + "!";  // what the log held
    const std::string shown = SystemDisplayName(source, read);
    if (shown != read) {
      ++renamed;
      EXPECT_FALSE(shown.empty()) << source;
    }
  }
  EXPECT_EQ(renamed, 2u);
}

}  // namespace
