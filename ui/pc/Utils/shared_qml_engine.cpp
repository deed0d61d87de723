#include "shared_qml_engine.h"

#include "logging.h"

#include <QQmlEngine>

namespace Utils {

QQmlEngine* SharedQmlEngineHelper::s_engine = nullptr;

SharedQmlEngineHelper::SharedQmlEngineHelper(QObject* parent)
    : QObject(parent)
{
    APP_CHECK(!s_engine);
    s_engine = new QQmlEngine(this);
    s_engine->addImportPath(QStringLiteral("qrc:/modules"));
    CONNECT4(s_engine, SIGNAL(destroyed()), this, SLOT(engineDestroyed()));
}

QQmlEngine* SharedQmlEngineHelper::engine()
{
    return s_engine;
}

void SharedQmlEngineHelper::engineDestroyed()
{
    if (sender() == s_engine)
        s_engine = nullptr;
}

} // namespace Utils
