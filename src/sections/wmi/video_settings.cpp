#include "sections/wmi/video_settings.h"

#include "common/report_text.h"
#include "sections/wmi/low_bits.h"

namespace sections::wmi {

using common::IntToText;

std::string VideoSettingsText(const platform::DisplayMode& mode) {
  return "Video settings: \t\t( width x height x bits per pixel @ refresh ) = ( " +
         IntToText(LowSigned32(mode.width)) + " x " + IntToText(LowSigned32(mode.height)) +
         " x " + IntToText(LowSigned32(mode.bitsPerPixel)) + " @ " +
         IntToText(LowSigned32(mode.frequency)) + " )";
}

}  // namespace sections::wmi
