#pragma once

// Runs a suite inside the one real Application of a test process: an isolated home and user (so the single-instance
// server is the test's own), the simulated core answering at once, and the application's extra arguments.

#include "application.h"
#include "libqml/style.h"

#include <Orbic/Testing/Driver.h>

#include <QByteArrayList>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace ApplicationTest {

template <typename Suite>
int run(int argc, char** argv, QByteArrayList applicationArguments = {})
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QLatin1String("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QLatin1String("/config")));
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("USER", QByteArray("parlance-app-test-") + QByteArray::number(QCoreApplication::applicationPid()));
    Orbic::Testing::Driver::setZeroDelays(true);

    applicationArguments.prepend(argv[0]);
    std::vector<char*> args;
    for (QByteArray& argument : applicationArguments)
        args.push_back(argument.data());
    int count = int(args.size());
    Application app(count, args.data());
    // As in the program: the theme every scene reads as dornStyle lives beside the application.
    QML::Style style(nullptr);

    Suite suite;
    // Only the test's own options go to QTest.
    return QTest::qExec(&suite, argc, argv);
}

} // namespace ApplicationTest
