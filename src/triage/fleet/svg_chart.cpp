#include "triage/fleet/svg_chart.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "triage/fleet/html_page.h"
#include "triage/input/utf8.h"

namespace triage {
namespace {

constexpr const char* kSeverityColour[] = {"#b00020", "#e39b00", "#8c8c8c"};
constexpr const char* kVersionColour = "#2f6fb0";
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// A version longer than this is cut on the chart; the table has it whole.
constexpr size_t kLabelCharacters = 22;

// Positions to a tenth of a pixel.
std::string Px(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// "Apr 13" of a day.
std::string MonthDay(int64_t day) {
  const std::string text = DayText(day);
  const int month = std::stoi(text.substr(5, 2));
  return std::string(kMonths[month - 1]) + " " + std::to_string(std::stoi(text.substr(8, 2)));
}

// The first `characters` characters of UTF-8 text, an ellipsis after a cut.
std::string Shortened(const std::string& utf8, size_t characters) {
  size_t count = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
    if (count++ == characters) return utf8.substr(0, i) + "\xE2\x80\xA6";
  }
  return utf8;
}

}  // namespace

ChartAxis NiceAxis(int64_t largest) {
  if (largest <= 0) return {1, 1};
  for (int64_t power = 1;; power *= 10) {
    for (const int64_t factor : {1, 2, 5}) {
      const int64_t step = factor * power;
      const int64_t steps = (largest + step - 1) / step;
      if (steps <= 6) return {steps * step, step};
    }
  }
}

std::string VersionName(const std::string& version) {
  return version.empty() ? "not installed" : SanitizedUtf8(version);
}

void WriteWeekChart(const std::vector<WeekCounts>& weeks, std::ostream& out) {
  constexpr double kWidth = 760, kHeight = 330, kLeft = 64, kRight = 16, kTop = 44,
                   kBottom = 64;
  const double plotWidth = kWidth - kLeft - kRight, plotHeight = kHeight - kTop - kBottom;
  const double base = kTop + plotHeight;
  int64_t largest = 0;
  for (const WeekCounts& week : weeks)
    largest = std::max(largest, week.counts[0] + week.counts[1] + week.counts[2]);
  const ChartAxis axis = NiceAxis(largest);
  const auto y = [&](int64_t value) {
    return base - plotHeight * static_cast<double>(value) / static_cast<double>(axis.top);
  };

  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"weeks-chart\" width=\"" << kWidth
      << "\" height=\"" << kHeight << "\" viewBox=\"0 0 " << kWidth << ' ' << kHeight
      << "\" role=\"img\" aria-labelledby=\"weeks-chart-title\">\n"
         "<title id=\"weeks-chart-title\">Findings per ISO week by severity</title>\n";
  // The legend, above the plot on its right.
  out << "<g class=\"legend\">";
  double legendX = kLeft + plotWidth - 3 * 96;
  for (const Severity severity : {Severity::kCritical, Severity::kWarning, Severity::kInfo}) {
    out << "<rect x=\"" << Px(legendX) << "\" y=\"14\" width=\"14\" height=\"14\" fill=\""
        << kSeverityColour[static_cast<size_t>(severity)] << "\"/><text x=\""
        << Px(legendX + 20) << "\" y=\"26\">" << SeverityName(severity) << "</text>";
    legendX += 96;
  }
  out << "</g>\n";
  for (int64_t value = 0; value <= axis.top; value += axis.step)
    out << "<g class=\"ytick\"><line x1=\"" << Px(kLeft) << "\" x2=\"" << Px(kLeft + plotWidth)
        << "\" y1=\"" << Px(y(value)) << "\" y2=\"" << Px(y(value))
        << "\" stroke=\"#dddddd\" stroke-width=\"1\"/><text x=\"" << Px(kLeft - 8) << "\" y=\""
        << Px(y(value) + 4) << "\" text-anchor=\"end\">" << value << "</text></g>\n";
  out << "<text x=\"" << Px(-(kTop + plotHeight / 2)) << "\" y=\"18\" transform=\"rotate(-90)\" "
         "text-anchor=\"middle\">findings</text>\n";
  const double band = weeks.empty() ? plotWidth : plotWidth / static_cast<double>(weeks.size());
  for (size_t i = 0; i < weeks.size(); ++i) {
    const WeekCounts& week = weeks[i];
    const std::string name = week.week.Name();
    const double centre = kLeft + band * (static_cast<double>(i) + 0.5);
    const double barWidth = band * 0.62;
    out << "<g class=\"week\">";
    int64_t stacked = 0;
    for (const Severity severity : {Severity::kCritical, Severity::kWarning, Severity::kInfo}) {
      const int64_t count = week.counts[static_cast<size_t>(severity)];
      if (count == 0) continue;
      out << "<rect class=\"bar " << SeverityName(severity) << "\" x=\""
          << Px(centre - barWidth / 2) << "\" y=\"" << Px(y(stacked + count)) << "\" width=\""
          << Px(barWidth) << "\" height=\"" << Px(y(stacked) - y(stacked + count))
          << "\" fill=\"" << kSeverityColour[static_cast<size_t>(severity)] << "\"><title>"
          << name << ": " << count << ' ' << SeverityName(severity) << "</title></rect>";
      stacked += count;
    }
    out << "<text class=\"xlabel\" data-week=\"" << name << "\" x=\"" << Px(centre) << "\" y=\""
        << Px(base + 18) << "\" text-anchor=\"middle\">W" << week.week.week << "</text>"
        << "<text x=\"" << Px(centre) << "\" y=\"" << Px(base + 34)
        << "\" text-anchor=\"middle\" fill=\"#666666\">" << MonthDay(week.week.monday)
        << "</text></g>\n";
  }
  out << "<line x1=\"" << Px(kLeft) << "\" y1=\"" << Px(kTop) << "\" x2=\"" << Px(kLeft)
      << "\" y2=\"" << Px(base) << "\" stroke=\"#444444\"/><line x1=\"" << Px(kLeft) << "\" y1=\""
      << Px(base) << "\" x2=\"" << Px(kLeft + plotWidth) << "\" y2=\"" << Px(base)
      << "\" stroke=\"#444444\"/>\n<text x=\"" << Px(kLeft + plotWidth / 2) << "\" y=\""
      << Px(kHeight - 8) << "\" text-anchor=\"middle\">ISO week and its Monday";
  if (!weeks.empty())
    out << " (" << weeks.front().week.Name() << " to " << weeks.back().week.Name() << ")";
  out << "</text>\n</svg>\n";
}

void WriteVersionChart(const std::vector<VersionCount>& versions, std::ostream& out) {
  constexpr double kWidth = 760, kLeft = 190, kRight = 48, kTop = 12, kRow = 28, kBottom = 48;
  const double plotWidth = kWidth - kLeft - kRight;
  const double plotHeight = kRow * static_cast<double>(std::max<size_t>(versions.size(), 1));
  const double height = kTop + plotHeight + kBottom, base = kTop + plotHeight;
  int64_t largest = 0;
  for (const VersionCount& version : versions) largest = std::max(largest, version.pcs);
  const ChartAxis axis = NiceAxis(largest);
  const auto x = [&](int64_t value) {
    return kLeft + plotWidth * static_cast<double>(value) / static_cast<double>(axis.top);
  };

  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"versions-chart\" width=\"" << kWidth
      << "\" height=\"" << Px(height) << "\" viewBox=\"0 0 " << kWidth << ' ' << Px(height)
      << "\" role=\"img\" aria-labelledby=\"versions-chart-title\">\n"
         "<title id=\"versions-chart-title\">PCs per product version</title>\n";
  for (int64_t value = 0; value <= axis.top; value += axis.step)
    out << "<g class=\"xtick\"><line x1=\"" << Px(x(value)) << "\" x2=\"" << Px(x(value))
        << "\" y1=\"" << Px(kTop) << "\" y2=\"" << Px(base)
        << "\" stroke=\"#dddddd\" stroke-width=\"1\"/><text x=\"" << Px(x(value)) << "\" y=\""
        << Px(base + 18) << "\" text-anchor=\"middle\">" << value << "</text></g>\n";
  for (size_t i = 0; i < versions.size(); ++i) {
    const VersionCount& version = versions[i];
    const std::string name = HtmlEscaped(VersionName(version.version));
    const double centre = kTop + kRow * (static_cast<double>(i) + 0.5);
    out << "<g class=\"version\"><text class=\"ylabel\" x=\"" << Px(kLeft - 8) << "\" y=\""
        << Px(centre + 4) << "\" text-anchor=\"end\">"
        << HtmlEscaped(Shortened(VersionName(version.version), kLabelCharacters))
        << "</text><rect class=\"bar pcs\" x=\"" << Px(kLeft) << "\" y=\"" << Px(centre - 9)
        << "\" width=\"" << Px(x(version.pcs) - kLeft)
        << "\" height=\"18\" fill=\"" << kVersionColour << "\"><title>" << name << ": "
        << version.pcs << (version.pcs == 1 ? " PC" : " PCs") << "</title></rect><text x=\""
        << Px(x(version.pcs) + 6) << "\" y=\"" << Px(centre + 4) << "\">"
        << version.pcs << "</text></g>\n";
  }
  out << "<line x1=\"" << Px(kLeft) << "\" y1=\"" << Px(kTop) << "\" x2=\"" << Px(kLeft)
      << "\" y2=\"" << Px(base) << "\" stroke=\"#444444\"/><line x1=\"" << Px(kLeft) << "\" y1=\""
      << Px(base) << "\" x2=\"" << Px(kLeft + plotWidth) << "\" y2=\"" << Px(base)
      << "\" stroke=\"#444444\"/>\n<text x=\"" << Px(kLeft + plotWidth / 2) << "\" y=\""
      << Px(height - 8) << "\" text-anchor=\"middle\">PCs whose last report names the version</text>\n"
      << "</svg>\n";
}

}  // namespace triage
