// --html: the page of a report, loaded in Debian's headless Chromium.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "platform/fake/fake_file_store.h"
#include "triage/fleet/fleet_finding.h"
#include "triage/fleet/html_page.h"
#include "triage/input/sha256.h"
#include "triage/run_command.h"
#include "triage/scan/pc_identity.h"
#include "triage/scan/triage.h"
#include "triage/temp_folder.h"

namespace triage_test {
namespace {

constexpr char kProductLog[] = "C:\\ProgramData\\KORAVEL\\Lumora II\\log.txt";

std::string Output(const std::string& command) {
  std::string out;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, got);
    pclose(pipe);
  }
  return out;
}

// The page as the browser built it. A fresh profile each time; the
// timeout bounds a hang.
std::string DumpDom(const TempFolder& folder, const std::string& page,
                    const std::string& fragment = "") {
  const std::string sandbox = getuid() == 0 ? " --no-sandbox" : "";
  return Output("timeout 120 chromium --headless --disable-gpu --disable-quic --no-first-run "
                "--disable-background-networking --disable-component-update --disable-sync "
                "--user-data-dir=" + folder.Path("profile") + sandbox + " --dump-dom 'file://" +
                page + fragment + "' 2>/dev/null");
}

// The style's digest as another implementation computes it.
std::string StyleDigest(const std::string& style) {
  const std::string command =
      "printf '%s' '" + style + "' | python3 -c \"import base64,hashlib,sys;"
      "print(base64.b64encode(hashlib.sha256(sys.stdin.buffer.read()).digest()).decode())\"";
  std::string digest = Output(command);
  while (!digest.empty() && digest.back() == '\n') digest.pop_back();
  return digest;
}

TEST(Sha256Test, TheStandardsExamples) {
  const struct {
    std::string input;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& test : cases) {
    triage::Sha256 sha;
    sha.Update(test.input);
    EXPECT_EQ(sha.HexDigest(), test.digest) << test.input.size();
  }
}

TEST(HtmlEscapedTest, MarkupAndControlsBecomeText) {
  EXPECT_EQ(triage::HtmlEscaped("<a href='x'>&\"\x1b[31m\t"),
            "&lt;a href=&#39;x&#39;&gt;&amp;&quot;\xEF\xBF\xBD[31m\t");
}

class HtmlPageTest : public ScannerPcTest {
 protected:
  std::string Page(const std::string& report) {
    const CommandRun run = RunCommand({"--html", folder_.Path("page.html"), report});
    // The exit code the plain triage of the report gives.
    EXPECT_EQ(run.exitCode, RunCommand({report}).exitCode) << run.err;
    return folder_.Path("page.html");
  }
  TempFolder folder_;
};

