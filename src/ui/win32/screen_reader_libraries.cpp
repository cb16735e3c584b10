#include "ui/win32/screen_reader_libraries.h"

#include <objbase.h>

#include <string>

namespace quorvel {
namespace {

struct LoadState {
  bool tried = false;
  bool loaded = false;
  ScreenReaderLibraries functions;
  decltype(&CoUninitialize) end_com = nullptr;  // set while COM runs on the window's thread
};

LoadState& State() {
  static LoadState state;
  return state;
}

// A library of Windows by its full path in the system folder, never one found elsewhere in
// the search path (the program's folder, the current directory).
HMODULE LoadSystemLibrary(const wchar_t* name) {
  std::wstring path(MAX_PATH, L'\0');
  const UINT length = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
  if (length == 0 || length >= path.size()) return nullptr;
  path.resize(length);
  path += L'\\';
  path += name;
  return LoadLibraryW(path.c_str());
}

template <typename Function>
Function Find(HMODULE library, const char* name) {
  // GetProcAddress returns every function as one type; the name says which it is.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

void Load(LoadState& state) {
  HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
  HMODULE oleaut32 = LoadSystemLibrary(L"oleaut32.dll");
  HMODULE ole32 = LoadSystemLibrary(L"ole32.dll");
  if (oleacc == nullptr || oleaut32 == nullptr || ole32 == nullptr) return;
  state.functions = {
      .create_std_accessible_object =
          Find<decltype(&CreateStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject"),
      .lresult_from_object = Find<decltype(&LresultFromObject)>(oleacc, "LresultFromObject"),
      .sys_alloc_string = Find<decltype(&SysAllocString)>(oleaut32, "SysAllocString"),
  };
  const auto start_com = Find<decltype(&CoInitializeEx)>(ole32, "CoInitializeEx");
  const auto end_com = Find<decltype(&CoUninitialize)>(ole32, "CoUninitialize");
  if (start_com != nullptr && end_com != nullptr &&
      SUCCEEDED(start_com(nullptr, COINIT_APARTMENTTHREADED))) {
    state.end_com = end_com;
  }
  state.loaded = state.functions.create_std_accessible_object != nullptr &&
                 state.functions.lresult_from_object != nullptr &&
                 state.functions.sys_alloc_string != nullptr;
}

}  // namespace

const ScreenReaderLibraries* LoadScreenReaderLibraries() {
  LoadState& state = State();
  if (!state.tried) {
    state.tried = true;
    Load(state);
  }
  return state.loaded ? &state.functions : nullptr;
}

void EndScreenReaderLibraries() {
  LoadState& state = State();
  if (state.end_com != nullptr) state.end_com();
  state.end_com = nullptr;
}

}  // namespace quorvel
