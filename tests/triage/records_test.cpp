// Each section's lines as the report writes them, whole, damaged and cut,
// read into records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "triage/records/device_record.h"
#include "triage/records/disk_record.h"
#include "triage/records/dump_record.h"
#include "triage/records/event_record.h"
#include "triage/records/os_record.h"
#include "triage/records/process_record.h"
#include "triage/records/file_record.h"
#include "triage/records/software_record.h"
#include "triage/records/usb_node.h"

namespace triage_test {
namespace {

TEST(DeviceRecordTest, ListingLinesGiveDescriptionHardwareIdAndUsbIds) {
  struct Case {
    const char* line;
    bool record;
    const char* description;
    const char* hardwareId;
    const char* vendor;
    const char* product;
  } cases[] = {
      {"Lumora II Ultrasound Probe ; USB\\VID_1FC9&PID_2017\\5&1A2B ; ", true,
       "Lumora II Ultrasound Probe", "USB\\VID_1FC9&PID_2017\\5&1A2B", "1fc9", "2017"},
      // The trailing blank lost on the way.
      {"Vistacam HD ; USB\\VID_0C45&PID_6340 ;", true, "Vistacam HD", "USB\\VID_0C45&PID_6340",
       "0c45", "6340"},
      {"PCI Bus ; ACPI\\PNP0A08 ; ", true, "PCI Bus", "ACPI\\PNP0A08", "", ""},
      // Cut inside the id: the description stands, the ids are not whole.
      {"Lumora Footswitch ; USB\\VID_1F", true, "Lumora Footswitch", "USB\\VID_1F", "", ""},
      {"Ultrasound Probe", true, "Ultrasound Probe", "", "", ""},
      // Not hex digits.
      {"Odd ; USB\\VID_ZZZZ&PID_2017 ; ", true, "Odd", "USB\\VID_ZZZZ&PID_2017", "", ""},
      {"   ", false, "", "", "", ""},
      {"^ Status code (dec): 28. CM_PROB_FAILED_INSTALL", false, "", "", "", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.line);
    const auto record = triage::ParseDeviceLine(test.line);
    ASSERT_EQ(record.has_value(), test.record);
    if (!record) continue;
    EXPECT_EQ(record->description, test.description);
    EXPECT_EQ(record->hardwareId, test.hardwareId);
    EXPECT_EQ(record->vendorId, test.vendor);
    EXPECT_EQ(record->productId, test.product);
  }
}

TEST(DeviceRecordTest, ProblemLinesGiveTheCodeOnlyWhenItIsANumber) {
  struct Case {
    const char* line;
    const char* codeText;
    long long code;  // -1: none
    const char* name;
  } cases[] = {
      {"^ Status code (dec): 28. CM_PROB_FAILED_INSTALL", "28", 28, "CM_PROB_FAILED_INSTALL"},
      {"^ Status code (dec): 2. ", "2", 2, ""},
      {"^ Status code (dec): 39", "39", 39, ""},  // cut before the name
      {"^ Status code (dec): 4294967295. X", "4294967295", 4294967295LL, "X"},
      {"^ Status code (dec): 4294967296. X", "4294967296", -1, "X"},
      {"^ Status code (dec): -5. X", "-5", -1, "X"},
      {"^ Status code (dec): 1x. X", "1x", -1, "X"},
      {"^ Status code (dec): ", "", -1, ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.line);
    const auto record = triage::ParseDeviceProblem(test.line);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->codeText, test.codeText);
    EXPECT_EQ(record->code ? static_cast<long long>(*record->code) : -1, test.code);
    EXPECT_EQ(record->name, test.name);
  }
  EXPECT_FALSE(triage::ParseDeviceProblem("Status code (dec): 28."));
}

TEST(UsbNodeTest, TreeLinesGiveLevelIdsAndStrings) {
  const auto root = triage::ParseUsbNode("USB Root Hub: Intel(R) USB 3.0 eXtensible Host Controller; ROOT_HUB30");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->kind, triage::UsbNode::Kind::kRootHub);
  EXPECT_EQ(root->level, 0u);
  EXPECT_EQ(root->name, "Intel(R) USB 3.0 eXtensible Host Controller");

