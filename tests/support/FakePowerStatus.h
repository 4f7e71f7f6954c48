#pragma once

#include "platform/PowerStatus.h"

// A power status the test sets: quietly (status), or as the system would, announcing it (announce).
class FakePowerStatus : public platform::PowerStatusSource {
public:
    platform::PowerStatus read() override { return status; }

    void announce(const platform::PowerStatus& now)
    {
        status = now;
        emit changed();
    }

    platform::PowerStatus status;
};
