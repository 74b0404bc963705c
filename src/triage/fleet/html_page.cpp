#include "triage/fleet/html_page.h"

#include <fstream>
#include <optional>

#include "triage/fleet/fleet_errors.h"
#include "triage/fleet/fleet_finding.h"
#include "triage/output/output.h"
#include "triage/output/exit_codes.h"
#include "triage/input/sha256.h"
#include "triage/input/utf8.h"
#include "triage/records/usb_node.h"

namespace triage {
namespace {

constexpr char kStyle[] =
    "body{font-family:sans-serif;margin:1em}"
    ".l{font-family:monospace;white-space:pre-wrap;margin:0}"
    ".n{display:inline-block;min-width:6ch;color:#888;text-align:right;margin-right:1ch;"
    "user-select:none}"
    ":target{background:#ffef9e}"
    "summary{font-family:monospace;font-weight:bold;cursor:pointer}"
    "ul.usb,ul.usb ul{list-style:none;padding-left:2.5em;margin:0}"
    ".critical{color:#b00020}.warning{color:#8a5a00}.info{color:#555}";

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

std::string StyleHash() {
  Sha256 sha;
  sha.Update(kStyle);
  return "'sha256-" + Base64(sha.Digest()) + "'";
}

class Page {
 public:
  explicit Page(const CodePage& codePage) : codePage_(codePage) {}

  std::string Text(std::string_view reportText) const {
    return HtmlEscaped(codePage_.ToUtf8(reportText));
  }

  std::string Line(const QuotedLine& line, const char* element = "div") const {
    const std::string number = std::to_string(line.number);
    return std::string("<") + element + " class=\"l\" id=\"L" + number + "\"><a class=\"n\" href=\"#L" +
           number + "\">" + number + "</a>" + Text(line.text) + "</" + element + ">\n";
  }

  // The tree's lines nest by their indentation; other lines stay lines.
  std::string UsbTree(const std::vector<QuotedLine>& lines, size_t& at) const {
    std::string html = "<ul class=\"usb\">\n";
    size_t depth = 0;
    bool open = false;
    for (; at < lines.size(); ++at) {
      const std::string& text = lines[at].text;
      const size_t blanks = text.find_first_not_of(' ');
      if (blanks == std::string::npos || blanks % kUsbLevelBlanks != 0) break;
      const size_t level = blanks / kUsbLevelBlanks;
      if (level > depth + (open ? 1 : 0)) break;
      if (open && level > depth) {
        html += "<ul>\n";
        ++depth;
      } else {
        if (open) html += "</li>\n";
        for (; depth > level; --depth) html += "</ul></li>\n";
      }
      html += "<li>" + Line(lines[at], "span");
      open = true;
    }
    if (open) html += "</li>\n";
    for (; depth > 0; --depth) html += "</ul></li>\n";
    return html + "</ul>\n";
  }

  std::string Folded(const ReportSection& section) const {
    if (section.lines.empty()) return "";
    if (section.section == Section::kTitle) {
      std::string html;
      for (const QuotedLine& line : section.lines) html += Line(line);
      return html;
    }
    std::string html = "<details><summary>" + Line(section.lines.front(), "span") +
                       "</summary>\n";
    for (size_t at = 1; at < section.lines.size();) {
      const std::string& text = section.lines[at].text;
      const std::optional<UsbNode> node =
          section.section == Section::kUsbControllers ? ParseUsbNode(text) : std::nullopt;
      if (node && node->kind == UsbNode::Kind::kRootHub && node->blanks == 0) {
        html += UsbTree(section.lines, at);
        continue;
      }
      html += Line(section.lines[at++]);
    }
    return html + "</details>\n";
  }

 private:
  const CodePage& codePage_;
};

}  // namespace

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

std::string HtmlPage(const std::string& name, const TriageResult& result,
                     const CodePage& codePage) {
  const Page page(ReportCodePage(result, codePage));
  const std::string title = HtmlEscaped(SanitizedUtf8(name));
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src " +
      StyleHash() + "\">\n<title>" + title + "</title>\n<style>" + kStyle +
      "</style></head>\n<body>\n<h1>" + title + "</h1>\n<section id=\"findings\">\n";
  for (const Severity severity : {Severity::kCritical, Severity::kWarning, Severity::kInfo}) {
    std::string items;
    for (const Finding& finding : result.findings) {
      if (finding.severity != severity) continue;
      const std::string line = std::to_string(FindingLine(finding));
      const std::string& code = FindingCode(finding);
      items += "<li class=\"finding\"><a href=\"#L" + line + "\">line " + line + "</a> " +
               (code == finding.message ? "" : "<b>" + page.Text(code) + "</b> ") +
               page.Text(finding.message);
      if (!finding.lines.empty())
        items += "<br><code>" + page.Text(finding.lines.front().text) + "</code>";
      if (!finding.nextStep.empty())
        items += "<br><span class=\"next\">next step: " + HtmlEscaped(finding.nextStep) +
                 "</span>";
      items += "</li>\n";
    }
    if (items.empty()) continue;
    html += std::string("<h2 class=\"") + SeverityName(severity) + "\">" +
            SeverityName(severity) + "</h2>\n<ul>\n" + items + "</ul>\n";
  }
  html += "</section>\n<section id=\"report\">\n";
  for (const ReportSection& section : result.sections) html += page.Folded(section);
  return html + "</section>\n</body></html>\n";
}

int WriteHtmlPage(const std::string& report, const std::string& pagePath,
                  const CodePage& codePage, std::ostream& err) {
  bool critical = false;
  try {
    const TriageResult result = TriageFile(report, true);
    std::ofstream out(pagePath, std::ios::binary | std::ios::trunc);
    out << HtmlPage(report, result, codePage);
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

}  // namespace triage
