#pragma once
// A logout, `kill` or Ctrl+C ends Pelumo as closing the main window does (tables closed,
// headers written) instead of killing it with files half written. The signal handler only
// writes a byte into a socket pair; the event loop reads it and calls onTerminate.
// POSIX only; elsewhere the object does nothing.
//
//   TerminationSignals signals([&window] { window.close(); });

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace pelumo {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(std::function<void()> onTerminate, QObject* parent = nullptr);
    ~TerminationSignals() override;

private:
    void SignalArrived();

    std::function<void()> onTerminate_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace pelumo
