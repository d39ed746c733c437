/*
 * Turns the blocked termination signals into an orderly exit. TTerminationSignals reads them
 * through a signalfd watched by a QSocketNotifier, so readSignal runs inside the event loop rather
 * than in a signal handler. readSignal records the first signal's number in receivedSignal, which
 * TerminationSignal exposes, and exits the application with 128 plus that number.
 */
#include "app/TerminationSignals.h"

#include <QCoreApplication>
#include <atomic>
#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace kestova::app {

namespace {

// Keeps only the first signal: the compare-exchange succeeds only from 0, so a SIGINT after
// SIGTERM goes unrecorded and the exit code stays 143 (128 + 15).
std::atomic<int> receivedSignal{0};

sigset_t terminationSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace

void BlockTerminationSignals() {
    const sigset_t set = terminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int TerminationSignal() {
    return receivedSignal.load();
}

TTerminationSignals::TTerminationSignals() {
    const sigset_t set = terminationSet();
    descriptor_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (descriptor_ < 0) {
        return; // the default handling stays: the program ends at once
    }
    notifier_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TTerminationSignals::readSignal);
}

TTerminationSignals::~TTerminationSignals() {
    notifier_.reset();
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

void TTerminationSignals::readSignal() {
    signalfd_siginfo info{};
    while (::read(descriptor_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        int expected = 0;
        receivedSignal.compare_exchange_strong(expected, static_cast<int>(info.ssi_signo));
    }
    // Ends the main loop and every modal loop inside it; loops started later end at once.
    QCoreApplication::exit(128 + TerminationSignal());
}

} // namespace kestova::app
