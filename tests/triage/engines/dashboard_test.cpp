// --dashboard on both engines, loaded in Debian's headless Chromium: every
// link leads somewhere, the charts' bars measured against their axes say
// what the store says, and a hostile report changes nothing but text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "platform/fake/fake_reset.h"
#include "triage/browser.h"
#include "triage/engines/test_stores.h"
#include "triage/fleet_fixture.h"
#include "triage/store_files.h"
#include "triage/temp_folder.h"

namespace triage_test {
namespace {

namespace fs = std::filesystem;

// What a test-only copy of the page adds, the policy taken away: each bar
// as the browser laid it out, read against the ticks of its axis.
constexpr char kMeasure[] = R"(<script>
const lines = [];
function scale(ticks, vertical) {
  const at = [...ticks].map(g => ({v: +g.querySelector('text').textContent,
      p: vertical ? g.querySelector('line').getBBox().y : g.querySelector('line').getBBox().x}));
  return {zero: at[0].p, unit: (at[1].p - at[0].p) / (at[1].v - at[0].v)};
}
function nearest(labels, centre) {
  return labels.reduce((a, b) => Math.abs(b.c - centre) < Math.abs(a.c - centre) ? b : a);
}
const y = scale(document.querySelectorAll('#weeks-chart .ytick'), true);
const weeks = [...document.querySelectorAll('#weeks-chart .xlabel')].map(t => {
  const b = t.getBBox(); return {name: t.dataset.week, c: b.x + b.width / 2}; });
for (const bar of document.querySelectorAll('#weeks-chart rect.bar')) {
  const b = bar.getBBox();
  lines.push('week ' + nearest(weeks, b.x + b.width / 2).name + ' ' + bar.classList[1] + ' ' +
             Math.round((b.y - y.zero) / y.unit) + ' ' +
             Math.round((b.y + b.height - y.zero) / y.unit));
}
const x = scale(document.querySelectorAll('#versions-chart .xtick'), false);
const versions = [...document.querySelectorAll('#versions-chart .ylabel')].map(t => {
  const b = t.getBBox(); return {name: t.textContent, c: b.y + b.height / 2}; });
for (const bar of document.querySelectorAll('#versions-chart rect.bar')) {
  const b = bar.getBBox();
  lines.push('version ' + nearest(versions, b.y + b.height / 2).name + ' ' +
             Math.round((b.x + b.width - x.zero) / x.unit));
}
const pre = document.createElement('pre');
pre.id = 'measured';
pre.textContent = lines.join('\n');
document.body.appendChild(pre);
</script>)";

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t begin = text.find(from);
  if (begin == std::string::npos) return "";
  const size_t end = text.find(to, begin + from.size());
  return text.substr(begin + from.size(), end == std::string::npos ? end : end - begin - from.size());
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

// A day of "YYYY-MM-DD", as the C library reckons it.
std::tm Civil(const std::string& date, int plusDays = 0) {
  std::tm day{};
  day.tm_year = std::stoi(date.substr(0, 4)) - 1900;
  day.tm_mon = std::stoi(date.substr(5, 2)) - 1;
  day.tm_mday = std::stoi(date.substr(8, 2)) + plusDays;
  day.tm_hour = 12;
  const std::time_t time = timegm(&day);
  gmtime_r(&time, &day);
  return day;
}

std::string Format(const std::tm& day, const char* format) {
  char text[32];
  std::strftime(text, sizeof text, format, &day);
  return text;
}

// The tags of a page in order, without their text or attribute values.
std::string Shape(const std::string& html) {
  std::string shape;
  for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
    size_t end = at + 1;
    while (end < html.size() && (std::isalnum(static_cast<unsigned char>(html[end])) ||
                                 html[end] == '/' || html[end] == '!'))
      ++end;
    shape += html.substr(at, end - at);
    // The attributes' names.
    const size_t close = html.find('>', end);
    for (size_t equals = html.find("=\"", end); equals < close; equals = html.find("=\"", equals + 2)) {
      size_t name = equals;
      while (name > end && html[name - 1] != ' ') --name;
      shape += " " + html.substr(name, equals - name);
      equals = html.find('"', equals + 2);
      if (equals == std::string::npos) break;
    }
    shape += "\n";
  }
  return shape;
}

class DashboardTest : public ScannerPcTest, public testing::WithParamInterface<Engine> {
 protected:
  void SetUp() override {
    ScannerPcTest::SetUp();
    store_ = MakeTestStore(GetParam(), folder_);
    store_->Make();
  }
  ProgramRun Run(const std::vector<std::string>& args) { return ProgramRun(folder_.Path(""), args); }

