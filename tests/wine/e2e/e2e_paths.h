// What the build tells the end-to-end tests: where the Windows programs and
// the booted Wine template are, and where screenshots go.
#pragma once

namespace e2e {

inline constexpr char kWineTemplate[] = DIAGSNAP_E2E_WINE_TEMPLATE;
inline constexpr char kDiagsnapExe[] = DIAGSNAP_E2E_PROGRAM;
inline constexpr char kStandinsFolder[] = DIAGSNAP_E2E_STANDINS;
inline constexpr char kProbesFolder[] = DIAGSNAP_E2E_PROBES;
inline constexpr char kScreenshotFolder[] = DIAGSNAP_E2E_SCREENSHOTS;

}  // namespace e2e
