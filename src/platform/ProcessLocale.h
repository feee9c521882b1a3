#pragma once
// The process's C library locale.

namespace dx {

// Sets the C library's numeric locale to "C", keeping every other category
// as the toolkit set it from the desktop (QCoreApplication calls
// setlocale(LC_ALL, "") on Unix).  Called once, right after the application
// object is made and before any thread of the program starts; nothing sets
// the locale afterwards.  Numbers written by the C library (printf, strtod,
// Hamlib's rig protocol) then use a point whatever the desktop's language,
// and Hamlib's own switch of the numeric locale inside rig_open changes
// nothing: with a desktop locale it frees the locale name it then reads
// back, from the rig thread.
void useCNumericLocale();

} // namespace dx
