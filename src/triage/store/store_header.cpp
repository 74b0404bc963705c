#include "triage/store/store_header.h"

#include <cstring>

namespace triage {
namespace {

constexpr char kMagic[] = "SQLite format 3";  // and its NUL: 16 bytes
constexpr size_t kWriteVersionAt = 18, kReadVersionAt = 19;
constexpr size_t kUserVersionAt = 60, kApplicationIdAt = 68;

std::optional<uint32_t> BigEndian32(common::ByteView bytes, size_t offset) {
  const auto field = bytes.Sub(offset, 4);
  if (!field) return std::nullopt;
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | *field->ReadAt<uint8_t>(i);
  return value;
}

}  // namespace

StoreHeader ReadStoreHeader(common::ByteView bytes) {
  StoreHeader header;
  const auto magic = bytes.Sub(0, sizeof kMagic);
  const auto userVersion = BigEndian32(bytes, kUserVersionAt);
  const auto applicationId = BigEndian32(bytes, kApplicationIdAt);
  if (!bytes.Contains(0, kDatabaseHeaderSize) || !magic ||
      std::memcmp(magic->data(), kMagic, sizeof kMagic) != 0 || !userVersion || !applicationId)
    return header;
  header.sqlite = true;
  header.userVersion = *userVersion;
  header.applicationId = *applicationId;
  header.walMode = bytes.ReadAt<uint8_t>(kWriteVersionAt) == 2 ||
                   bytes.ReadAt<uint8_t>(kReadVersionAt) == 2;
  return header;
}

bool UnmarkedStore(const StoreHeader& header) {
  return header.sqlite && header.applicationId == 0 &&
         header.userVersion == static_cast<uint32_t>(kUnmarkedStoreVersion) && !header.walMode;
}

std::optional<std::string> StoreRefusal(const StoreHeader& header) {
  if (!header.sqlite) return std::string("not an SQLite database; it is left unchanged");
  if (header.applicationId == kStoreApplicationId) {
    const auto version = static_cast<int64_t>(header.userVersion);
    // An older store is brought up to date; versions begin at 1.
    if (version >= 1 && version <= kStoreSchemaVersion) return std::nullopt;
    return "the store has schema version " + std::to_string(version) +
           ", this program writes version " + std::to_string(kStoreSchemaVersion) +
           (version < 1 ? " (no store's version" : " (a newer store") + "); it is left unchanged";
  }
  if (UnmarkedStore(header)) return std::nullopt;
  return std::string("not a store of diagsnap reports; it is left unchanged");
}

}  // namespace triage
