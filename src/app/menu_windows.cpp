// The menu's items that open the settings dialog and the slide show. Both windows are
// modeless: the main window stays usable while they are open.
#include "app/commands.h"
#include "ui/forms/frmpop.h"
#include "ui/settings/frmini.h"
#include "ui/windows/frmslide.h"

namespace commands {

void m04_Click(frmPop &, int index)
{
    switch (index) {
    case 1:
        frmIni::showForm();
        break;
    case 2:
        frmSlide::showForm();
        break;
    default:
        break;
    }
}

} // namespace commands
