#include "shared/language.h"

namespace blivo {

std::int32_t Language = -1;

}  // namespace blivo
