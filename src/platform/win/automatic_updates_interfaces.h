// The automatic-updates interfaces of the Windows Update Agent, declared here
// in their published method order: not every SDK's headers carry
// IAutomaticUpdates2 and IAutomaticUpdatesResults.
#pragma once

#include <windows.h>
#include <ole2.h>

namespace platform::win {

constexpr CLSID kClsidAutomaticUpdates = {
    0xBFE18E9C, 0x6D87, 0x4450, {0xB3, 0x7C, 0xE0, 0x2F, 0x0B, 0x37, 0x38, 0x03}};
constexpr IID kIidAutomaticUpdates = {
    0x673425BF, 0xC082, 0x4C7C, {0xBD, 0xFD, 0x56, 0x94, 0x64, 0xB8, 0xE0, 0xCE}};
constexpr IID kIidAutomaticUpdates2 = {
    0x4A2F5C31, 0xCFD9, 0x410E, {0xB7, 0xFB, 0x29, 0xA6, 0x53, 0x97, 0x3A, 0x0F}};

struct AutomaticUpdatesResultsInterface : public IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_LastSearchSuccessDate(VARIANT* retval) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LastInstallationSuccessDate(VARIANT* retval) = 0;
};

struct AutomaticUpdatesInterface : public IDispatch {
  virtual HRESULT STDMETHODCALLTYPE DetectNow() = 0;
  virtual HRESULT STDMETHODCALLTYPE Pause() = 0;
  virtual HRESULT STDMETHODCALLTYPE Resume() = 0;
  virtual HRESULT STDMETHODCALLTYPE ShowSettingsDialog() = 0;
  // An IAutomaticUpdatesSettings, which this program does not use.
  virtual HRESULT STDMETHODCALLTYPE get_Settings(IDispatch** retval) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ServiceEnabled(VARIANT_BOOL* retval) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnableService() = 0;
};

struct AutomaticUpdates2Interface : public AutomaticUpdatesInterface {
  virtual HRESULT STDMETHODCALLTYPE get_Results(AutomaticUpdatesResultsInterface** retval) = 0;
};

}  // namespace platform::win
