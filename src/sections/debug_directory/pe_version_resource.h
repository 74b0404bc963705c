// The version resource of a PE file read as plain bytes (never as a loaded
// image): in the resource directory, type RT_VERSION (16), name 1
// (VS_VERSION_INFO) and, of its languages, the first in directory order.
// Every RVA on the way, the data entry's OffsetToData included, becomes a
// file offset through the section table.
#pragma once

#include <cstdint>

#include "common/byte_view.h"

namespace sections::debug_directory {

// Why a file's version resource was not found: the first check that failed.
enum class ResourceRefusal {
  kNone,
  kNoPeHeaders,          // the headers do not check out (as for the debug directory)
  kNoResourceDirectory,  // data directory 2 is empty or cannot be read
  kInNoSection,          // an RVA on the way lies in no section
  kTableCut,             // a directory table with its entries runs past the end of the file
  kNoVersionType,        // the root holds no RT_VERSION entry
  kNoVersionName,        // RT_VERSION holds no name 1
  kNoLanguage,           // name 1 holds no language
  kMisplacedEntry,       // data where a table belongs, or a table where the data belongs
  kLoop,                 // a table points back to a table on the way
  kDataEntryCut,         // the data entry runs past the end of the file
  kDataOutsideTheFile,   // the bytes the data entry names are not all inside the file
};

struct VersionResource {
  ResourceRefusal refusal = ResourceRefusal::kNone;
  uint64_t fileOffset = 0;  // where the resource's bytes start
  common::ByteView bytes;   // the resource as GetFileVersionInfoA hands it over
};

// The resource's bytes, or the check that refused the file.
VersionResource ReadVersionResource(common::ByteView file);

}  // namespace sections::debug_directory
