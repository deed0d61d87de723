#pragma once

#include <QObject>
#include <QString>

namespace Orbic {
namespace MediaEngine {

// The media engine that carries a call's audio and video. A call names its handler; the kinds are told apart by
// their classes (qobject_cast).
class MediaHandlerBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString engineName READ engineName CONSTANT)

public:
    explicit MediaHandlerBase(QObject* parent = nullptr);
    ~MediaHandlerBase() override;

    virtual QString engineName() const = 0;
};

} // namespace MediaEngine
} // namespace Orbic
