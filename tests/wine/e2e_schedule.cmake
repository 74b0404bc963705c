# Read by ctest once the end-to-end tests are listed. The longest start first
# (COST: seconds each took with four at a time on two busy cores), so that the
# run does not end waiting on one long test started last. The hostile
# machine's run is bounded by its own, wider time.
set(e2e_costs
  HostileMachineTest.ReportCompletesWithEverySectionAndStaysWithinItsMemory 89
  LogReplacementTest.KilledAtAnyMomentTheLogIsTheEarlierFileOrWholeSteps 75
  ProductLogsTest.LogOf24MegabytesIsCopiedWhole 47
  SoftwareSectionsTest.CheckLibraryMissingWithoutItsEntryAndContent 41
  SoftwareSectionsTest.CheckLibraryFromTheProgramOrSystemFolderOnly 32
  DialogTest.GatherThenCopySaveAndExit 30
  FullDiskTest 24
  ProductLogsTest.StartedByBareNameFromItsFolder 23
  EnvironmentSectionsTest.SectionsShowWhatThePrefixHolds 22
  DeviceSectionsTest 22
  ReportLogTest 21)
foreach(test IN LISTS e2e_tests_TESTS)
  set(cost 15)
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
# Twenty-two runs of the program, one after another.
set_tests_properties(
  wine.LogReplacementTest.KilledAtAnyMomentTheLogIsTheEarlierFileOrWholeSteps
  PROPERTIES TIMEOUT 900)
