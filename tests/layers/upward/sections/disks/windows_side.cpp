// Portable code that takes a Windows-side header.
#include "common/report_text.h"
#include "platform/win/scoped_handle.h"
