// A logout, `kill` or Ctrl+C reaches the event loop as a call instead of killing the
// program, so the main window can close its tables.

#include "app/termination_signals.h"

#include <gtest/gtest.h>

#include <QTest>

#include <csignal>

TEST(TerminationSignalsTest, EachEndingSignalCallsBackThroughTheEventLoop)
{
    int calls = 0;
    {
        pelumo::TerminationSignals endings([&calls] { ++calls; });
        for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
            const int before = calls;
            ASSERT_EQ(std::raise(signal), 0);
            EXPECT_EQ(calls, before) << "nothing happens inside the signal handler";
            EXPECT_TRUE(QTest::qWaitFor([&] { return calls == before + 1; }, 5000)) << signal;
        }
    }
    // Afterwards the signal's earlier handling is back.
    struct sigaction now = {};
    ::sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
    EXPECT_EQ(calls, 3);
}
