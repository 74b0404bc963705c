#include "sections/running_software/running_software.h"

#include "config/product.h"
#include "platform/mutex.h"

namespace sections::running_software {

std::string Section() {
  bool running = false;
  platform::Result<platform::CreatedMutex> created =
      platform::GetMutexes().Create(config::kProductMutexName);
  if (created) {
    running = created->alreadyExisted;
    created->handle->Release();
    created->handle.reset();
  }
  return std::string("\r\n") +
         (running ? "Now ultrasound scanning software is running."
                  : "Now ultrasound scanning software is not running.") +
         "\r\n";
}

}  // namespace sections::running_software
