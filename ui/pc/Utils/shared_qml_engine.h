#pragma once

#include <QObject>

class QQmlEngine;

namespace Utils {

// Owns the one QML engine that every window of the program shares.
class SharedQmlEngineHelper : public QObject
{
    Q_OBJECT

public:
    explicit SharedQmlEngineHelper(QObject* parent);
    ~SharedQmlEngineHelper() override;
    static QQmlEngine* engine();

protected slots:
    void engineDestroyed();

private:
    static QQmlEngine* s_engine;
};

} // namespace Utils
