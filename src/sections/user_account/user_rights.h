// What the logged-on user may do: account privilege, token elevation and
// whether the system has User Account Control at all.
#pragma once

namespace sections::user_account {

// Privilege levels of the account record.
constexpr int kPrivilegeUnknown = -1;
constexpr int kPrivilegeGuest = 0;
constexpr int kPrivilegeUser = 1;
constexpr int kPrivilegeAdministrator = 2;

// The logged-on user's privilege level; kPrivilegeUnknown when the user
// cannot be named or looked up on this computer.
int GetPrivilegeLevel();

// Token elevation types.
constexpr int kElevationUnknown = 0;
constexpr int kElevationDefault = 1;
constexpr int kElevationFull = 2;
constexpr int kElevationLimited = 3;

// The elevation type of this process's token; kElevationUnknown when it
// cannot be queried.
int GetElevationType();

// True on the NT family from major version 6 (Windows Vista) on.
bool IsVistaOrLater();

}  // namespace sections::user_account
