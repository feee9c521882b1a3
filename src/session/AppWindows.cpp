/*
 * Keeps one program-wide set of window pointers, each null until assigned.
 */
#include "session/AppWindows.h"

namespace dx {

AppWindows& windows()
{
    static AppWindows w;
    return w;
}

} // namespace dx
