#include "triage/mail/case_number.h"

#include <glib.h>

#include "config/mail_intake.h"
#include "triage/input/code_page.h"

namespace triage {

struct CasePattern::Compiled {
  struct Unref {
    void operator()(GRegex* regex) const { g_regex_unref(regex); }
  };
  std::unique_ptr<GRegex, Unref> regex;
};

namespace {

struct MatchFree {
  void operator()(GMatchInfo* match) const { g_match_info_free(match); }
};
struct TextFree {
  void operator()(gchar* text) const { g_free(text); }
};

}  // namespace

CasePattern::CasePattern(const std::string& pattern) : compiled_(std::make_unique<Compiled>()) {
  GError* error = nullptr;
  compiled_->regex.reset(g_regex_new(pattern.c_str(), G_REGEX_CASELESS,
                                     static_cast<GRegexMatchFlags>(0), &error));
  if (!compiled_->regex) {
    const std::string why = error && error->message ? error->message : "not a pattern";
    if (error) g_error_free(error);
    throw CasePatternError(why);
  }
}

CasePattern::~CasePattern() = default;
CasePattern::CasePattern(CasePattern&&) noexcept = default;
CasePattern& CasePattern::operator=(CasePattern&&) noexcept = default;

std::string CasePattern::Find(const std::string& subject) const {
  // Only the head is searched, and as well-formed UTF-8, which the matcher
  // wants.
  const std::string searched = CodePage::Find(kUtf8CodePage)
                                   ->ToUtf8(std::string_view(subject).substr(
                                       0, config::kCaseSearchBytes));
  GMatchInfo* raw = nullptr;
  const bool found = g_regex_match(compiled_->regex.get(), searched.c_str(),
                                   static_cast<GRegexMatchFlags>(0), &raw);
  std::unique_ptr<GMatchInfo, MatchFree> match(raw);
  if (!found) return "";
  const int group = g_match_info_get_match_count(match.get()) > 1 ? 1 : 0;
  std::unique_ptr<gchar, TextFree> text(g_match_info_fetch(match.get(), group));
  return text ? text.get() : "";
}

}  // namespace triage
