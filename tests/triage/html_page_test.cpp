// --html: the page of a report, loaded in Debian's headless Chromium.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/fake/fake_file_store.h"
#include "triage/fleet/fleet_finding.h"
#include "triage/gathered_report.h"
#include "triage/fleet/html_page.h"
#include "triage/run_command.h"
#include "triage/scanner_pc_report.h"
#include "triage/input/sha256.h"
#include "triage/temp_folder.h"
#include "triage/scan/triage.h"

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
  EXPECT_EQ(dom.find("<details open"), std::string::npos) << "folded until a link opens one";
  // The findings stand before the report; each section is folded under
  // its header; the USB tree nests the probe under its hub.
  EXPECT_LT(dom.find("id=\"findings\""), dom.find("id=\"report\""));
  EXPECT_NE(dom.find("<details><summary><span class=\"l\" id=\"L95\">"),
            std::string::npos);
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

}  // namespace
}  // namespace triage_test
