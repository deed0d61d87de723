#include "shared_qml_engine.h"

#include "logging.h"

#include <QQmlEngine>

namespace Utils {

QQmlEngine* SharedQmlEngineHelper::s_engine = nullptr;

SharedQmlEngineHelper::SharedQmlEngineHelper(QObject* parent)
    : QObject(parent)
{
    // One engine per process: a second helper is a mistake, and its engine replaces the first as the shared one.
    if (s_engine)
        APP_LOG(4) << "!m_QmlEngine" << " failed";
    s_engine = new QQmlEngine(this);
    s_engine->addImportPath(QStringLiteral("qrc:/modules"));
    CONNECT4(s_engine, SIGNAL(destroyed()), this, SLOT(engineDestroyed()));
}

SharedQmlEngineHelper::~SharedQmlEngineHelper()
{
    // The engine goes with its helper's children, after the helper's own connections are gone: the slot below
    // would not hear of it.
    if (s_engine && s_engine->parent() == this)
        s_engine = nullptr;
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
