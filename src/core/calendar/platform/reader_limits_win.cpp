#include "core/calendar/reader_client.h"

namespace events {

// Windows puts limits on a process through a job object, which QProcess does not make; the
// reader's own deadlines (its fetch, the program's watch over its answers) still hold.
void limitReaderProcess(QProcess &) { }

} // namespace events
