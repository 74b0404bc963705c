// What the contract tests without a stage of their own need to know of the
// machine they run on: the fake's or Windows'.
#pragma once

namespace contract {

// The fake starts again from an empty machine; Windows stays as it is.
void FreshMachine();
// The fake's ANSI code page is 1252, as on the product PCs; Windows' is the
// system's own.
bool AnsiCodePageIs1252();
// Whether the Windows side is Wine, for the few cases where Wine parts from
// Windows' documentation and the contract follows the documentation.
bool RunsUnderWine();

}  // namespace contract
