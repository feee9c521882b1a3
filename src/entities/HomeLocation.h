#pragma once
// The operator's home position: a Maidenhead locator kept in dx.ini, in a
// section of its own beside the call sign and location.
#include "entities/Maidenhead.h"

#include <QString>

#include <optional>

namespace dx {

inline const QString kHomeSection = QStringLiteral("Home");
inline const QString kHomeLocatorKey = QStringLiteral("Locator");

// The locator as stored ("" when none).
QString homeLocator(const QString& iniFile);
// Its centre; nothing when there is no valid locator.
std::optional<GeoPoint> homePosition(const QString& iniFile);
// A locator in its usual letter case: field letters in capitals, subsquare
// letters small ("fn31PR" -> "FN31pr", "fn31PR45AB" -> "FN31pr45ab").
QString normalLocator(const QString& locator);

} // namespace dx
