// The command line's platform part on Windows: every session has its desktop, nothing to choose.
#include "app/command_line.h"

namespace cli {

void useOffscreenWithoutDisplay() { }

} // namespace cli
