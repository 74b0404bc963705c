// The fault guard under Wine: each kind of hardware fault costs the piece
// only, the thread's handler chain is as before, and everything else passes
// through to whoever handles it outside.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/fault_guard.h"
#include "platform/libraries.h"

namespace {

// The thread's innermost exception registration.
void* TopRegistration() {
  void* top;
  __asm__ __volatile__("movl %%fs:0, %0" : "=r"(top));
  return top;
}

// Hidden from the compiler, so that the faulting code is really emitted.
volatile uintptr_t invalidAddress = 0;
volatile int zero = 0;
volatile int minusOne = -1;
volatile int sink = 0;

void WriteToAddressZero() { *reinterpret_cast<volatile int*>(invalidAddress) = 1; }
void ReadFromAddressZero() { sink = *reinterpret_cast<volatile int*>(invalidAddress); }
void DivideByZero() { sink = 100 / zero; }
void DivideLowestByMinusOne() { sink = INT_MIN / minusOne; }
void ExecuteIllegalInstruction() { __builtin_trap(); }
void ExecutePrivilegedInstruction() { __asm__ __volatile__("hlt"); }
void RaiseInPageError() { ::RaiseException(EXCEPTION_IN_PAGE_ERROR, EXCEPTION_NONCONTINUABLE, 0, nullptr); }
void RaiseFloatDivisionByZero() { ::RaiseException(EXCEPTION_FLT_DIVIDE_BY_ZERO, 0, 0, nullptr); }
// What Wine raises for a function it exports but does not implement.
void RaiseUnimplementedFunction() {
  const ULONG_PTR names[] = {reinterpret_cast<ULONG_PTR>("wevtapi.dll"),
                             reinterpret_cast<ULONG_PTR>("EvtCreateRenderContext")};
  ::RaiseException(0x80000100, EXCEPTION_NONCONTINUABLE, 2, names);
}
int FaultDeepDown(int depth) {
  if (depth == 0) WriteToAddressZero();
  return depth == 0 ? 0 : 1 + FaultDeepDown(depth - 1) + sink;
}
BOOL CALLBACK FaultingWindowVisit(HWND, LPARAM) {
  WriteToAddressZero();
  return TRUE;
}
BOOL CALLBACK CountingWindowVisit(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// Appends to `text` around `work`, the way a driver piece appends its lines.
bool RunPiece(std::string& text, const std::function<void()>& work) {
  auto piece = [&] {
    text += "before;";
    work();
    text += "after;";
  };
  return platform::RunFaultGuarded(piece);
}

struct FaultCase {
  const char* name;
  void (*fault)();
};

class FaultKindTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultKindTest, CostsThePieceOnlyAndKeepsItsText) {
  void* const top = TopRegistration();
  std::string text;
  EXPECT_FALSE(RunPiece(text, GetParam().fault));
  EXPECT_EQ(text, "before;");
  EXPECT_EQ(TopRegistration(), top);
  // The next piece runs as if nothing had happened.
  EXPECT_TRUE(RunPiece(text, [] {}));
  EXPECT_EQ(text, "before;before;after;");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultKindTest,
    ::testing::Values(FaultCase{"AccessViolationOnWrite", WriteToAddressZero},
                      FaultCase{"AccessViolationOnRead", ReadFromAddressZero},
                      FaultCase{"InPageError", RaiseInPageError},
                      FaultCase{"IntegerDivisionByZero", DivideByZero},
                      FaultCase{"IntegerDivisionOverflow", DivideLowestByMinusOne},
                      FaultCase{"FloatDivisionByZero", RaiseFloatDivisionByZero},
                      FaultCase{"IllegalInstruction", ExecuteIllegalInstruction},
                      FaultCase{"PrivilegedInstruction", ExecutePrivilegedInstruction},
                      FaultCase{"UnimplementedFunction", RaiseUnimplementedFunction},
                      FaultCase{"DeepInTheCallStack", [] { FaultDeepDown(200); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FaultGuardWinTest, WineStubFunctionCostsThePieceOnly) {
  auto library = platform::GetLibraries().LoadFromSystemFolder("wevtapi.dll");
  ASSERT_TRUE(library);
  using CreateRenderContext = void* __stdcall(DWORD, const wchar_t**, DWORD);
  auto create = platform::EntryPoint<CreateRenderContext>(**library, "EvtCreateRenderContext");
  ASSERT_TRUE(create);
  std::string text;
  const bool returned = RunPiece(text, [&] { (*create)(0, nullptr, 1); });
  if (returned) GTEST_SKIP() << "this system implements EvtCreateRenderContext";
  EXPECT_EQ(text, "before;");
}

TEST(FaultGuardWinTest, FaultInACallbackOfASystemLibraryLeavesTheLibraryUsable) {
  void* const top = TopRegistration();
  std::string text;
  EXPECT_FALSE(RunPiece(text, [] { ::EnumWindows(FaultingWindowVisit, 0); }));
  EXPECT_EQ(text, "before;");
  EXPECT_EQ(TopRegistration(), top);
  int windows = 0;
  EXPECT_TRUE(RunPiece(text, [&] { ::EnumWindows(CountingWindowVisit, reinterpret_cast<LPARAM>(&windows)); }));
  EXPECT_GT(windows, 0);
}

TEST(FaultGuardWinTest, FaultThatASystemLibraryHandlesItselfDoesNotStopThePiece) {
  std::string text;
  BOOL bad = FALSE;
  EXPECT_TRUE(RunPiece(text, [&] { bad = ::IsBadReadPtr(reinterpret_cast<void*>(16), 4); }));
  EXPECT_TRUE(bad);
  EXPECT_EQ(text, "before;after;");
}

TEST(FaultGuardWinTest, CppExceptionPassesThroughAndTakesTheGuardOff) {
  void* const top = TopRegistration();
  std::string text;
  EXPECT_THROW(RunPiece(text, [] { throw std::runtime_error("collector failed"); }),
               std::runtime_error);
  EXPECT_EQ(text, "before;");
  EXPECT_EQ(TopRegistration(), top);
  EXPECT_FALSE(RunPiece(text, WriteToAddressZero));
  EXPECT_EQ(TopRegistration(), top);
}

TEST(FaultGuardWinTest, InnerGuardTakesTheFaultAndTheOuterPieceGoesOn) {
  std::string text;
  bool innerReturned = true;
  EXPECT_TRUE(RunPiece(text, [&] {
    innerReturned = RunPiece(text, WriteToAddressZero);
    text += "outer goes on;";
  }));
  EXPECT_FALSE(innerReturned);
  EXPECT_EQ(text, "before;before;outer goes on;after;");
}

TEST(FaultGuardWinTest, FaultAfterACaughtExceptionInsideThePiece) {
  std::string text;
  EXPECT_FALSE(RunPiece(text, [&] {
    try {
      throw std::runtime_error("handled inside");
    } catch (const std::exception&) {
      text += "caught;";
    }
    WriteToAddressZero();
  }));
  EXPECT_EQ(text, "before;caught;");
}

TEST(FaultGuardWinTest, ManyFaultsInARowLeaveTheChainAsItWas) {
  void* const top = TopRegistration();
  int faults = 0;
  for (int i = 0; i < 1000; ++i) {
    std::string text;
    if (!RunPiece(text, i % 2 ? WriteToAddressZero : DivideByZero)) ++faults;
  }
  EXPECT_EQ(faults, 1000);
  EXPECT_EQ(TopRegistration(), top);
}

// The top-level filter sees what the guard leaves alone; it lets this
// continuable exception go on, so the piece ends normally.
constexpr DWORD kOtherException = 0xE0427431;
int filterCalls = 0;
DWORD filteredCode = 0;
LONG WINAPI CountingFilter(EXCEPTION_POINTERS* pointers) {
  ++filterCalls;
  filteredCode = pointers->ExceptionRecord->ExceptionCode;
  return EXCEPTION_CONTINUE_EXECUTION;
}

TEST(FaultGuardWinTest, OtherExceptionReachesTheUnhandledFailureFilter) {
  LPTOP_LEVEL_EXCEPTION_FILTER previous = ::SetUnhandledExceptionFilter(CountingFilter);
  filterCalls = 0;
  std::string text;
  const bool returned =
      RunPiece(text, [] { ::RaiseException(kOtherException, 0, 0, nullptr); });
  ::SetUnhandledExceptionFilter(previous);
  EXPECT_TRUE(returned);
  EXPECT_EQ(filterCalls, 1);
  EXPECT_EQ(filteredCode, kOtherException);
  EXPECT_EQ(text, "before;after;");
}

}  // namespace
