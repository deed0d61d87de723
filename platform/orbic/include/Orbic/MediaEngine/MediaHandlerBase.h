#pragma once

#include <QObject>
#include <QString>

namespace Orbic {
namespace MediaEngine {
class IMediaHandlerAudio;
class IMediaHandlerVideo;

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

    // The engine's audio and video sides; either may be null.
    virtual Orbic::MediaEngine::IMediaHandlerAudio* GetMediaHandlerAudio() const;
    virtual Orbic::MediaEngine::IMediaHandlerVideo* GetMediaHandlerVideo() const;

    // The media engine of the process; null while there is none.
    static MediaHandlerBase* m_This;
};

} // namespace MediaEngine
} // namespace Orbic