  const auto hub = triage::ParseUsbNode("      USB Hub: Generic USB Hub; USB\\VID_05E3&PID_0610\\6&1");
  ASSERT_TRUE(hub);
  EXPECT_EQ(hub->kind, triage::UsbNode::Kind::kHub);
  EXPECT_EQ(hub->level, 1u);
  EXPECT_EQ(hub->name, "Generic USB Hub");
  // A hub whose id could not be had.
  const auto bare = triage::ParseUsbNode("      USB Hub: ");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->kind, triage::UsbNode::Kind::kHub);
  EXPECT_EQ(bare->name, "");

  const auto scanner = triage::ParseUsbNode(
      "            USB Device: VID=1FC9; PID=2017; REV=0100; Manufacturer[01]=KORAVEL; "
      "Product[02]=Lumora II; SerialNumber[03]=LM2-0042; ");
  ASSERT_TRUE(scanner);
  EXPECT_EQ(scanner->kind, triage::UsbNode::Kind::kDevice);
  EXPECT_EQ(scanner->level, 2u);
  EXPECT_EQ(scanner->blanks, 12u);
  EXPECT_EQ(scanner->vendorId, "1fc9");
  EXPECT_EQ(scanner->productId, "2017");
  EXPECT_EQ(scanner->serial, "LM2-0042");

  // Cut inside the product id, and a serial without its value's end.
  const auto cut = triage::ParseUsbNode("      USB Device: VID=1fc9; PID=20");
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->vendorId, "1fc9");
  EXPECT_EQ(cut->productId, "");
  const auto serial = triage::ParseUsbNode("      USB Device: VID=1fc9; SerialNumber[03]=AB");
  ASSERT_TRUE(serial);
  EXPECT_EQ(serial->productId, "");
  EXPECT_EQ(serial->serial, "AB");
  const auto damaged = triage::ParseUsbNode("      USB Device: VID=1f?9; PID=2017; ");
  ASSERT_TRUE(damaged);
  EXPECT_EQ(damaged->vendorId, "");
  EXPECT_EQ(damaged->productId, "2017");

  EXPECT_FALSE(triage::ParseUsbNode("USB Hub"));
  EXPECT_FALSE(triage::ParseUsbNode("Intel(R) USB 3.0 ; PCI\\VEN_8086 ; "));
}

TEST(SoftwareRecordTest, LinesGiveNameVersionAndInstallDate) {
  struct Case {
    const char* line;
    const char* name;
    bool hasVersion;
    const char* version;
    const char* date;
  } cases[] = {
      {"Lumora II ; Version: 2.4.1.0 ; Install date: 20200301", "Lumora II", true, "2.4.1.0",
       "20200301"},
      {"Lumora II ; Version: 2.4.1.0 ;", "Lumora II", true, "2.4.1.0", ""},
      {"Lumora II ; Version: 2.4", "Lumora II", true, "2.4", ""},  // cut
      {"Notepad++ ; Install date: 20190101", "Notepad++", false, "", "20190101"},
      {"Some program", "Some program", false, "", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.line);
    const auto record = triage::ParseSoftwareLine(test.line);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->name, test.name);
    EXPECT_EQ(record->hasVersion, test.hasVersion);
    EXPECT_EQ(record->version, test.version);
    EXPECT_EQ(record->installDate, test.date);
  }
  EXPECT_FALSE(triage::ParseSoftwareLine("  "));
}

std::vector<triage::FileRecord> Files(const std::vector<std::string>& lines) {
  triage::FileRecordReader reader;
  std::vector<triage::FileRecord> records;
  uint64_t number = 0;
  for (const std::string& line : lines)
    if (auto record = reader.Feed(++number, line)) records.push_back(std::move(*record));
  if (auto record = reader.Finish()) records.push_back(std::move(*record));
  return records;
}

TEST(FileRecordTest, EntriesGiveTheirFieldsAndTheDumpListingIsNoEntry) {
  const auto records = Files({
      "Installed drivers:",
      "C:\\Windows\\system32\\LumUsb.dll",
      "Version (major.minor.build.subbuild): 3.1.0.12 LoadLibrary: OK. ",
      "Size : 4096  bytes;        Modification time : 2020.03.01 10:00:00",
      "MD5: 74AA93551E56045FB0F5D2ED4E9BD81E",
      "",
      "C:\\Windows\\system32\\LumGone.dll",
      "File NOT FOUND.",
      "",
      "[D] C:\\ProgramData\\Lumora\\Dumps\\",
      " [F] app.dmp; 2020.04.01 10:00:00",
  });
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].path, "C:\\Windows\\system32\\LumUsb.dll");
  EXPECT_EQ(records[0].line, 2u);
  EXPECT_EQ(records[0].version, "3.1.0.12");
  EXPECT_EQ(records[0].load, "OK");
  EXPECT_EQ(records[0].sizeText, "4096");
  EXPECT_EQ(records[0].size, 4096);
  EXPECT_EQ(records[0].modified, "2020.03.01 10:00:00");
  EXPECT_EQ(records[0].md5, "74AA93551E56045FB0F5D2ED4E9BD81E");
  EXPECT_FALSE(records[0].missing);
  EXPECT_EQ(records[1].path, "C:\\Windows\\system32\\LumGone.dll");
  EXPECT_TRUE(records[1].missing);
  EXPECT_EQ(records[1].size, -1);
}

