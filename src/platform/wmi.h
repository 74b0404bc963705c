// WMI through COM: the apartment, the locator, the ROOT\CIMV2 services, query
// enumerators and result instances. Every object is released by its owner's
// destruction; an object must not outlive the one that made it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/com_apartment.h"
#include "platform/hresult.h"

namespace platform {

// CoInitializeSecurity's answer when the process's security is already set,
// as by an earlier connection: that security stands.
constexpr HResult kRpcETooLate{0x80010119};  // RPC_E_TOO_LATE
// IWbemClassObject::Get of a property the class does not have.
constexpr HResult kWbemENotFound{0x80041002};  // WBEM_E_NOT_FOUND

// The kinds a property value arrives as; the numbers are the VARIANT type codes.
enum class WmiKind : uint16_t {
  kEmpty = 0,
  kNull = 1,
  kInt16 = 2,
  kInt32 = 3,
  kReal32 = 4,
  kReal64 = 5,
  kText = 8,
  kBoolean = 11,
  kUInt8 = 0x11,
  kInt64 = 0x14,
  kUInt = 0x17,
  kTextArray = 0x2008,
  kByteArray = 0x2011,
  kOther = 0xFFFF,  // dates, arrays of other types, objects
};

// One property value. Only the member of its kind is used.
struct WmiValue {
  WmiKind kind = WmiKind::kEmpty;
  // The integer kinds as their own type holds them; a boolean as the raw
  // VARIANT_BOOL (-1 true, 0 false).
  int64_t integer = 0;
  double real = 0.0;
  std::u16string text;
  std::vector<std::u16string> texts;  // the elements that could be read
  std::vector<uint8_t> bytes;

  static WmiValue Of(WmiKind kind) {
    WmiValue value;
    value.kind = kind;
    return value;
  }
  static WmiValue Integer(WmiKind kind, int64_t integer) {
    WmiValue value = Of(kind);
    value.integer = integer;
    return value;
  }
  static WmiValue Int16(int16_t n) { return Integer(WmiKind::kInt16, n); }
  static WmiValue Int32(int32_t n) { return Integer(WmiKind::kInt32, n); }
  static WmiValue UInt8(uint8_t n) { return Integer(WmiKind::kUInt8, n); }
  static WmiValue Int64(int64_t n) { return Integer(WmiKind::kInt64, n); }
  static WmiValue UInt(uint32_t n) { return Integer(WmiKind::kUInt, n); }
  static WmiValue Boolean(bool flag) { return Integer(WmiKind::kBoolean, flag ? -1 : 0); }
  static WmiValue Real(WmiKind kind, double real) {
    WmiValue value = Of(kind);
    value.real = real;
    return value;
  }
  static WmiValue Text(std::u16string text) {
    WmiValue value = Of(WmiKind::kText);
    value.text = std::move(text);
    return value;
  }
  static WmiValue Texts(std::vector<std::u16string> texts) {
    WmiValue value = Of(WmiKind::kTextArray);
    value.texts = std::move(texts);
    return value;
  }
  static WmiValue Bytes(std::vector<uint8_t> bytes) {
    WmiValue value = Of(WmiKind::kByteArray);
    value.bytes = std::move(bytes);
    return value;
  }
};

class WmiObject {
 public:
  WmiObject() = default;
  WmiObject(const WmiObject&) = delete;
  WmiObject& operator=(const WmiObject&) = delete;
  virtual ~WmiObject() = default;
};

// One result object (IWbemClassObject).
class WmiInstance : public WmiObject {
 public:
  // IWbemClassObject::Get of the property.
  virtual ComResult<WmiValue> Get(const std::string& name) const = 0;
};

// What one wait for the next result gives: an instance, or none because the
// wait ran out (the query may still deliver), or none because it has ended.
struct WmiNext {
  std::unique_ptr<WmiInstance> instance;
  bool timedOut = false;
};

// The results of one query (IEnumWbemClassObject).
class WmiEnumerator : public WmiObject {
 public:
  // Next with a count of 1, waiting at most `timeoutMilliseconds`;
  // WBEM_S_TIMEDOUT with nothing returned is a wait that ran out.
  virtual WmiNext Next(uint32_t timeoutMilliseconds) = 0;
};

// A namespace connection (IWbemServices).
class WmiServices : public WmiObject {
 public:
  // CoSetProxyBlanket: NTLM, no authorisation, call-level authentication,
  // impersonation, no identity.
  virtual ComStatus SetProxyBlanket() = 0;
  // ExecQuery in WQL with WBEM_FLAG_FORWARD_ONLY alone (the narrow text is
  // widened in the system code page); fails when the query fails to start.
  virtual ComResult<std::unique_ptr<WmiEnumerator>> ExecQuery(const std::string& wql) = 0;
};

// The WBEM locator (IWbemLocator).
class WmiLocator : public WmiObject {
 public:
  // ConnectServer on the namespace as the current user.
  virtual ComResult<std::unique_ptr<WmiServices>> ConnectServer(const std::string& nameSpace) = 0;
};

class Wmi {
 public:
  virtual ~Wmi() = default;
  // COM entered as a multithreaded apartment.
  virtual ComResult<std::unique_ptr<ComApartment>> EnterMultithreadedApartment() = 0;
  // CoInitializeSecurity: default authentication, impersonation, no
  // capabilities. Fails with the HRESULT.
  virtual ComStatus InitializeSecurity() = 0;
  // CoCreateInstance of the WBEM locator, in process. Needs an entered
  // apartment.
  virtual ComResult<std::unique_ptr<WmiLocator>> CreateLocator() = 0;
};

Wmi& GetWmi();

}  // namespace platform
