#pragma once

#include <Lattix/Testing/LogCapture.h>

#include <QApplication>
#include <QObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace Harness {

// Base of every suite: a fresh data directory per test function, a capture of every log line,
// and a failed test for any signal connection that failed ("___connect..." lines).
// A suite that has its own init()/cleanup() calls TestCase::init()/TestCase::cleanup() from them.
class TestCase : public QObject
{
    Q_OBJECT

public:
    explicit TestCase(QObject* parent = nullptr);
    ~TestCase() override;

    Lattix::Testing::LogCapture& log() { return *m_log; }
    // The user's data directory for the current test function (empty, writable).
    QString dataDir() const;
    // Allows connect-failure lines in the current test function (for tests of that very logging).
    void expectConnectFailures() { m_connectFailuresExpected = true; }

protected slots:
    void init();
    void cleanup();

private:
    std::unique_ptr<Lattix::Testing::LogCapture> m_log;
    std::unique_ptr<QTemporaryDir> m_home;
    bool m_connectFailuresExpected = false;
};

// Waits until the spy has seen at least `count` emissions; false on time-out.
bool waitForSignals(QSignalSpy& spy, int count = 1, int timeoutMs = 5000);

// Fixed language and time zone, an isolated home, then the usual Qt Test run.
int runTests(int argc, char** argv, QObject* testObject);

} // namespace Harness

#define HARNESS_TEST_MAIN(TestClass)                     \
    int main(int argc, char** argv)                      \
    {                                                    \
        TestClass tc;                                    \
        return Harness::runTests(argc, argv, &tc);       \
    }
