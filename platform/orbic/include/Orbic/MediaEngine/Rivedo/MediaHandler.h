#pragma once

#include <Orbic/MediaEngine/MediaHandlerBase.h>

namespace Orbic {
namespace MediaEngine {
namespace Rivedo {

// The older media engine; it offers no statistics object in this build.
class MediaHandler : public Orbic::MediaEngine::MediaHandlerBase
{
    Q_OBJECT

public:
    explicit MediaHandler(QObject* parent = nullptr);
    ~MediaHandler() override;

    QString engineName() const override { return QStringLiteral("Rivedo"); }
};

} // namespace Rivedo
} // namespace MediaEngine
} // namespace Orbic
