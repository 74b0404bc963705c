# Read by ctest once the end-to-end tests are listed. The longest start first
# (COST: seconds each took with three at a time on a busy machine), so that
# with several at once the run does not end waiting on one long test started
# last. The hostile machine's run is bounded by its own, wider time.
set(e2e_costs
  HostileMachineTest.ReportCompletesWithEverySectionAndStaysWithinItsMemory 64
  ProductLogsTest.LogOf24MegabytesIsCopiedWhole 47
  SoftwareSectionsTest.CheckLibraryMissingWithoutItsEntryAndContent 31
  DialogTest.GatherThenCopySaveAndExit 27
  SoftwareSectionsTest.CheckLibraryFromTheProgramOrSystemFolderOnly 24
  EnvironmentSectionsTest.SectionsShowWhatThePrefixHolds 16
  DeviceSectionsTest 15)
foreach(test IN LISTS e2e_tests_TESTS)
  set(cost 11)
  set(pairs ${e2e_costs})
  while(pairs)
    list(POP_FRONT pairs name seconds)
    if(test MATCHES "^wine\\.${name}")
      set(cost ${seconds})
      break()
    endif()
  endwhile()
  set_tests_properties("${test}" PROPERTIES COST ${cost})
endforeach()
set_tests_properties(
  wine.HostileMachineTest.ReportCompletesWithEverySectionAndStaysWithinItsMemory
  PROPERTIES TIMEOUT 900)