TEST(FileRecordTest, DamagedAndCutEntriesKeepWhatTheyHold) {
  // A load that failed, a size that is no number, then the report ends
  // inside the next entry.
  const auto records = Files({
      "C:\\Windows\\system32\\LumBad.dll",
      " LoadLibrary: FAILED. ",
      "Size : 40x6  bytes;",
      "",
      "C:\\Windows\\system32\\LumCut.dll",
      "Version (major.minor.bu",
  });
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].load, "FAILED");
  EXPECT_EQ(records[0].sizeText, "40x6");
  EXPECT_EQ(records[0].size, -1);
  EXPECT_EQ(records[1].path, "C:\\Windows\\system32\\LumCut.dll");
  EXPECT_EQ(records[1].version, "");
  EXPECT_TRUE(triage::IsFilePath("C:\\x"));
  EXPECT_FALSE(triage::IsFilePath("[D] C:\\x"));
}

TEST(EventRecordTest, EventLinesGiveTimeSourceAndMessage) {
  const auto event =
      triage::ParseEventLine("2020.04.18  07:00:05 : LmrGlide : The device was removed while in use. ; ");
  ASSERT_TRUE(event);
  EXPECT_EQ(event->time, "2020.04.18 07:00:05");
  EXPECT_EQ(event->source, "LmrGlide");
  EXPECT_EQ(event->message, "The device was removed while in use. ;");
  // Cut after the source's separator; the Setup log's single blank.
  const auto cut = triage::ParseEventLine("2020.04.18  07:00:05 : LmrGlide : ");
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->source, "LmrGlide");
  EXPECT_EQ(cut->message, "");
  const auto setup = triage::ParseEventLine("2020.04.18 07:00:05 : Windows Update : Installed.");
  ASSERT_TRUE(setup);
  EXPECT_EQ(setup->time, "2020.04.18 07:00:05");
  EXPECT_EQ(setup->message, "Installed.");
  EXPECT_FALSE(triage::ParseEventLine("* File: C:\\x.dll"));
}

TEST(EventRecordTest, FirstLineKeepsTheMessageAsWritten) {
  // The closing " ;" goes, the blanks before the message stay: identical
  // removals are told apart by their text.
  const auto event = triage::ParseEventLine("2020.04.18  07:00:05 : LmrGlide :  Removed. ; ");
  ASSERT_TRUE(event);
  EXPECT_EQ(event->said, " Removed.");
  EXPECT_EQ(event->message, "Removed. ;");
  // A source that also stands in the time is still read after its own place.
  const auto early = triage::ParseEventLine("2020.04.18  07:00:05 : 18 : Removed.");
  ASSERT_TRUE(early);
  EXPECT_EQ(early->source, "18");
  EXPECT_EQ(early->said, "Removed.");
  // Cut inside the separator after the source: no message.
  const auto cut = triage::ParseEventLine("2020.04.18  07:00:05 : LmrGlide :");
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->said, "");
}

