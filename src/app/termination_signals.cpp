/*
 * Routes SIGTERM, SIGHUP and SIGINT into the Qt event loop on POSIX systems. The constructor opens
 * a socket pair, watches its read end with a QSocketNotifier and installs a handler that writes
 * one byte to the other end. SignalArrived then reads that byte and runs the callback in the
 * normal flow of the program. The pair and the saved previous actions live at namespace scope and
 * are shared by every instance; the destructor puts the previous actions back and closes the pair.
 */
#include "app/termination_signals.h"

#include <QSocketNotifier>

#include <iterator>
#include <utility>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace pelumo {

#ifdef Q_OS_UNIX
namespace {

// [0] is written by the handler, [1] read by the event loop.
int signalPair[2] = {-1, -1};
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};
struct sigaction previousActions[std::size(kEndingSignals)];

extern "C" void WriteSignalByte(int)
{
    const char byte = 1;
    // Only async-signal-safe calls here; a full pipe already holds a pending ending.
    [[maybe_unused]] const auto written = ::write(signalPair[0], &byte, 1);
}

} // namespace
#endif

TerminationSignals::TerminationSignals(std::function<void()> onTerminate, QObject* parent)
    : QObject(parent), onTerminate_(std::move(onTerminate))
{
#ifdef Q_OS_UNIX
    // When the pair cannot be opened, notifier_ stays null: no handler is installed and the
    // destructor does nothing.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPair) != 0)
        return;
    notifier_ = new QSocketNotifier(signalPair[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::SignalArrived);
    struct sigaction action = {};
    action.sa_handler = WriteSignalByte;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the handler resume instead of failing.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        ::sigaction(kEndingSignals[i], &action, &previousActions[i]);
#endif
}

TerminationSignals::~TerminationSignals()
{
#ifdef Q_OS_UNIX
    if (notifier_ == nullptr)
        return;
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        ::sigaction(kEndingSignals[i], &previousActions[i], nullptr);
    delete notifier_;
    ::close(signalPair[0]);
    ::close(signalPair[1]);
    signalPair[0] = signalPair[1] = -1;
#endif
}

void TerminationSignals::SignalArrived()
{
#ifdef Q_OS_UNIX
    char byte = 0;
    // Each activation consumes one byte, so each signal that got its byte in leads to one call of
    // onTerminate_.
    [[maybe_unused]] const auto got = ::read(signalPair[1], &byte, 1);
#endif
    if (onTerminate_)
        onTerminate_();
}

} // namespace pelumo
