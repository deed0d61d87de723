#include "qml_type_registration.h"

#include "libqml/components/login_window.h"
#include "libqml/config_xml.h"
#include "libqml/qml_helper.h"
#include "libqml/qml_logger.h"
#include "Utils/Menu/menu_identifiers.h"

#include <Orbic/Sessions/SubSession.h>

#include <QAbstractItemModel>
#include <QMenu>
#include <QXmppLogger.h>
#include <QtQml>

namespace {

const char* const KUri = "Velloro";
const int KMajor = 2;
const int KMinor = 0;

bool s_registered = false;

// Reason texts follow one rule, "<name> cannot be created from QML", unless a subject of its own is given.
QString reason(const QString& subject)
{
    return subject + QStringLiteral(" cannot be created from QML");
}

template <typename T>
void uncreatable(const char* qmlName, const QString& reasonText)
{
    qmlRegisterUncreatableType<T>(KUri, KMajor, KMinor, qmlName, reasonText);
}

template <typename T>
void uncreatable(const char* qmlName)
{
    uncreatable<T>(qmlName, reason(QString::fromLatin1(qmlName)));
}

} // namespace

void registerQmlTypes()
{
    if (s_registered)
        return;
    s_registered = true;

    // Creatable types first, then the uncreatable ones, in a fixed order.
    qmlRegisterType<QML::Logger>(KUri, KMajor, KMinor, "Logger");

    uncreatable<QXmppLogger>("QXmppLogger");
    uncreatable<QML::ConfigXML>("ConfigXML");
    uncreatable<QAbstractItemModel>("QAbstractItemModel");
    uncreatable<QMenu>("QMenu");
    uncreatable<QML::QmlHelper>("QmlHelper");
    uncreatable<QML::LoginWindow>("LoginWindow");
    uncreatable<Orbic::Sessions::SubSession>("SubSession");
    // The menu identifiers, items and models (WindowContext, MenuBarActionId, MenuBarTextId, MenuItem,
    // MenuModel, ItemType).
    Utils::Menu::registerQmlTypes(KUri, KMajor, KMinor);
}
