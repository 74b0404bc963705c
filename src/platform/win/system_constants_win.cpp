// The contracts speak the system's numbers under names of their own, so that
// portable code builds without the Windows headers; here each one is held
// against the headers, so that a number typed wrong stops the build.
#include <winsock2.h>
#include <windows.h>
#include <cfgmgr32.h>
#include <lm.h>
#include <mapi.h>
#include <setupapi.h>
#include <shlobj.h>
#include <wbemidl.h>
#include <winevt.h>

#include "platform/accounts.h"
#include "platform/debugger_engine.h"
#include "platform/device_setup.h"
#include "platform/drives.h"
#include "platform/event_logs.h"
#include "platform/file_system.h"
#include "platform/folder_search.h"
#include "platform/hresult.h"
#include "platform/main_window.h"
#include "platform/modern_event_log.h"
#include "platform/process_status.h"
#include "platform/processors.h"
#include "platform/registry.h"
#include "platform/result.h"
#include "platform/shell_folders.h"
#include "platform/simple_mapi.h"
#include "platform/win32_errors.h"
#include "platform/wmi.h"

namespace platform {
namespace {

#define DIAGSNAP_SAME(ours, system) \
  static_assert(ErrorNumber(ours) == (system), #ours " is " #system)

DIAGSNAP_SAME(kNoError, ERROR_SUCCESS);
DIAGSNAP_SAME(kErrorSuccess, ERROR_SUCCESS);
DIAGSNAP_SAME(kErrorInvalidFunction, ERROR_INVALID_FUNCTION);
DIAGSNAP_SAME(kErrorFileNotFound, ERROR_FILE_NOT_FOUND);
DIAGSNAP_SAME(kErrorPathNotFound, ERROR_PATH_NOT_FOUND);
DIAGSNAP_SAME(kErrorAccessDenied, ERROR_ACCESS_DENIED);
DIAGSNAP_SAME(kErrorNotEnoughMemory, ERROR_NOT_ENOUGH_MEMORY);
DIAGSNAP_SAME(kErrorInvalidData, ERROR_INVALID_DATA);
DIAGSNAP_SAME(kErrorNoMoreFiles, ERROR_NO_MORE_FILES);
DIAGSNAP_SAME(kErrorNotReady, ERROR_NOT_READY);
DIAGSNAP_SAME(kErrorCrc, ERROR_CRC);
DIAGSNAP_SAME(kErrorReadFault, ERROR_READ_FAULT);
DIAGSNAP_SAME(kErrorGenFailure, ERROR_GEN_FAILURE);
DIAGSNAP_SAME(kErrorSharingViolation, ERROR_SHARING_VIOLATION);
DIAGSNAP_SAME(kErrorHandleEof, ERROR_HANDLE_EOF);
DIAGSNAP_SAME(kErrorFileExists, ERROR_FILE_EXISTS);
DIAGSNAP_SAME(kErrorInvalidParameter, ERROR_INVALID_PARAMETER);
DIAGSNAP_SAME(kErrorDiskFull, ERROR_DISK_FULL);
DIAGSNAP_SAME(kErrorInsufficientBuffer, ERROR_INSUFFICIENT_BUFFER);
DIAGSNAP_SAME(kErrorInvalidName, ERROR_INVALID_NAME);
DIAGSNAP_SAME(kErrorModNotFound, ERROR_MOD_NOT_FOUND);
DIAGSNAP_SAME(kErrorProcNotFound, ERROR_PROC_NOT_FOUND);
DIAGSNAP_SAME(kErrorAlreadyExists, ERROR_ALREADY_EXISTS);
DIAGSNAP_SAME(kErrorFilenameExcedRange, ERROR_FILENAME_EXCED_RANGE);
DIAGSNAP_SAME(kErrorMoreData, ERROR_MORE_DATA);
DIAGSNAP_SAME(kErrorNoMoreItems, ERROR_NO_MORE_ITEMS);
DIAGSNAP_SAME(kErrorFileInvalid, ERROR_FILE_INVALID);
DIAGSNAP_SAME(kErrorNoUnicodeTranslation, ERROR_NO_UNICODE_TRANSLATION);
DIAGSNAP_SAME(kErrorNotFound, ERROR_NOT_FOUND);
DIAGSNAP_SAME(kErrorUnableToMoveReplacement, ERROR_UNABLE_TO_MOVE_REPLACEMENT);
DIAGSNAP_SAME(kErrorUnableToMoveReplacement2, ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
DIAGSNAP_SAME(kErrorNoSuchLogonSession, ERROR_NO_SUCH_LOGON_SESSION);
DIAGSNAP_SAME(kErrorResourceTypeNotFound, ERROR_RESOURCE_TYPE_NOT_FOUND);
DIAGSNAP_SAME(kErrorResourceNameNotFound, ERROR_RESOURCE_NAME_NOT_FOUND);
DIAGSNAP_SAME(kErrorCantAccessFile, ERROR_CANT_ACCESS_FILE);
DIAGSNAP_SAME(kWsaNetworkDown, WSAENETDOWN);
DIAGSNAP_SAME(kWsaSystemNotReady, WSASYSNOTREADY);
DIAGSNAP_SAME(kWsaHostNotFound, WSAHOST_NOT_FOUND);
DIAGSNAP_SAME(kWsaNoData, WSANO_DATA);
DIAGSNAP_SAME(kErrorEvtChannelNotFound, ERROR_EVT_CHANNEL_NOT_FOUND);

// The registry's value types.
DIAGSNAP_SAME(kRegNone, REG_NONE);
DIAGSNAP_SAME(kRegSz, REG_SZ);
DIAGSNAP_SAME(kRegExpandSz, REG_EXPAND_SZ);
DIAGSNAP_SAME(kRegBinary, REG_BINARY);
DIAGSNAP_SAME(kRegDword, REG_DWORD);
DIAGSNAP_SAME(kRegMultiSz, REG_MULTI_SZ);
DIAGSNAP_SAME(kRegQword, REG_QWORD);

// Device setup and the configuration manager.
DIAGSNAP_SAME(kDigcfPresent, DIGCF_PRESENT);
DIAGSNAP_SAME(kDigcfAllClasses, DIGCF_ALLCLASSES);
DIAGSNAP_SAME(kSpdrpDeviceDesc, SPDRP_DEVICEDESC);
DIAGSNAP_SAME(kSpdrpHardwareId, SPDRP_HARDWAREID);
DIAGSNAP_SAME(kSpdrpClass, SPDRP_CLASS);
DIAGSNAP_SAME(kSpdrpDriver, SPDRP_DRIVER);
DIAGSNAP_SAME(kCmDrpDeviceDesc, CM_DRP_DEVICEDESC);
DIAGSNAP_SAME(kCmDrpDriver, CM_DRP_DRIVER);
DIAGSNAP_SAME(kCrInvalidDevnode, CR_INVALID_DEVNODE);
DIAGSNAP_SAME(kCrNoSuchDevnode, CR_NO_SUCH_DEVNODE);
DIAGSNAP_SAME(kCrBufferSmall, CR_BUFFER_SMALL);
DIAGSNAP_SAME(kCrNoSuchValue, CR_NO_SUCH_VALUE);
DIAGSNAP_SAME(kDnHasProblem, DN_HAS_PROBLEM);
DIAGSNAP_SAME(kDnDriverLoaded, DN_DRIVER_LOADED);
DIAGSNAP_SAME(kDnStarted, DN_STARTED);
DIAGSNAP_SAME(kDnDisableable, DN_DISABLEABLE);
DIAGSNAP_SAME(kDnNtEnumerator, DN_NT_ENUMERATOR);
DIAGSNAP_SAME(kDnNtDriver, DN_NT_DRIVER);

// Accounts, drives, files, windows, processes.
DIAGSNAP_SAME(kUserPrivilegeGuest, USER_PRIV_GUEST);
DIAGSNAP_SAME(kUserPrivilegeUser, USER_PRIV_USER);
DIAGSNAP_SAME(kUserPrivilegeAdministrator, USER_PRIV_ADMIN);
DIAGSNAP_SAME(kNerrUserNotFound, NERR_UserNotFound);
DIAGSNAP_SAME(kDriveUnknown, DRIVE_UNKNOWN);
DIAGSNAP_SAME(kDriveNoRootDir, DRIVE_NO_ROOT_DIR);
DIAGSNAP_SAME(kDriveRemovable, DRIVE_REMOVABLE);
DIAGSNAP_SAME(kDriveFixed, DRIVE_FIXED);
DIAGSNAP_SAME(kDriveRemote, DRIVE_REMOTE);
DIAGSNAP_SAME(kDriveCdRom, DRIVE_CDROM);
DIAGSNAP_SAME(kDriveRamDisk, DRIVE_RAMDISK);
DIAGSNAP_SAME(kFileAttributeDirectory, FILE_ATTRIBUTE_DIRECTORY);
DIAGSNAP_SAME(kFileAttributeNormal, FILE_ATTRIBUTE_NORMAL);
DIAGSNAP_SAME(kFileAttributeReparsePoint, FILE_ATTRIBUTE_REPARSE_POINT);
DIAGSNAP_SAME(kMaxPath, MAX_PATH);
DIAGSNAP_SAME(kWmQuit, WM_QUIT);
DIAGSNAP_SAME(kGuiGdiObjects, GR_GDIOBJECTS);
DIAGSNAP_SAME(kGuiUserObjects, GR_USEROBJECTS);
DIAGSNAP_SAME(kPfXmmi64InstructionsAvailable, PF_XMMI64_INSTRUCTIONS_AVAILABLE);
DIAGSNAP_SAME(kCsidlWindows, CSIDL_WINDOWS);
DIAGSNAP_SAME(kCsidlSystem, CSIDL_SYSTEM);

// The event logs, old and new.
DIAGSNAP_SAME(kEventLogSequentialRead, EVENTLOG_SEQUENTIAL_READ);
DIAGSNAP_SAME(kEventLogForwardsRead, EVENTLOG_FORWARDS_READ);
DIAGSNAP_SAME(kEventLogBackwardsRead, EVENTLOG_BACKWARDS_READ);
DIAGSNAP_SAME(kEvtQueryChannelPath, EvtQueryChannelPath);
DIAGSNAP_SAME(kEvtQueryReverseDirection, EvtQueryReverseDirection);

// Simple MAPI and COM.
DIAGSNAP_SAME(mapi::kSuccess, SUCCESS_SUCCESS);
DIAGSNAP_SAME(mapi::kUserAbort, MAPI_USER_ABORT);
DIAGSNAP_SAME(mapi::kFailure, MAPI_E_FAILURE);
DIAGSNAP_SAME(mapi::kLogonUi, MAPI_LOGON_UI);
DIAGSNAP_SAME(mapi::kDialog, MAPI_DIALOG);
DIAGSNAP_SAME(mapi::kRecipientTo, MAPI_TO);
DIAGSNAP_SAME(kRpcETooLate, static_cast<uint32_t>(RPC_E_TOO_LATE));
DIAGSNAP_SAME(kWbemENotFound, static_cast<uint32_t>(WBEM_E_NOT_FOUND));
DIAGSNAP_SAME(kEFail, static_cast<uint32_t>(E_FAIL));
DIAGSNAP_SAME(kEPending, static_cast<uint32_t>(E_PENDING));
DIAGSNAP_SAME(HResultFromWin32(kErrorAccessDenied), static_cast<uint32_t>(E_ACCESSDENIED));
DIAGSNAP_SAME(HResultFromWin32(kErrorModNotFound),
              static_cast<uint32_t>(__HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND)));
DIAGSNAP_SAME(HResultFromWin32(kErrorSuccess), static_cast<uint32_t>(S_OK));

#undef DIAGSNAP_SAME

}  // namespace
}  // namespace platform