TEST_F(HtmlPageTest, EachFindingLinksToItsLineInTheBrowser) {
  const std::string report = folder_.Write("diagsnap.log", GatherWholeReport());
  const std::string dom = DumpDom(folder_, Page(report));
  ASSERT_NE(dom.find("<section id=\"findings\">"), std::string::npos) << dom.substr(0, 500);
  const auto result = triage::TriageFile(report, true);
  ASSERT_FALSE(result.findings.empty());
  for (const triage::Finding& finding : result.findings) {
    const std::string line = std::to_string(triage::FindingLine(finding));
    EXPECT_NE(dom.find("<a href=\"#L" + line + "\">"), std::string::npos) << line;
    const size_t target = dom.find("id=\"L" + line + "\"");
    ASSERT_NE(target, std::string::npos) << line;
    // The element holds that line's number and text.
    const std::string text = triage::HtmlEscaped(finding.lines.front().text);
    EXPECT_NE(dom.find(">" + line + "</a>" + text.substr(0, 20), target), std::string::npos)
        << line;
  }
  // The probe's finding says what to do about its problem.
  EXPECT_NE(dom.find("<span class=\"next\">next step: " +
                     triage::HtmlEscaped(result.findings.front().nextStep) + "</span>"),
            std::string::npos);
  // Following a finding's link opens the folded section of its line.
  const std::string probeLine = std::to_string(triage::FindingLine(result.findings.front()));
  const std::string opened = DumpDom(folder_, folder_.Path("page.html"), "#L" + probeLine);
  const size_t line = opened.find("id=\"L" + probeLine + "\"");
  ASSERT_NE(line, std::string::npos);
  EXPECT_EQ(opened.rfind("<details open=\"\">", line), opened.rfind("<details", line)) << probeLine;
  // A section that holds a finding is open from the start; the others are
  // folded. Each quoted line is marked with its severity and links back.
  std::set<std::string> findingSections;
  for (const triage::Finding& finding : result.findings) {
    findingSections.insert(finding.section);
    const std::string number = std::to_string(triage::FindingLine(finding));
    const size_t at = dom.find("id=\"L" + number + "\"");
    const size_t details = dom.rfind("<details", at);
    if (details != std::string::npos && dom.find("</details>", details) > at) {
      EXPECT_EQ(dom.find("<details open=\"\">", details), details) << number;
    }
    const size_t element = dom.rfind('<', at);
    EXPECT_NE(dom.substr(element, at - element).find(" m "), std::string::npos)
        << dom.substr(element, 80);
    EXPECT_LT(dom.find("<a class=\"f\" href=\"#F", at), dom.find("\n", at)) << number;
  }
  EXPECT_NE(dom.find("<details><summary>"), std::string::npos) << "sections without a finding fold";
  // Every link on the page has its target.
  const std::string link = "href=\"#";
  size_t links = 0;
  for (size_t at = dom.find(link); at != std::string::npos; at = dom.find(link, at + 1), ++links) {
    const size_t begin = at + link.size();
    const std::string target = dom.substr(begin, dom.find('"', begin) - begin);
    EXPECT_NE(dom.find("id=\"" + target + "\""), std::string::npos) << target;
  }
  EXPECT_GT(links, result.findings.size() * 2);
  // The findings stand before the report; each section is folded under
  // its header; the USB tree nests the probe under its hub.
  EXPECT_LT(dom.find("id=\"findings\""), dom.find("id=\"report\""));
  EXPECT_NE(dom.find("<summary><span class=\"l\" id=\"L95\">"), std::string::npos);
  const size_t hub = dom.find("USB Hub: Generic USB Hub");
  ASSERT_NE(hub, std::string::npos);
  const size_t nested = dom.find("</span>\n<ul>\n<li><span class=\"l\"", hub);
  EXPECT_EQ(nested, dom.find("</span>", hub)) << dom.substr(hub, 300);
  EXPECT_LT(dom.find("USB Device: VID=1fc9", hub), dom.find("</ul>", hub));
  // Nothing loads from outside; the one style is allowed by its digest.
  EXPECT_EQ(dom.find("src="), std::string::npos);
  EXPECT_EQ(dom.find("<script"), std::string::npos);
  const size_t styleStart = dom.find("<style>") + 7;
  const std::string style = dom.substr(styleStart, dom.find("</style>") - styleStart);
  EXPECT_NE(dom.find("content=\"default-src 'none'; style-src 'sha256-" + StyleDigest(style) +
                     "'\""),
            std::string::npos);
}

TEST_F(HtmlPageTest, HostileLinesAreTextAndRunNothing) {
  fake::FileStore().AddFile(kProductLog,
                           "<script>document.title='owned'</script>\r\n"
                           "<img src=x onerror=\"document.title='owned'\">\r\n"
                           "</details></section><h1 id=\"L1\">forged</h1>\r\n");
  const std::string dom = DumpDom(folder_, Page(folder_.Write("diagsnap.log", GatherWholeReport())));
  ASSERT_NE(dom.find("id=\"report\""), std::string::npos);
  EXPECT_NE(dom.find("&lt;script&gt;document.title='owned'&lt;/script&gt;"), std::string::npos);
  EXPECT_EQ(dom.find("<script"), std::string::npos);
  EXPECT_EQ(dom.find("<img"), std::string::npos);
  EXPECT_EQ(dom.find("owned</title>"), std::string::npos);
  EXPECT_EQ(dom.find("<h1 id=\"L1\""), std::string::npos);
}


// The part of the page before the findings.
std::string CardOf(const std::string& dom) {
  const size_t start = dom.find("<header id=\"pc\">");
  const size_t end = dom.find("</header>", start);
  return start == std::string::npos || end == std::string::npos ? ""
                                                                : dom.substr(start, end - start);
}

TEST_F(HtmlPageTest, TheCardNamesThePcAndCountsItsFindings) {
  const std::string report = folder_.Write("diagsnap.log", GatherWholeReport());
  const std::string card = CardOf(DumpDom(folder_, Page(report)));
  ASSERT_FALSE(card.empty());
  const triage::PcIdentity pc = triage::ReadPcIdentity(report);
  const auto result = triage::TriageFile(report, false);
  size_t counts[3] = {};
  for (const triage::Finding& finding : result.findings)
    ++counts[static_cast<size_t>(finding.severity)];
  // As the fleet table names the PC; what support reads first of it.
  ASSERT_FALSE(pc.macs.empty());
  for (const std::string& expected :
       {pc.date, pc.Pc(), std::string("Windows 10 Pro"), std::string("2.4.1.0"),
        std::string("seen on USB"), std::to_string(counts[0]) + " critical",
        std::to_string(counts[1]) + " warning", std::to_string(counts[2]) + " info"})
    EXPECT_NE(card.find(expected), std::string::npos) << expected << "\n" << card;
  // The PC's line, then the scanner's line of its own.
  EXPECT_LT(card.find(pc.Pc()), card.find("</p>"));
  EXPECT_GT(card.find("Windows 10 Pro"), card.find("</p>"));
}

