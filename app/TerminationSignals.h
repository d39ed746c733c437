#pragma once
// A desktop session that ends sends SIGTERM (SIGHUP when its terminal goes, SIGINT from a
// terminal). The program then ends every running loop, a modal one too, without a
// question, closes its connection and exits with 128 + the signal's number. Nothing
// half-written stays behind: a save runs in one transaction that is either committed
// before the loop ends or never.
//
// The signals are blocked in every thread and read from a descriptor in the event loop.
// The Firebird client installs handlers of its own on its first connection; blocked
// signals never reach them, so a signal is never mistaken for a lost server.

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace kestova::app {

// Call first in main, before any thread starts: threads inherit the blocked set.
void BlockTerminationSignals();

// The signal that asked the program to end, 0 while none did.
int TerminationSignal();

class TTerminationSignals : public QObject {
    Q_OBJECT
public:
    // Starts reading the blocked signals; without BlockTerminationSignals it reads nothing.
    TTerminationSignals();
    ~TTerminationSignals() override;

private:
    void readSignal();

    int descriptor_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace kestova::app
