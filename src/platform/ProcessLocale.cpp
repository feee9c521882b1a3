/*
 * Keeps the C library reading and writing numbers with a decimal point.
 */
#include "platform/ProcessLocale.h"

#include <clocale>

namespace dx {

void useCNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

} // namespace dx