  void Store(const std::string& reportFolder) {
    ProgramRun run = Run({"--store", store_->Argument(), reportFolder});
    ASSERT_EQ(run.Wait(600), 0) << run.err();
  }
  std::string Dashboard(const std::string& page, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--store", store_->Argument("engineer"), "--dashboard", page};
    args.insert(args.end(), more.begin(), more.end());
    ProgramRun run = Run(args);
    EXPECT_EQ(run.Wait(300), 0) << run.err();
    return ReadBytes(page);
  }

  TempFolder folder_;
  std::unique_ptr<TestStore> store_;
};

TEST_P(DashboardTest, EveryFigureAsTheStoreSaysAndEveryLinkLeadsSomewhere) {
  TempFolder reports;
  GatherFleet(reports, 12, 96);
  Store(reports.Path(""));
  const std::string page = folder_.Path("fleet.html");
  const std::string html = Dashboard(page, {"--pcs", "8"});
  ASSERT_NE(html.find("id=\"weeks-chart\""), std::string::npos) << html.substr(0, 400);
  const std::string asOf = store_->One("SELECT substr(max(report_date), 1, 10) FROM reports");
  EXPECT_NE(html.find("<span id=\"as-of\">" + asOf + "</span>"), std::string::npos);

  // The store's findings by ISO week, the C library naming the weeks.
  std::vector<std::string> weeks;
  for (int back = 11; back >= 0; --back) weeks.push_back(Format(Civil(asOf, -7 * back), "%G-W%V"));
  std::map<std::string, std::map<std::string, int>> byWeek;
  for (const std::string& row :
       store_->Column("SELECT substr(r.report_date, 1, 10) || '|' || f.severity FROM findings f "
                      "JOIN reports r ON r.id = f.report_id WHERE r.report_date IS NOT NULL")) {
    const auto parts = Split(row, '|');
    ++byWeek[Format(Civil(parts[0]), "%G-W%V")][parts[1]];
  }
  std::set<std::string> expected;
  int drawn = 0;
  for (const std::string& week : weeks) {
    int below = 0;
    for (const char* severity : {"critical", "warning", "info"}) {
      const int count = byWeek[week][severity];
      if (count == 0) continue;
      expected.insert("week " + week + " " + severity + " " + std::to_string(below + count) + " " +
                      std::to_string(below));
      below += count;
      ++drawn;
    }
  }
  ASSERT_GT(drawn, 12);
  // PCs per product version of their last report.
  for (const std::string& row : store_->Column(
           "SELECT coalesce(product_version, '') || '|' || count(*) FROM reports r WHERE pc <> "
           "'unidentified' AND NOT EXISTS (SELECT 1 FROM reports o WHERE o.pc = r.pc AND "
           "(o.report_date > r.report_date OR (o.report_date = r.report_date AND o.id > r.id))) "
           "GROUP BY coalesce(product_version, '')")) {
    const auto parts = Split(row, '|');
    expected.insert("version " + (parts[0].empty() ? std::string("not installed") : parts[0]) +
                    " " + parts[1]);
  }
  // The same page with the measuring script, beside it.
  std::string measuring = html;
  const size_t policy = measuring.find("<meta http-equiv=\"Content-Security-Policy\"");
  ASSERT_NE(policy, std::string::npos);
  measuring.erase(policy, measuring.find('>', policy) + 1 - policy);
  measuring.insert(measuring.rfind("</body>"), kMeasure);
  const std::string measured =
      Between(BrowserDom(folder_, folder_.Write("measure.html", measuring)), "<pre id=\"measured\">",
              "</pre>");
  std::set<std::string> read;
  for (const std::string& line : Split(measured, '\n')) read.insert(line);
  EXPECT_EQ(read, expected) << measured;

  // The codes new or rising, by their reports in the weeks the C library
  // reckons back from the as-of day's Monday.
  const std::tm asOfDay = Civil(asOf);
  const int sinceMonday = (asOfDay.tm_wday + 6) % 7;
  const std::string lastFrom = Format(Civil(asOf, -sinceMonday - 21), "%Y-%m-%d");
  const std::string beforeFrom = Format(Civil(asOf, -sinceMonday - 49), "%Y-%m-%d");
  const auto reportsWith = [&](const std::string& from, const std::string& to) {
    std::map<std::string, int> counts;
    for (const std::string& row : store_->Column(
             "SELECT f.code || '|' || count(DISTINCT f.report_id) FROM findings f JOIN reports r "
             "ON r.id = f.report_id WHERE r.report_date >= '" + from + "' AND r.report_date < '" +
             to + "' GROUP BY f.code")) {
      const auto parts = Split(row, '|');
      counts[parts[0]] = std::stoi(parts[1]);
    }
    return counts;
  };
  const auto before = reportsWith(beforeFrom, lastFrom);
  const auto last = reportsWith(lastFrom, Format(Civil(asOf, 1), "%Y-%m-%d"));
  const std::string dom = BrowserDom(folder_, page);
  int trends = 0;
  for (const auto& [code, count] : last) {
    const int earlier = before.count(code) ? before.at(code) : 0;
    const char* trend = earlier == 0                                    ? "new"
                        : count * 2 >= earlier * 3 && count - earlier >= 3 ? "rising"
                                                                        : nullptr;
    const std::string row = "<td><bdi>" + code + "</bdi></td>";
    const size_t at = dom.find(row);
    EXPECT_EQ(at != std::string::npos, trend != nullptr) << code << " " << earlier << " " << count;
    if (!trend || at == std::string::npos) continue;
    ++trends;
    const std::string cells = Between(dom.substr(at), "</td>", "</tr>");
    EXPECT_NE(cells.find("<td class=\"n\">" + std::to_string(earlier) + "</td><td class=\"n\">" +
                         std::to_string(count) + "</td><td>" + trend + "</td>"),
              std::string::npos)
        << code << cells;
  }
  EXPECT_GT(trends, 0);

  // The PCs: the first 8, each with its last report's figures, each a link
  // to that report's page; and every link on those pages leads to its line.
  const std::string pcs = Between(dom, "<section id=\"sick-pcs\">", "</section>");
  const auto links = AttributeValues(pcs, "href");
  ASSERT_EQ(links.size(), 8u) << pcs;
  int previousCriticals = 1 << 30;
  for (const std::string& link : links) {
    ASSERT_TRUE(fs::exists(folder_.Path(link))) << link;
    const std::string id = Between(link, "report-", ".html");
    const std::string figures = store_->One(
        "SELECT r.report_date || '|' || (SELECT count(*) FROM findings f WHERE f.report_id = r.id "
        "AND f.severity = 'critical') || '|' || (SELECT count(*) FROM reports o WHERE o.pc = r.pc "
        "AND o.report_date > r.report_date) FROM reports r WHERE r.id = " + id);
    const auto parts = Split(figures, '|');
    ASSERT_EQ(parts.size(), 3u) << figures;
    EXPECT_EQ(parts[2], "0") << "not the PC's last report: " << link;
    const std::string row = Between(pcs, "href=\"" + link + "\"", "</tr>");
    EXPECT_NE(row.find("<td class=\"date\"><bdi>" + parts[0] + "</bdi></td>"), std::string::npos) << row;
    EXPECT_NE(row.find("<td class=\"n\">" + parts[1] + "</td>"), std::string::npos) << row;
    EXPECT_LE(std::stoi(parts[1]), previousCriticals);
    previousCriticals = std::stoi(parts[1]);
    const std::string report = BrowserDom(folder_, folder_.Path(link));
    ASSERT_NE(report.find("<header id=\"pc\">"), std::string::npos) << link;
    for (const std::string& target : AttributeValues(report, "href")) {
      ASSERT_EQ(target.substr(0, 1), "#") << target;
      EXPECT_NE(report.find("id=\"" + target.substr(1) + "\""), std::string::npos) << target;
    }
  }
  EXPECT_EQ(AttributeValues(dom, "href").size(), links.size());
  // A PC's page, written from the store, is the page of its report's file.
  const std::string first = Between(links.front(), "report-", ".html");
  const std::string file = store_->One("SELECT file_name FROM reports WHERE id = " + first);
  ProgramRun fromFile = Run({"--html", folder_.Path("from-file.html"), file});
  EXPECT_EQ(fromFile.Wait(), 1) << fromFile.err();
  EXPECT_EQ(ReadBytes(folder_.Path(links.front())), ReadBytes(folder_.Path("from-file.html")));
  EXPECT_EQ(dom.find("<script"), std::string::npos);
}

