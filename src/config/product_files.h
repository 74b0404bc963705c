// The product's files the "Files Information" section describes, in report
// order: drivers and firmware images, system components, the partner
// application and the files beside this program.
#pragma once

#include <array>

namespace config {

struct ProductFile {
  const char* name;
  bool version;        // print the file version
  bool load;           // try loading the file as a module
  bool skipIfMissing;  // a missing file prints nothing at all
};

// In the drivers folder: 28 kernel drivers, then 12 firmware images.
constexpr std::array<ProductFile, 40> kDriverFiles = {{
    {"kvlx1usb.sys", true, false, true},   {"kvlx1blk.sys", true, false, true},
    {"kvlx1iso.sys", true, false, true},   {"kvlx1flt.sys", true, false, true},
    {"kvlx2usb.sys", true, false, true},   {"kvlx2blk.sys", true, false, true},
    {"kvlx2iso.sys", true, false, true},   {"kvlx2flt.sys", true, false, true},
    {"kvlx3usb.sys", true, false, true},   {"kvlx3blk.sys", true, false, true},
    {"kvlx3iso.sys", true, false, true},   {"kvlx3flt.sys", true, false, true},
    {"kvqx1usb.sys", true, false, true},   {"kvqx1blk.sys", true, false, true},
    {"kvqx1iso.sys", true, false, true},   {"kvqx1flt.sys", true, false, true},
    {"kvqx2usb.sys", true, false, true},   {"kvqx2blk.sys", true, false, true},
    {"kvqx2iso.sys", true, false, true},   {"kvqx2flt.sys", true, false, true},
    {"kvgl1usb.sys", true, false, true},   {"kvgl1blk.sys", true, false, true},
    {"kvgl1iso.sys", true, false, true},   {"kvgl1flt.sys", true, false, true},
    {"kvgl2usb.sys", true, false, true},   {"kvgl2blk.sys", true, false, true},
    {"kvgl2iso.sys", true, false, true},   {"kvgl2flt.sys", true, false, true},
    {"kvlx1fw.rbf", true, false, true},    {"kvlx2fw.rbf", true, false, true},
    {"kvqx1fw.rbf", true, false, true},    {"kvqx2fw.rbf", true, false, true},
    {"kvlx1fpga.rbf", false, false, true}, {"kvlx2fpga.rbf", false, false, true},
    {"kvlx3fpga.rbf", false, false, true}, {"kvqx1fpga.rbf", false, false, true},
    {"kvqx2fpga.rbf", false, false, true}, {"kvgl1fpga.rbf", false, false, true},
    {"kvgl2fpga.rbf", false, false, true}, {"kvlx3fw.rbf", false, false, true},
}};

// In the system folder: capture, rendering, scan-conversion and filter
// modules, then the graphics-computing run-time files.
constexpr std::array<ProductFile, 25> kSystemComponentFiles = {{
    {"LumCapture.ax", true, true, false},
    {"LumCaptureLx.ax", true, true, false},
    {"LumRender.dll", true, true, false},
    {"LumRender3D.dll", true, true, false},
    {"LumScanConv.dll", true, true, false},
    {"LumScanConvGpu.dll", true, true, false},
    {"LumFilterSpeckle.ax", true, true, false},
    {"LumFilterEdge.ax", true, true, false},
    {"LumFilterTemporal.ax", true, true, false},
    {"LumFilterColor.ax", true, true, false},
    {"LumImageProc.dll", true, true, false},
    {"LumDicomBridge.dll", true, true, false},
    {"LumScanConv.cl", false, false, false},
    {"LumGpuKernels.dll", false, true, false},
    {"LumMath.dll", false, true, false},
    {"LumCodec.dll", false, true, false},
    {"LumCine.dll", false, true, false},
    {"LumOverlay.dll", false, true, false},
    {"LumProbeIo.dll", false, true, false},
    {"LumUsbIo.dll", false, true, false},
    {"cudart.dll", false, true, true},
    {"cutil32.dll", false, true, true},
    {"cudart32_80.dll", false, true, false},
    {"cudart32_65.dll", false, true, false},
    {"cudart32_55.dll", false, true, false},
}};

// The partner's reporting application: its folder is the InstallPath value
// of its key under HKEY_LOCAL_MACHINE.
constexpr const char kPartnerApplicationKey[] = "SOFTWARE\\Tesvoro\\Reporting Studio";
constexpr const char kPartnerInstallPathValue[] = "InstallPath";
constexpr const char kPartnerApplicationFile[] = "TesvoroReport.exe";

struct ProgramFolderFile {
  const char* baseName;
  const char* extension;
  bool version;
  bool load;
};

// Beside this program; each is described only when it exists.
constexpr std::array<ProgramFolderFile, 32> kProgramFolderFiles = {{
    {"Lumora", "exe", false, true},
    {"LumoraLauncher", "exe", false, true},
    {"LumoraService", "exe", false, true},
    {"LumoraUpdate", "exe", false, true},
    {"LumCore", "dll", false, true},
    {"LumUi", "dll", false, true},
    {"LumSkin", "dll", false, true},
    {"LumReport", "dll", false, true},
    {"LumStorage", "dll", false, true},
    {"LumNetwork", "dll", false, true},
    {"LumProbe", "dll", false, true},
    {"LumMeasure", "dll", false, true},
    {"LumAnnot", "dll", false, true},
    {"LumExport", "dll", false, true},
    {"LumLicense", "dll", false, true},
    {"Interop.LumCapture", "dll", false, true},
    {"Interop.LumRender", "dll", false, true},
    {"Interop.LumDicom", "dll", false, true},
    {"Interop.LumShell", "dll", false, true},
    {"stdole", "dll", true, true},
    {"dcmj2pnm", "exe", false, true},
    {"dcm2xml", "exe", false, true},
    {"xml2dcm", "exe", false, true},
    {"echoscu", "exe", false, true},
    {"storescp", "exe", false, true},
    {"storescu", "exe", false, true},
    {"findscu", "exe", false, true},
    {"ncreate", "exe", false, true},
    {"nset", "exe", false, true},
    {"nget", "exe", false, true},
    {"velnor", "exe", true, true},
    {"quorra", "dll", true, true},
}};

// The maker's older scanning software: found beside this program, it means
// the program was started from that software's folder.
constexpr const char kOlderSoftwareBaseName[] = "velnor";

}  // namespace config