// Findings of the codes support meets, in the order a report gives them.
triage::Finding Critical(const char* code, uint64_t line) {
  triage::Finding finding;
  finding.code = code;
  finding.severity = triage::Severity::kCritical;
  finding.lines.push_back({line, code});
  return finding;
}

TEST(PageOrderTest, CausesComeBeforeWhatTheyCause) {
  std::vector<triage::Finding> findings = {
      Critical("device.problem", 100), Critical("event.crash", 900),
      Critical("driver.missing", 400), Critical("scanner.missing", 120),
      Critical("report.cut", 2000),    Critical("device.problem", 110),
  };
  findings.insert(findings.begin() + 1, Critical("disk.low", 50));
  findings[1].severity = triage::Severity::kWarning;
  std::vector<std::string> order;
  for (const triage::Finding* finding : triage::PageOrder(findings))
    order.push_back(finding->code + ":" + std::to_string(finding->line()));
  // A cut report hides what follows it; a missing driver causes the
  // scanner's absence and the device problems; a crash comes after them;
  // warnings after every critical; one code keeps the report's order.
  EXPECT_EQ(order, (std::vector<std::string>{"report.cut:2000", "driver.missing:400",
                                             "scanner.missing:120", "device.problem:100",
                                             "device.problem:110", "event.crash:900",
                                             "disk.low:50"}));
}

// Replaces every `from` in `text`.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

TEST_F(HtmlPageTest, HostileCardFieldsAreIsolatedText) {
  std::string text = GatherWholeReport();
  const triage::PcIdentity pc = triage::ReadPcIdentity(folder_.Write("plain.log", text));
  ASSERT_FALSE(pc.macs.empty());
  // Markup, a script and a right-to-left override in each field the card shows.
  const std::string kOverride = "\xE2\x80\xAE";
  ReplaceAll(text, "Windows 10 Pro", "<script>document.title='owned'</script>" + kOverride + "OS");
  ReplaceAll(text, "2.4.1.0", "<b onclick=x>" + kOverride + "9</b>");
  ReplaceAll(text, "20200301", "<i>" + kOverride + "date</i>");
  const std::string hostileMac = "<i>" + kOverride + "x</i>:00:11";  // 17 bytes, as a MAC
  ASSERT_EQ(hostileMac.size(), 17u);
  std::string lower = pc.macs.front();
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  ReplaceAll(text, pc.macs.front(), hostileMac);
  ReplaceAll(text, lower, hostileMac);
  // Re-saved as UTF-8, where the override is a character of its own.
  const std::string dom =
      DumpDom(folder_, Page(folder_.Write("diagsnap.log", "\xEF\xBB\xBF" + text)));
  const std::string card = CardOf(dom);
  ASSERT_FALSE(card.empty()) << dom.substr(0, 2000);
  EXPECT_EQ(dom.find("<script"), std::string::npos);
  EXPECT_EQ(dom.find("<b onclick"), std::string::npos);
  EXPECT_EQ(dom.find("<i>"), std::string::npos);
  EXPECT_EQ(dom.find("<I>"), std::string::npos);
  EXPECT_EQ(dom.find("owned</title>"), std::string::npos);
  EXPECT_NE(card.find("&lt;script&gt;document.title='owned'&lt;/script&gt;"), std::string::npos)
      << card;
  EXPECT_NE(card.find("&lt;b onclick=x&gt;"), std::string::npos) << card;
  // The PC's name takes only well-formed addresses: the forged one is not
  // among them, and stays text in the report below.
  EXPECT_EQ(card.find("x&lt;/i&gt;:00:11"), std::string::npos) << card;
  EXPECT_NE(dom.find("&lt;i&gt;" + kOverride + "x&lt;/i&gt;:00:11"), std::string::npos);
  // Each override stays inside the field it came in.
  size_t overrides = 0;
  for (size_t at = dom.find(kOverride); at != std::string::npos;
       at = dom.find(kOverride, at + 1), ++overrides) {
    const size_t isolated = dom.rfind("<bdi>", at);
    const size_t closed = dom.rfind("</bdi>", at);
    const size_t block = dom.rfind("class=\"l", at);
    const bool inField = isolated != std::string::npos &&
                         (closed == std::string::npos || closed < isolated);
    const bool inOwnLine = block != std::string::npos && dom.find('\n', block) > at;
    EXPECT_TRUE(inField || inOwnLine) << dom.substr(at > 200 ? at - 200 : 0, 300);
  }
  EXPECT_GE(overrides, 4u);
}

}  // namespace
}  // namespace triage_test
