// COM entered on the calling thread, in the apartment model its user needs:
// multithreaded (CoInitializeEx with COINIT_MULTITHREADED) for WMI and the
// Windows Update Agent, single-threaded (CoInitialize) for the debugger
// engine. Leaving it (CoUninitialize) is the destruction.
#pragma once

namespace platform {

enum class ApartmentModel { kMultithreaded, kSingleThreaded };

class ComApartment {
 public:
  ComApartment() = default;
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  virtual ~ComApartment() = default;
};

}  // namespace platform
