#include "triage/records/usb_node.h"

#include "triage/layout/report_texts.h"
#include "triage/layout/text_match.h"

namespace triage {
namespace {

// The label, trailing blanks aside: a hub whose name could not be had ends
// in the label's blank, which a trimmed line has lost.
bool Labelled(std::string_view trimmed, std::string_view label) {
  return StartsWith(trimmed, TrimRight(label));
}

std::string_view NameAfter(std::string_view text, std::string_view prefix) {
  text.remove_prefix(TrimRight(prefix).size());
  text = Trim(text);
  return Trim(text.substr(0, text.find(kUsbNameEnd)));
}

std::string HexAfter(std::string_view text, std::string_view label) {
  const size_t at = text.find(label);
  if (at == std::string_view::npos || at + label.size() + 4 > text.size()) return "";
  std::string hex(text.substr(at + label.size(), 4));
  for (char& c : hex) {
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    // A damaged id is no id.
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return "";
  }
  return hex;
}

std::string_view SerialOf(std::string_view text) {
  const size_t label = text.find(kUsbSerialPrefix);
  if (label == std::string_view::npos) return {};
  const size_t equals = text.find(kUsbStringValue, label);
  if (equals == std::string_view::npos) return {};
  const std::string_view rest = text.substr(equals + std::string_view(kUsbStringValue).size());
  return rest.substr(0, rest.find(';'));
}

}  // namespace

std::optional<UsbNode> ParseUsbNode(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  UsbNode node;
  if (Labelled(trimmed, kUsbRootHubPrefix)) {
    node.kind = UsbNode::Kind::kRootHub;
    node.name = NameAfter(trimmed, kUsbRootHubPrefix);
  } else if (Labelled(trimmed, kUsbHubPrefix)) {
    node.kind = UsbNode::Kind::kHub;
    node.name = NameAfter(trimmed, kUsbHubPrefix);
  } else if (Labelled(trimmed, kUsbDevicePrefix)) {
    node.kind = UsbNode::Kind::kDevice;
    node.vendorId = HexAfter(trimmed, kUsbVendorPrefix);
    node.productId = HexAfter(trimmed, kUsbProductPrefix);
    node.serial = SerialOf(trimmed);
  } else {
    return std::nullopt;
  }
  node.blanks = line.size() - TrimLeft(line).size();
  node.level = node.blanks / kUsbLevelBlanks;
  return node;
}

}  // namespace triage