TEST(EventRecordTest, MessageLinesGiveWhatACrashNames) {
  struct Case {
    const char* line;
    const char* program;
    const char* module;
    const char* exception;
    const char* offset;
  };
  // A null pointer: the line does not hold the label.
  const Case cases[] = {
      {"  Faulting application name: Lumora.exe, version: 2.1.0.4, time stamp: 0x5e8f", "Lumora.exe",
       nullptr, nullptr, nullptr},
      {"Faulting module name: LmrCore.dll, version: 2.1.0.4 ; Exception code: 0xc0000005",
       nullptr, "LmrCore.dll", "0xc0000005", nullptr},
      {"Fault offset: 0x0001a2b3 ; ", nullptr, nullptr, nullptr, "0x0001a2b3"},
      // Cut right after a label: the label is there, its value empty.
      {"Exception code: ", nullptr, nullptr, "", nullptr},
      // Damaged: a label without its blank names nothing.
      {"Faulting module name:LmrCore.dll", nullptr, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const triage::EventFacts facts = triage::ParseEventFacts(c.line);
    const auto expect = [](const std::optional<std::string_view>& got, const char* want) {
      if (want == nullptr) {
        EXPECT_FALSE(got);
        return;
      }
      ASSERT_TRUE(got);
      EXPECT_EQ(*got, want);
    };
    expect(facts.program, c.program);
    expect(facts.module, c.module);
    expect(facts.exception, c.exception);
    expect(facts.offset, c.offset);
    EXPECT_EQ(facts.NamesCrash(false), c.program || c.module || c.exception || c.offset);
  }
}

TEST(EventRecordTest, MessageLinesGiveHangDotNetAndBugcheck) {
  const auto hang = triage::ParseEventFacts(
      "The program Lumora.exe version 2.1.0.4 stopped interacting with Windows");
  ASSERT_TRUE(hang.hangProgram);
  EXPECT_EQ(*hang.hangProgram, "Lumora.exe");
  // Cut before " version ": no program.
  EXPECT_FALSE(triage::ParseEventFacts("The program Lumora.exe").hangProgram);

  const auto dotNet = triage::ParseEventFacts("Application: LmrView.exe; Exception Info: System.IO.IOException");
  ASSERT_TRUE(dotNet.dotNetProgram);
  EXPECT_EQ(*dotNet.dotNetProgram, "LmrView.exe");
  ASSERT_TRUE(dotNet.dotNetException);
  EXPECT_EQ(*dotNet.dotNetException, "System.IO.IOException");
  // Outside a .NET event its exception type names no crash.
  EXPECT_FALSE(dotNet.NamesCrash(false));
  EXPECT_TRUE(dotNet.NamesCrash(true));

  const auto bugcheck =
      triage::ParseEventFacts("rebooted from a bugcheck. The bugcheck was: 0x0000009f (0x3, 0x1).");
  ASSERT_TRUE(bugcheck.bugcheck);
  EXPECT_EQ(*bugcheck.bugcheck, "0000009f");
  const auto bare = triage::ParseEventFacts("The bugcheck was: 0X");
  ASSERT_TRUE(bare.bugcheck);
  EXPECT_EQ(*bare.bugcheck, "");

  EXPECT_TRUE(triage::ParseEventFacts("   * File: C:\\Lumora\\LmrCore.dll").moduleFile);
  EXPECT_FALSE(triage::ParseEventFacts("See * File: x").moduleFile);

  // Bytes 0 in a damaged line hide none of the labels after them.
  constexpr char kDamaged[] = "\0Fault offset: 0x10 ; \0Exception code: 0xc0000005\0";
  const auto damaged = triage::ParseEventFacts(std::string_view(kDamaged, sizeof kDamaged - 1));
  ASSERT_TRUE(damaged.offset);
  EXPECT_EQ(*damaged.offset, "0x10");
  ASSERT_TRUE(damaged.exception);
  EXPECT_EQ(*damaged.exception, std::string_view("0xc0000005\0", 11));
}

TEST(DumpRecordTest, FolderAndDumpLinesGiveNameAndTime) {
  const auto folder = triage::ParseDumpFolderLine("[D] C:\\Windows\\Minidump\\ ");
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->folder, "C:\\Windows\\Minidump\\");
  EXPECT_TRUE(folder->kernel);
  const auto programs = triage::ParseDumpFolderLine("[D] C:\\ProgramData\\CrashDumps\\");
  ASSERT_TRUE(programs);
  EXPECT_FALSE(programs->kernel);
  EXPECT_FALSE(triage::ParseDumpFolderLine(" [D] C:\\x\\"));

  const auto dump = triage::ParseDumpFileLine(" [F] Lumora.exe.2144.dmp ; 2020.04.17  22:10:31");
  ASSERT_TRUE(dump);
  EXPECT_EQ(dump->name, "Lumora.exe.2144.dmp");
  ASSERT_TRUE(dump->created);
  EXPECT_EQ(*dump->created, "2020.04.17  22:10:31");
  // The last "; " parts the time from a name that holds one.
  const auto named = triage::ParseDumpFileLine(" [F] a; b.dmp; 2020.04.17");
  ASSERT_TRUE(named);
  EXPECT_EQ(named->name, "a; b.dmp");
  // Cut before the time: a name and no time.
  const auto cut = triage::ParseDumpFileLine(" [F] Lumora.exe.2144.dmp");
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->name, "Lumora.exe.2144.dmp");
  EXPECT_FALSE(cut->created);
  EXPECT_FALSE(triage::ParseDumpFileLine("[F] Lumora.dmp; 2020.04.17"));
}

