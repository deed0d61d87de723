#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace Orbic {
namespace Utils {
namespace CrashHandling {

// Crash reporting of the core. The external crash programs do not exist on this platform: the reporter keeps what
// it was given and installs no handler.
class CrashReporter : public QObject
{
    Q_OBJECT

public:
    explicit CrashReporter(QObject* parent = nullptr);
    ~CrashReporter() override;

    void setCrashReporterExe(const QString& path);
    void setRestartOptions(const QString& program, const QStringList& arguments);
    void setBuildVersion(const QString& version);
    // Installs the exception handler served by `servicePath`; false here (no crash service on this platform).
    bool installExceptionHandler(const QString& servicePath, const QString& extra = QString());

    QString crashReporterExe() const { return m_exe; }
    QString restartProgram() const { return m_restartProgram; }
    QStringList restartArguments() const { return m_restartArguments; }
    QString buildVersion() const { return m_buildVersion; }
    // Whether crash reporting is active (never on this platform).
    bool isEnabled() const { return m_enabled; }

private:
    QString m_exe;
    QString m_restartProgram;
    QStringList m_restartArguments;
    QString m_buildVersion;
    bool m_enabled = false;
};

} // namespace CrashHandling
} // namespace Utils
} // namespace Orbic
