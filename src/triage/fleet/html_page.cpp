#include "triage/fleet/html_page.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "config/critical_order.h"
#include "triage/fleet/fleet_errors.h"
#include "triage/fleet/fleet_finding.h"
#include "triage/fleet/report_head.h"
#include "triage/input/sha256.h"
#include "triage/input/utf8.h"
#include "triage/output/exit_codes.h"
#include "triage/output/output.h"
#include "triage/records/usb_node.h"
#include "triage/scan/triage.h"

namespace triage {
namespace {

constexpr char kStyle[] =
    "body{font-family:sans-serif;margin:1em;color:#222}"
    "#pc{border:1px solid #ccc;border-radius:6px;padding:.6em 1em;margin-bottom:1em;"
    "background:#f6f8fa}"
    "#pc h1{font-size:1.3em;margin:0 0 .3em}#pc p{margin:.25em 0}"
    ".k{color:#666;margin-right:.4ch}.v{margin-right:2ch}"
    ".count{font-weight:bold;margin-right:2ch}"
    ".l{font-family:monospace;white-space:pre-wrap;margin:0;border-left:4px solid transparent}"
    ".n{display:inline-block;min-width:6ch;color:#888;text-align:right;margin-right:1ch;"
    "user-select:none}"
    ".m.critical{border-left-color:#b00020;background:#fdecee}"
    ".m.warning{border-left-color:#d08a00;background:#fff6e0}"
    ".m.info{border-left-color:#888;background:#f2f2f2}"
    ".f{margin-left:2ch;font-family:sans-serif;font-size:.85em}"
    ":target{background:#ffef9e}"
    "summary{font-family:monospace;font-weight:bold;cursor:pointer}"
    "ul.usb,ul.usb ul{list-style:none;padding-left:2.5em;margin:0}"
    ".critical{color:#b00020}.warning{color:#8a5a00}.info{color:#555}"
    "li.finding{color:#222;margin-bottom:.4em}.next{color:#0b5394}";

// The USB tree indents each level by six blanks.

size_t CriticalRank(const std::string& code) {
  const auto& order = config::kCriticalOrder;
  return static_cast<size_t>(std::find_if(order.begin(), order.end(),
                                          [&](const char* known) { return code == known; }) -
                             order.begin());
}

// A line a finding quotes: the worst severity that quotes it, and the first
// finding (in the page's order) to link back to.
struct Mark {
  Severity severity;
  size_t finding;
};

class PageWriter {
 public:
  PageWriter(std::ostream& out, const CodePage& codePage) : out_(out), codePage_(codePage) {}

  void Start(const std::string& name, const TriageResult& result, const ReportHead& head) {
    order_ = PageOrder(result.findings);
    for (size_t i = 0; i < order_.size(); ++i) {
      openSections_.insert(order_[i]->section);
      for (const QuotedLine& line : order_[i]->lines) {
        auto [mark, added] = marks_.emplace(line.number, Mark{order_[i]->severity, i});
        if (!added && order_[i]->severity < mark->second.severity)
          mark->second.severity = order_[i]->severity;
      }
    }
    const std::string title = HtmlEscaped(SanitizedUtf8(name));
    out_ << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
            "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
            "style-src "
         << StyleHashSource(kStyle) << "\">\n<title>" << title << "</title>\n<style>" << kStyle
         << "</style></head>\n<body>\n";
    Card(title, result, head);
    Findings();
    out_ << "<section id=\"report\">\n";
  }

  void Feed(uint64_t number, std::string_view line, const SectionStart* opened,
            Section section) {
    if (opened) {
      CloseSection();
      sectionOpen_ = true;
      out_ << (openSections_.count(opened->title) ? "<details open><summary>"
                                                  : "<details><summary>");
      Line(number, line, "span");
      out_ << "</summary>\n";
      return;
    }
    if (inTree_ && !TreeLine(number, line)) CloseTree();
    if (inTree_) return;
    const std::optional<UsbNode> node =
        section == Section::kUsbControllers && sectionOpen_ ? ParseUsbNode(line) : std::nullopt;
    if (node && node->kind == UsbNode::Kind::kRootHub && node->blanks == 0) {
      out_ << "<ul class=\"usb\">\n";
      inTree_ = true;
      depth_ = 0;
      itemOpen_ = false;
      TreeLine(number, line);
      return;
    }
    Line(number, line, "div");
  }

