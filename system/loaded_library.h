// A library the game opens itself through the dynamic loader: its functions
// are looked up by name into a table, and a table with a gap is no use.
#pragma once

#include <dlfcn.h>

#include <string>

namespace blivo {

// Finds name in library; false, with the name kept in missing, when it is not there.
template <class Function>
bool Resolve(void* library, const char* name, Function& function, std::string& missing) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (!function) missing = name;
  return function != nullptr;
}

}  // namespace blivo