TEST_P(DashboardTest, AHostileReportChangesNothingButText) {
  const std::string kOverride = "\xE2\x80\xAE";
  const struct {
    const char* plain;
    std::string hostile;
  } fields[] = {
      {"Windows 10 Pro", "<script>document.title='owned'</script>" + kOverride + "OS"},
      {"2.4.1.0", "<b onclick=x>" + kOverride + "9</b>"},
      {"Lumora II Ultrasound Probe", "<img src=x onerror=alert(1)>" + kOverride + "Probe"},
      {"Lumora Footswitch", "</td></tr></table><h1>" + kOverride + "forged</h1>"},
  };
  const std::string gathered = "\xEF\xBB\xBF" + GatherWholeReport();
  std::string plain = gathered, hostile = gathered;
  for (const auto& field : fields) {
    ASSERT_NE(gathered.find(field.plain), std::string::npos) << field.plain;
    // Of the same length in bytes, so that only the text differs.
    std::string same(field.hostile.size(), 'p');
    ReplaceEvery(plain, field.plain, same);
    ReplaceEvery(hostile, field.plain, field.hostile);
  }
  std::string shapes[2], doms[2];
  const std::string names[2] = {"plain-name-of-a-report.log", "<img src=x onerror=alert(1)>" + kOverride + "name.log"};
  for (int i = 0; i < 2; ++i) {
    TempFolder reports;
    const std::string report = reports.Write(names[i], i ? hostile : plain);
    // The second report in place of the first.
    for (const char* table : {"report_sections", "findings", "product_files", "devices",
                              "software", "events", "reports"})
      if (i) store_->Execute(std::string("DELETE FROM ") + table);
    Store(report);
    const std::string page = folder_.Path("fleet.html");
    Dashboard(page);
    doms[i] = BrowserDom(folder_, page);
    const auto links = AttributeValues(doms[i], "href");
    ASSERT_EQ(links.size(), 1u);
    const std::string reportPage = BrowserDom(folder_, folder_.Path(links[0]));
    shapes[i] = Shape(doms[i]) + "----\n" + Shape(reportPage);
    for (const std::string& dom : {doms[i], reportPage}) {
      EXPECT_EQ(dom.find("<script"), std::string::npos);
      EXPECT_EQ(dom.find("<img"), std::string::npos);
      EXPECT_EQ(dom.find("<b onclick"), std::string::npos);
      EXPECT_EQ(dom.find("<h1>" + kOverride), std::string::npos);
      EXPECT_EQ(dom.find("owned</title>"), std::string::npos);
    }
  }
  EXPECT_EQ(shapes[0], shapes[1]);
  EXPECT_NE(doms[1].find("&lt;b onclick=x&gt;" + kOverride + "9&lt;/b&gt;"), std::string::npos)
      << doms[1];
}

