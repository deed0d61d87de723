#pragma once

#include <QObject>

class QQmlImageProviderBase;

namespace Utils {

// Adds the image providers that depend on the signed-in session to the shared engine, and removes them.
class ImageProviderHelper : public QObject
{
    Q_OBJECT

public:
    static const char* const KAvatarsId;  // "avatars"
    static const char* const KPreviewsId; // "previews"

    explicit ImageProviderHelper(QObject* parent);

    // Registers a session's contact-picture provider as "avatars" and its sharing-preview provider (which may be
    // null) as "previews"; the engine owns them from then on. The session's factory makes both.
    void addSessionImageProviders(QQmlImageProviderBase* avatars, QQmlImageProviderBase* previews);
    // Removes "previews" and "avatars"; the engine deletes them, so every session gets fresh ones.
    void removeSessionImageProviders();
};

} // namespace Utils
