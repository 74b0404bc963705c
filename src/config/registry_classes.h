// The scanner software's COM filter and renderer classes whose registration
// the report shows.
#pragma once

#include <array>

namespace config {

struct RegisteredClass {
  const char* label;    // CLSID_ and the component's name
  const char* classId;  // braced GUID, 38 characters
};

constexpr std::array<RegisteredClass, 12> kRegisteredClasses = {{
    {"CLSID_LumoraSpeckleReductionFilter", "{E1758868-6B2B-4D05-A118-01F28FABAB61}"},
    {"CLSID_LumoraEdgeEnhanceFilter", "{F897459A-E2F7-4508-AF69-E4E28F120A5F}"},
    {"CLSID_LumoraPersistenceFilter", "{92E0485A-916C-4A81-BE09-8B0E3E770F9F}"},
    {"CLSID_LumoraTimeGainFilter", "{C5F4756E-4DD4-4C8B-BAB3-F42CE05B0E11}"},
    {"CLSID_LumoraHarmonicCompoundFilter", "{2AE81DF4-CC79-4E56-B2E5-FF1E66115A69}"},
    {"CLSID_LumoraDopplerColorFilter", "{873102CC-5511-4DF2-AE2E-F419C176C06D}"},
    {"CLSID_LumoraLinearScanConverter", "{9EA805D2-115B-4494-A1AE-FBB40846F9C3}"},
    {"CLSID_LumoraSectorScanConverter", "{A2F91411-CC09-4513-8A85-CAE976915D0D}"},
    {"CLSID_LumoraConvexScanConverter", "{EBCB23DF-26E9-4DC7-B127-A42B06E37003}"},
    {"CLSID_LumoraVideoRenderer", "{94AE4EBF-536D-4778-906E-B2E237494ACE}"},
    {"CLSID_LumoraStreamBufferSource", "{2D7F383E-6F8A-438D-B72D-E834E72ABE75}"},
    {"CLSID_LumoraStreamBufferSink", "{956DC539-A6E6-41E3-A95D-4E0DEDB0B666}"},
}};

}  // namespace config
