#include "app/win/dialog.h"
#include "app/gathering.h"
#include "platform/win/scoped_handle.h"
#include "resource.h"