TEST(DumpRecordTest, AnalysisLinesGiveStopCodeAndCallSite) {
  const auto code = triage::ParseDumpAnalysisLine("Bugcheck code 000000D1 ");
  ASSERT_TRUE(code.bugcheck);
  EXPECT_EQ(*code.bugcheck, "000000D1");
  EXPECT_FALSE(code.callSite);
  const auto frame =
      triage::ParseDumpAnalysisLine("00 fffff801`1c2d3e40 fffff801`1a2b3c4d LmrGlide!Transfer+0x1c ");
  ASSERT_TRUE(frame.callSite);
  EXPECT_EQ(*frame.callSite, "LmrGlide!Transfer+0x1c");
  // Damaged: a frame number of one digit, a frame with nothing after it.
  for (const char* line : {"0 fffff801 LmrGlide+0x1c", "0a ", "Bugcheck cod 1", "zz x y"}) {
    const auto none = triage::ParseDumpAnalysisLine(line);
    EXPECT_FALSE(none.bugcheck) << line;
    EXPECT_FALSE(none.callSite) << line;
  }
}

TEST(ProcessRecordTest, EntriesAreTheProcessAndItsFigures) {
  const auto own = triage::ParseProcessLine("  Lumora.exe  ");
  ASSERT_TRUE(own);
  EXPECT_FALSE(own->figures);
  EXPECT_EQ(own->text, "Lumora.exe");
  const auto figures = triage::ParseProcessLine("^ PID: 2144  Threads: 31");
  ASSERT_TRUE(figures);
  EXPECT_TRUE(figures->figures);
  EXPECT_EQ(figures->text, "PID: 2144  Threads: 31");
  // Cut right after the mark: still the entry's figures.
  const auto cut = triage::ParseProcessLine("^");
  ASSERT_TRUE(cut);
  EXPECT_TRUE(cut->figures);
  // A mark that does not open the line is no line of figures.
  const auto damaged = triage::ParseProcessLine(" ^ PID: 1");
  ASSERT_TRUE(damaged);
  EXPECT_FALSE(damaged->figures);
  EXPECT_FALSE(triage::ParseProcessLine(" \t "));
  EXPECT_FALSE(triage::ParseProcessLine(""));
}

TEST(OsBuildRecordTest, TheLineGivesFamilyAndProductName) {
  const auto whole = triage::ParseOsBuildLine("OS build: Windows 10;   Product name: Windows 10 Pro ");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->family, "Windows 10");
  EXPECT_EQ(whole->productName, "Windows 10 Pro");
  // Cut before the product name: the family alone.
  const auto cut = triage::ParseOsBuildLine("OS build: Windows 7");
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->family, "Windows 7");
  EXPECT_EQ(cut->productName, "");
  // Damaged: an empty family before the name.
  const auto damaged = triage::ParseOsBuildLine("OS build: ; Product name: Windows 11 Pro");
  ASSERT_TRUE(damaged);
  EXPECT_EQ(damaged->family, "");
  EXPECT_EQ(damaged->productName, "Windows 11 Pro");
  EXPECT_FALSE(triage::ParseOsBuildLine(" OS build: Windows 10"));
}

TEST(DiskRecordTest, DriveLinesGiveSizeAndFreeSpace) {
  const auto disk = triage::ParseDiskLine("HDD c:\\  -> Size: 243000 MB  Free: 1500 MB");
  ASSERT_TRUE(disk);
  EXPECT_EQ(disk->drive, "c:\\");
  EXPECT_EQ(disk->sizeMegabytes, 243000);
  EXPECT_EQ(disk->freeMegabytes, 1500);
  // Cut before the free space, or a figure that is no number.
  EXPECT_FALSE(triage::ParseDiskLine("HDD c:\\  -> Size: 243000 MB  Fr"));
  EXPECT_FALSE(triage::ParseDiskLine("HDD c:\\  -> Size: many MB  Free: 1500 MB"));
  EXPECT_FALSE(triage::ParseDiskLine("c:\\  -> Size: 243000 MB  Free: 1500 MB"));
  EXPECT_EQ(triage::ParseRamTotal("RAM Total: 8192 MB"), 8192);
  EXPECT_EQ(triage::ParseRamTotal("RAM Total: "), std::nullopt);
  EXPECT_EQ(triage::ParseRamTotal("RAM Free: 3100 MB"), std::nullopt);
}

}  // namespace
}  // namespace triage_test