// The pictures in docs/: the dashboard of a fleet of 36 PCs and 360
// reports, and the page of its sickest PC's last report. With
// DIAGSNAP_SCREENSHOT_DIR set they are written there.
TEST(DashboardScreenshotTest, TheFleetAndItsSickestPc) {
  fake::ResetMachine();
  TempFolder folder, reports;
  GatherFleet(reports, 36, 360);
  // Named as an engineer names them, from the folders they are in.
  ProgramRun stored(reports.Path(""), {"--store", folder.Path("fleet.sqlite"), "."});
  ASSERT_EQ(stored.Wait(600), 0) << stored.err();
  const std::string page = folder.Path("fleet.html");
  // The first dozen PCs, so that the picture holds the whole page.
  ProgramRun dashboard(folder.Path(""),
                       {"--store", "fleet.sqlite", "--dashboard", "fleet.html", "--pcs", "12"});
  ASSERT_EQ(dashboard.Wait(300), 0) << dashboard.err();
  const auto links = AttributeValues(ReadBytes(page), "href");
  ASSERT_EQ(links.size(), 12u);
  const char* asked = std::getenv("DIAGSNAP_SCREENSHOT_DIR");
  const std::string out = asked ? std::string(asked) : folder.Path("");
  const struct {
    std::string page, png;
    int width, height;
  } shots[] = {{page, out + "/triage-dashboard.png", 1100, 1900},
               {folder.Path(links[0]), out + "/triage-page.png", 1280, 3200}};
  for (const auto& shot : shots) {
    ASSERT_TRUE(BrowserScreenshot(folder, shot.page, shot.png, shot.width, shot.height)) << shot.png;
    EXPECT_EQ(ReadBytes(shot.png).substr(1, 3), "PNG") << shot.png;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, DashboardTest, testing::Values(Engine::kSqlite, Engine::kPostgres),
                         [](const testing::TestParamInfo<Engine>& info) {
                           return info.param == Engine::kSqlite ? "Sqlite" : "Postgres";
                         });

}  // namespace
}  // namespace triage_test
