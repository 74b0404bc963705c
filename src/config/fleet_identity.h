// What tells one scanner PC from another in its reports.
#pragma once

#include <array>

namespace config {

// The installed-software line of the product begins with its name.
constexpr char kProductSoftwareName[] = "Lumora II";

// A network adapter identifies its PC only when it stays in it: a MAC
// address of an adapter whose description begins a word with one of these
// (compared without regard to case) comes and goes with a dongle, a paired
// phone, a VPN or a virtual machine, and is no PC's identity. Wireless
// adapters are left out too: a Wi-Fi card is swapped or switched off.
constexpr std::array<const char*, 16> kTransientAdapterWords = {{
    "wireless", "wi-fi", "wifi", "wlan", "802.11",  // wireless
    "bluetooth",                                    // personal area network
    "virtual", "vethernet", "vpn", "tap-", "tunnel", "miniport", "loopback",
    "usb", "remote ndis", "rndis",  // USB adapters and tethered phones
}};

}  // namespace config
