// A VARIANT taken apart into the plain pieces the portable decoding reads:
// its type, the bytes of its scalar, a BSTR's characters, and an array's
// shape and elements as far as the array reports them of itself.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include "platform/wmi_value_decoding.h"

namespace platform::win {

WmiVariantPieces PiecesOf(const VARIANT& value);

}  // namespace platform::win