  void Finish() {
    CloseSection();
    out_ << "</section>\n</body></html>\n";
  }

 private:
  // Report text in one field, isolated so that a direction override in it
  // cannot reorder what stands around it.
  std::string Field(std::string_view reportText) const {
    return "<bdi>" + HtmlEscaped(codePage_.ToUtf8(reportText)) + "</bdi>";
  }

  void Item(const char* key, const std::string& field) {
    out_ << "<span class=\"k\">" << key << "</span><span class=\"v\">" << field << "</span>";
  }

  void Card(const std::string& title, const TriageResult& result, const ReportHead& head) {
    const PcIdentity& pc = head.identity;
    out_ << "<header id=\"pc\">\n<h1>" << title << "</h1>\n<p>";
    Item("gathered", pc.date.empty() ? "unknown" : Field(pc.date));
    Item("PC", Field(pc.Pc()));
    out_ << "</p>\n<p>";
    Item("scanner", pc.scannerSerial.empty() ? "no serial" : Field(pc.scannerSerial));
    Item("OS", pc.os.empty() ? "unknown" : Field(pc.os));
    Item("product", pc.productVersion.empty() ? "not installed" : Field(pc.productVersion));
    Item("installed", head.installDate.empty() ? "unknown" : Field(head.installDate));
    Item("USB", head.usb);
    Item("driver", head.driver);
    out_ << "</p>\n<p>";
    std::array<uint64_t, 3> counts = {};
    for (const Finding& finding : result.findings) ++counts[static_cast<size_t>(finding.severity)];
    for (const Severity severity : {Severity::kCritical, Severity::kWarning, Severity::kInfo})
      out_ << "<span class=\"count " << SeverityName(severity) << "\">"
           << counts[static_cast<size_t>(severity)] << ' ' << SeverityName(severity)
           << "</span>";
    out_ << "</p>\n</header>\n";
  }

  void Findings() {
    out_ << "<section id=\"findings\">\n";
    std::optional<Severity> heading;
    for (size_t i = 0; i < order_.size(); ++i) {
      const Finding& finding = *order_[i];
      if (heading != finding.severity) {
        if (heading) out_ << "</ul>\n";
        heading = finding.severity;
        out_ << "<h2 class=\"" << SeverityName(finding.severity) << "\">"
             << SeverityName(finding.severity) << "</h2>\n<ul>\n";
      }
      const std::string line = std::to_string(FindingLine(finding));
      const std::string& code = FindingCode(finding);
      out_ << "<li class=\"finding\" id=\"F" << i << "\"><a href=\"#L" << line << "\">line "
           << line << "</a> "
           << (code == finding.message ? "" : "<b>" + Field(code) + "</b> ")
           << Field(finding.message);
      if (!finding.lines.empty())
        out_ << "<br><code>" << Field(finding.lines.front().text) << "</code>";
      if (!finding.nextStep.empty())
        out_ << "<br><span class=\"next\">next step: " << HtmlEscaped(finding.nextStep)
             << "</span>";
      out_ << "</li>\n";
    }
    if (heading) out_ << "</ul>\n";
    out_ << "</section>\n";
  }

  void Line(uint64_t number, std::string_view text, const char* element) {
    const auto mark = marks_.find(number);
    out_ << '<' << element << " class=\"l";
    if (mark != marks_.end()) out_ << " m " << SeverityName(mark->second.severity);
    out_ << "\" id=\"L" << number << "\"><a class=\"n\" href=\"#L" << number << "\">" << number
         << "</a>" << HtmlEscaped(codePage_.ToUtf8(text));
    if (mark != marks_.end())
      out_ << "<a class=\"f\" href=\"#F" << mark->second.finding << "\">&#8592; "
           << HtmlEscaped(order_[mark->second.finding]->code) << "</a>";
    out_ << "</" << element << ">\n";
  }

  // The tree's lines nest by their indentation; false for a line that is
  // not one of the tree's.
  bool TreeLine(uint64_t number, std::string_view text) {
    const size_t blanks = text.find_first_not_of(' ');
    if (blanks == std::string_view::npos || blanks % kUsbLevelBlanks != 0) return false;
    const size_t level = blanks / kUsbLevelBlanks;
    if (level > depth_ + (itemOpen_ ? 1 : 0)) return false;
    if (itemOpen_ && level > depth_) {
      out_ << "<ul>\n";
      ++depth_;
    } else {
      if (itemOpen_) out_ << "</li>\n";
      for (; depth_ > level; --depth_) out_ << "</ul></li>\n";
    }
    out_ << "<li>";
    Line(number, text, "span");
    itemOpen_ = true;
    return true;
  }

