#include "platform/TimeZoneRules.h"

namespace platform {

// Windows tells programs of a new zone itself, and reading it costs no look at a file.
TimeZoneRules::TimeZoneRules(const QString& zoneFile, QObject* parent) : QObject(parent), zoneFile_(zoneFile)
{
}

void TimeZoneRules::look() {}

} // namespace platform
