// The Win32 error codes the contracts speak, each declared once, under its
// system name: GetLastError's codes, the registry's and SetupDi's statuses,
// and Windows Sockets' codes are one numbering.
#pragma once

#include <cstdint>

namespace platform {

constexpr uint32_t kErrorSuccess = 0;                 // ERROR_SUCCESS
constexpr uint32_t kErrorInvalidFunction = 1;         // ERROR_INVALID_FUNCTION
constexpr uint32_t kErrorFileNotFound = 2;            // ERROR_FILE_NOT_FOUND
constexpr uint32_t kErrorPathNotFound = 3;            // ERROR_PATH_NOT_FOUND
constexpr uint32_t kErrorAccessDenied = 5;            // ERROR_ACCESS_DENIED
constexpr uint32_t kErrorNotEnoughMemory = 8;         // ERROR_NOT_ENOUGH_MEMORY
constexpr uint32_t kErrorInvalidData = 13;            // ERROR_INVALID_DATA
constexpr uint32_t kErrorNoMoreFiles = 18;            // ERROR_NO_MORE_FILES
constexpr uint32_t kErrorNotReady = 21;               // ERROR_NOT_READY
constexpr uint32_t kErrorCrc = 23;                    // ERROR_CRC
constexpr uint32_t kErrorReadFault = 30;              // ERROR_READ_FAULT
constexpr uint32_t kErrorGenFailure = 31;             // ERROR_GEN_FAILURE
constexpr uint32_t kErrorSharingViolation = 32;       // ERROR_SHARING_VIOLATION
constexpr uint32_t kErrorHandleEof = 38;              // ERROR_HANDLE_EOF
constexpr uint32_t kErrorFileExists = 80;             // ERROR_FILE_EXISTS
constexpr uint32_t kErrorInvalidParameter = 87;       // ERROR_INVALID_PARAMETER
constexpr uint32_t kErrorDiskFull = 112;              // ERROR_DISK_FULL
constexpr uint32_t kErrorInsufficientBuffer = 122;    // ERROR_INSUFFICIENT_BUFFER
constexpr uint32_t kErrorInvalidName = 123;           // ERROR_INVALID_NAME
constexpr uint32_t kErrorModNotFound = 126;           // ERROR_MOD_NOT_FOUND
constexpr uint32_t kErrorProcNotFound = 127;          // ERROR_PROC_NOT_FOUND
constexpr uint32_t kErrorAlreadyExists = 183;         // ERROR_ALREADY_EXISTS
constexpr uint32_t kErrorFilenameExcedRange = 206;    // ERROR_FILENAME_EXCED_RANGE
constexpr uint32_t kErrorMoreData = 234;              // ERROR_MORE_DATA
constexpr uint32_t kErrorNoMoreItems = 259;           // ERROR_NO_MORE_ITEMS
constexpr uint32_t kErrorFileInvalid = 1006;          // ERROR_FILE_INVALID
constexpr uint32_t kErrorNoUnicodeTranslation = 1113; // ERROR_NO_UNICODE_TRANSLATION
constexpr uint32_t kErrorNotFound = 1168;             // ERROR_NOT_FOUND
constexpr uint32_t kErrorUnableToMoveReplacement = 1176;   // ERROR_UNABLE_TO_MOVE_REPLACEMENT
constexpr uint32_t kErrorUnableToMoveReplacement2 = 1177;  // ERROR_UNABLE_TO_MOVE_REPLACEMENT_2
constexpr uint32_t kErrorNoSuchLogonSession = 1312;   // ERROR_NO_SUCH_LOGON_SESSION
constexpr uint32_t kErrorResourceTypeNotFound = 1813; // ERROR_RESOURCE_TYPE_NOT_FOUND
constexpr uint32_t kErrorResourceNameNotFound = 1814; // ERROR_RESOURCE_NAME_NOT_FOUND
constexpr uint32_t kErrorCantAccessFile = 1920;       // ERROR_CANT_ACCESS_FILE
constexpr uint32_t kWsaNetworkDown = 10050;           // WSAENETDOWN
constexpr uint32_t kWsaSystemNotReady = 10091;        // WSASYSNOTREADY
constexpr uint32_t kWsaHostNotFound = 11001;          // WSAHOST_NOT_FOUND
constexpr uint32_t kWsaNoData = 11004;                // WSANO_DATA
constexpr uint32_t kErrorEvtChannelNotFound = 15007;  // ERROR_EVT_CHANNEL_NOT_FOUND

}  // namespace platform
