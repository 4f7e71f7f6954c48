#include "common/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitResources() { Q_INIT_RESOURCE(resources); }

void EnsureResources()
{
    static const bool done = (InitResources(), true);
    Q_UNUSED(done);
}
