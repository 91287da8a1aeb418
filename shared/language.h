// The language the player chose: the main window, the dialogs and the help
// all speak it.
#pragma once

#include <cstdint>

namespace blivo {

extern std::int32_t Language;  // -1 not chosen, 0 English, 1 German

inline bool German() { return Language == 1; }

}  // namespace blivo
