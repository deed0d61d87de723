#pragma once

#include <QObject>

namespace Utils {

// Adds the image providers that depend on the signed-in session to the shared engine, and removes them.
class ImageProviderHelper : public QObject
{
    Q_OBJECT

public:
    explicit ImageProviderHelper(QObject* parent);
};

} // namespace Utils
