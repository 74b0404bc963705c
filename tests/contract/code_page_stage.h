// Which ANSI code page the contract tests meet: the fake's is 1252, as on the
// product PCs; Windows' is the system's own.
#pragma once

namespace contract {

bool AnsiCodePageIs1252();

}  // namespace contract
