// Entering COM on Windows, for the areas that need an apartment.
#pragma once

#include <memory>

#include "platform/com_apartment.h"
#include "platform/hresult.h"

namespace platform {
namespace win {

// Fails when COM refuses the model on this thread (then there is nothing to
// leave). S_FALSE, already entered in that model, counts as entered: it must
// be balanced too.
ComResult<std::unique_ptr<ComApartment>> EnterComApartment(ApartmentModel model);

}  // namespace win
}  // namespace platform
