#pragma once

#include <QChar>
#include <optional>

namespace platform {

// The decimal separator of the user's regional settings; "." when it cannot be read.
QChar decimalSeparator();

// The time separator that formatted times carry; ":" when it cannot be read.
QChar timeSeparator();

// Tests pick the separator the user would have set; std::nullopt returns to the system's.
void overrideDecimalSeparator(std::optional<QChar> separator);

} // namespace platform