  void CloseTree() {
    if (itemOpen_) out_ << "</li>\n";
    for (; depth_ > 0; --depth_) out_ << "</ul></li>\n";
    out_ << "</ul>\n";
    inTree_ = false;
  }

  void CloseSection() {
    if (inTree_) CloseTree();
    if (sectionOpen_) out_ << "</details>\n";
    sectionOpen_ = false;
  }

  std::ostream& out_;
  const CodePage& codePage_;
  std::vector<const Finding*> order_;
  std::map<uint64_t, Mark> marks_;
  std::set<std::string> openSections_;
  bool sectionOpen_ = false;
  bool inTree_ = false;
  bool itemOpen_ = false;
  size_t depth_ = 0;
};

}  // namespace

namespace {

std::string Base64(std::string_view bytes) {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t chunk = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) chunk |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) chunk |= static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(chunk >> 18) & 63];
    out += kAlphabet[(chunk >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=';
  }
  return out;
}

}  // namespace

std::string StyleHashSource(std::string_view style) {
  Sha256 sha;
  sha.Update(style);
  return "'sha256-" + Base64(sha.Digest()) + "'";
}

std::string HtmlEscaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default:
        // Control characters other than the tab have no business on a page.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
          out += "\xEF\xBF\xBD";
        else
          out += c;
    }
  }
  return out;
}

std::vector<const Finding*> PageOrder(const std::vector<Finding>& findings) {
  std::vector<const Finding*> order;
  for (const Finding& finding : findings) order.push_back(&finding);
  std::stable_sort(order.begin(), order.end(), [](const Finding* a, const Finding* b) {
    if (a->severity != b->severity) return a->severity < b->severity;
    return a->severity == Severity::kCritical && CriticalRank(a->code) < CriticalRank(b->code);
  });
  return order;
}

namespace {

// The page's two readings of the report: the one for its head, the one for
// its lines, which starts the page at its first line.
std::vector<ReportLineVisitor> PageReadings(const std::string& name, const TriageResult& result,
                                            const CodePage& codePage, std::ostream& out,
                                            ReportHeadReader& headReader,
                                            std::optional<PageWriter>& page) {
  return {[&headReader](uint64_t, std::string_view line, const SectionStart*, Section section) {
            headReader.Feed(line, section);
          },
          [&, name](uint64_t number, std::string_view line, const SectionStart* opened,
                    Section section) {
            if (!page) {
              page.emplace(out, ReportCodePage(result, codePage));
              page->Start(name, result, headReader.Take(result.findings));
            }
            page->Feed(number, line, opened, section);
          }};
}

}  // namespace

int WriteHtmlPage(const std::string& report, const std::string& pagePath,
                  const CodePage& codePage, std::ostream& err) {
  bool critical = false;
  try {
    std::ofstream out(pagePath, std::ios::binary | std::ios::trunc);
    if (!out) throw TriageError(pagePath + ": cannot write");
    TriageResult result;
    ReportHeadReader headReader;
    std::optional<PageWriter> page;
    TriageFileThenReread(
        report, [&](const TriageResult& triaged) { result = triaged; },
        PageReadings(report, result, codePage, out, headReader, page));
    if (page) page->Finish();
    out.flush();
    if (!out) throw TriageError(pagePath + ": cannot write");
    for (const Finding& finding : result.findings)
      critical = critical || finding.severity == Severity::kCritical;
  } catch (const TriageError& failure) {
    SayFleetError(failure.what(), err);
    return kExitBadInput;
  }
  // As the plain triage of the report would.
  return critical ? kExitCritical : kExitOk;
}

void WriteHtmlPageOfText(std::string_view text, const std::string& name,
                         const CodePage& codePage, std::ostream& out) {
  TriageResult result;
  ReportHeadReader headReader;
  std::optional<PageWriter> page;
  TriageTextThenReread(
      text, name, [&](const TriageResult& triaged) { result = triaged; },
      PageReadings(name, result, codePage, out, headReader, page));
  if (page) page->Finish();
}

}  // namespace triage
