# Fails when a source file under SOURCE_ROOT includes a header of a layer
# above its own. The layers, from the top: app, report, sections (whose
# shared/ folder sits below the features), common, then platform and config.
# The portable layers reach Windows only through the platform contracts:
# platform/win/ is for the Windows side of the platform and the dialog
# (app/win/), platform/fake/ for the fake machine.
# The triage (triage/) is a program of its own with a folder per stage, from
# the top: cli, mail, store, fleet, output, diff, scan, rules, records, layout, then finding
# and input; of the program's layers it takes only config and the
# bounds-checked byte reader (common/byte_view.h, standard library only), and
# they take nothing of it.
#
#   cmake -DSOURCE_ROOT=<src folder> -P check_layers.cmake

cmake_minimum_required(VERSION 3.16)

if(NOT SOURCE_ROOT)
  message(FATAL_ERROR "check_layers: SOURCE_ROOT not set")
endif()

# The layer a path below the source root belongs to; empty for none.
function(layer_of path out)
  set(layer "")
  if(path STREQUAL "common/byte_view.h")
    set(${out} bytes PARENT_SCOPE)
    return()
  endif()
  if(path MATCHES "^triage/store_absent/")
    set(layer triage_store)
  elseif(path MATCHES "^triage/mail_absent/")
    set(layer triage_mail)
  elseif(path MATCHES "^triage/(cli|mail|store|fleet|output|diff|scan|rules|records|layout|finding|input)/")
    set(layer triage_${CMAKE_MATCH_1})
  elseif(path MATCHES "^platform/win/")
    set(layer platform_win)
  elseif(path MATCHES "^platform/fake/")
    set(layer platform_fake)
  elseif(path MATCHES "^platform/")
    set(layer platform)
  elseif(path MATCHES "^app/win/")
    set(layer app_win)
  elseif(path MATCHES "^app/")
    set(layer app)
  elseif(path MATCHES "^report/")
    set(layer report)
  elseif(path MATCHES "^sections/shared/")
    set(layer sections_shared)
  elseif(path MATCHES "^sections/")
    set(layer sections)
  elseif(path MATCHES "^common/")
    set(layer common)
  elseif(path MATCHES "^config/")
    set(layer config)
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# What each layer may include.
set(allowed_platform platform)
set(allowed_platform_win platform platform_win)
set(allowed_platform_fake platform platform_fake)
set(allowed_config config)
set(allowed_bytes bytes)
set(allowed_common common platform config bytes)
set(allowed_sections_shared sections_shared common platform config bytes)
set(allowed_sections sections sections_shared common platform config bytes)
set(allowed_report report sections sections_shared common platform config bytes)
set(allowed_app app report sections sections_shared common platform config bytes)
set(allowed_app_win app_win app report sections sections_shared common platform platform_win
    config bytes)
set(allowed_triage_input triage_input bytes)
set(allowed_triage_finding triage_finding config bytes)
set(allowed_triage_layout triage_layout triage_finding bytes)
set(allowed_triage_records triage_records triage_layout triage_finding bytes)
set(allowed_triage_rules triage_rules triage_records triage_layout triage_finding config bytes)
set(allowed_triage_scan triage_scan triage_rules triage_records triage_layout triage_finding triage_input config
    bytes)
set(allowed_triage_diff triage_diff triage_scan triage_records triage_layout triage_finding triage_input bytes)
set(allowed_triage_output triage_output triage_diff triage_scan triage_records triage_layout triage_finding
    triage_input bytes)
set(allowed_triage_fleet triage_fleet triage_output triage_scan triage_records triage_layout triage_finding
    triage_input config bytes)
set(allowed_triage_store triage_store triage_fleet triage_output triage_diff triage_scan
    triage_records triage_layout triage_finding triage_input config bytes)
set(allowed_triage_mail triage_mail triage_store triage_fleet triage_output triage_diff triage_scan
    triage_records triage_layout triage_finding triage_input config bytes)
set(allowed_triage_cli triage_cli triage_mail triage_store triage_fleet triage_output triage_diff triage_scan
    triage_records triage_layout triage_finding triage_input config bytes)

file(GLOB_RECURSE sources RELATIVE "${SOURCE_ROOT}" "${SOURCE_ROOT}/*.h" "${SOURCE_ROOT}/*.cpp")
set(violations "")
foreach(source IN LISTS sources)
  layer_of("${source}" from)
  if(from STREQUAL "")
    continue()
  endif()
  file(STRINGS "${SOURCE_ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
    layer_of("${header}" to)
    # A header beside the file, named without a folder, is its own layer's.
    if(to STREQUAL "")
      continue()
    endif()
    if(NOT to IN_LIST allowed_${from})
      string(APPEND violations "  ${source} includes ${header}\n")
    endif()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes that point up the layers (app > report > sections > "
                      "common > platform, config; triage: cli > mail > store > fleet > output > "
                      "diff > scan > rules > records > layout > finding, input):\n${violations}")
endif()
