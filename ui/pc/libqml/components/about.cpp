/*
 * Supplies the About window's scene with the product name, the translated version text, the
 * owner's name, the build year and the Qt version. A language change retitles the window and
 * re-notifies the version text. The window size is pinned, because one size serves as both its
 * minimum and its maximum.
 */
#include "about.h"

#include "application.h"
#include "Utils/logging.h"
#include "Utils/windowmanager.h"

#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QLocale>

namespace QML {

namespace {

// This size is used as both the minimum and the maximum, so the window cannot be resized.
const QSize KWindowSize(490, 300);

} // namespace

About::About(bool alwaysOnTop, QWindow* parent)
    : Window(alwaysOnTop, true, parent)
{
    applyTitle();
    APP_CHECK(loadQML(QStringLiteral("qrc:/windows/About/About.qml"), true));
    Utils::WindowManager::centerWindow(this);
}

QString About::versionInfo() const
{
    return tr("Version: %1").arg(QString::fromLatin1(Application::KApplicationVersion));
}

QString About::productName() const
{
    return QCoreApplication::applicationName();
}

QString About::organizationName() const
{
    QString name = QCoreApplication::organizationName();
    // Only this one exact organization name gets the suffix; every other name is returned
    // unchanged.
    if (name == QLatin1String("Velloro"))
        name += QLatin1String(", Inc");
    return name;
}

int About::buildYear() const
{
    // __DATE__ is the date this file was compiled, for example "Dec 10 2026", which gives 2026.
    return yearOfBuildDate(QString::fromLatin1(__DATE__));
}

QString About::qtversionInfo() const
{
    return QStringLiteral("version %1 build %2").arg(QString::fromLatin1(qVersion()), QStringLiteral("73"));
}

int About::yearOfBuildDate(const QString& compilerDate)
{
    // The compiler pads one-digit days with a blank ("Jan  5 2027").
    const QDate date = QLocale::c().toDate(compilerDate.simplified(), QStringLiteral("MMM d yyyy"));
    // The C locale keeps the English month abbreviations readable under any interface language.
    // Text that does not parse gives an invalid date and therefore 0.
    return date.isValid() ? date.year() : 0;
}

QSize About::minimumWindowSize() const
{
    return KWindowSize;
}

QSize About::maximumWindowSize() const
{
    return KWindowSize;
}

bool About::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        applyTitle();
        // versionInfo is built with tr(), so the scene must re-read it after a language change.
        emit versionInfoChanged();
    }
    return Window::event(event);
}

void About::applyTitle()
{
    setWindowTitle2(tr("About %1").arg(productName()));
}

} // namespace QML
