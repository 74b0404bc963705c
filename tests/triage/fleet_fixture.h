// A fleet of scanner PCs, each report gathered by the program's collectors
// on the fake machine: a few dozen PCs (each its own wired MAC address)
// reporting over sixteen weeks, with product versions upgraded part-way,
// probes whose driver loads again, and scanners unplugged on a quarter of
// the PCs in the last weeks; a third of the PCs mended (drivers installed,
// no crash dump).
#pragma once

#include <string>
#include <vector>

#include "triage/temp_folder.h"

namespace triage_test {

// The fleet's first day (a Monday) and its weeks.
constexpr char kFleetStart[] = "2020-01-06";
constexpr int kFleetWeeks = 16;

// The wired MAC address of PC `pc`.
std::string FleetMac(int pc);

// Gathers `reports` reports of `pcs` PCs into `folder` (fleet-N.log);
// returns their paths. Resets the fake machine for each.
std::vector<std::string> GatherFleet(const TempFolder& folder, int pcs, int reports);

// Replaces every `from` in `text`.
void ReplaceEvery(std::string& text, const std::string& from, const std::string& to);

}  // namespace triage_test
