// What the first 100 bytes of a file say about it, read as plain bytes
// before SQLite is let near it: SQLite rolls back a journal and writes a
// WAL's index on its first read, so a file that is not ours is judged here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/byte_view.h"

namespace triage {

// The version the migrations bring a store to; an older store of ours is
// brought up to date, a newer one is left as it is.
constexpr int kStoreSchemaVersion = 4;
// The version that added the mails reports arrived by.
constexpr int kArrivalsVersion = 4;
// Stores were marked from version 1 on; an unmarked store is of version 1.
constexpr int kUnmarkedStoreVersion = 1;
// The store's mark in the database header's application_id ("DSNP"); a
// database with another mark belongs to another program.
constexpr uint32_t kStoreApplicationId = 0x44534E50;

constexpr size_t kDatabaseHeaderSize = 100;

struct StoreHeader {
  bool sqlite = false;  // the magic "SQLite format 3\0" and a whole header
  uint32_t userVersion = 0;
  uint32_t applicationId = 0;
  bool walMode = false;  // file format versions 2: the file's pages live in a WAL too
};

// The header of a non-empty file's first bytes.
StoreHeader ReadStoreHeader(common::ByteView bytes);

// Why a database of this header (or of these pragma values) is not a store
// this program may write; nothing for one of ours. A database without the
// mark is one when it is a store made before stores were marked: version 1
// in rollback mode, its tables to be compared yet.
std::optional<std::string> StoreRefusal(const StoreHeader& header);
// A store made before stores were marked, as far as its header tells.
bool UnmarkedStore(const StoreHeader& header);

}  // namespace triage
