// The menu's items that open the settings dialog and the slide show. Both windows are
// modeless: the main window stays usable while they are open.
#include "app/frmpop.h"
#include "settings/frmini.h"
#include "windows/frmslide.h"

void frmPop::m04_Click(int index)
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
