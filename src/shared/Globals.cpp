/*
 * Returns the choices carried between commands to false or empty text.
 */
#include "shared/Globals.h"

namespace dx {

void resetGlobals()
{
    glSkipBandCheck = false;
    gsCallMatch.clear();
    gsReportOutput.clear();
    gsListType.clear();
    gsListState.clear();
}

} // namespace dx
