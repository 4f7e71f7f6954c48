#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// The kernel's own word that a power supply (an adapter, a battery) was added, removed or has
// changed: its device events on a netlink socket, those of the "power_supply" subsystem.
class PowerSupplyUevents : public QObject {
    Q_OBJECT
public:
    explicit PowerSupplyUevents(QObject* parent = nullptr);
    ~PowerSupplyUevents() override;

    // False when the socket could not be opened: then nothing is ever announced.
    bool listening() const { return handle_ >= 0; }

signals:
    void changed();

private:
    void receive();

    int handle_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace platform
