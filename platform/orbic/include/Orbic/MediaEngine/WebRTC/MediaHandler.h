#pragma once

#include <Orbic/MediaEngine/MediaHandlerBase.h>

namespace Orbic {
namespace MediaEngine {
namespace WebRTC {

// The WebRTC media engine; its calls offer statistics through Orbic::MediaEngine::WebRTC::CallDebugInfo.
class MediaHandler : public Orbic::MediaEngine::MediaHandlerBase
{
    Q_OBJECT

public:
    explicit MediaHandler(QObject* parent = nullptr);
    ~MediaHandler() override;

    QString engineName() const override { return QStringLiteral("WebRTC"); }
};

} // namespace WebRTC
} // namespace MediaEngine
} // namespace Orbic
