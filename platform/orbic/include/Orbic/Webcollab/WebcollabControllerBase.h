#pragma once

#include <QObject>
#include <QString>

namespace Orbic {
namespace Webcollab {

// The session's screen-sharing controller.
class WebcollabControllerBase : public QObject
{
    Q_OBJECT

public:
    explicit WebcollabControllerBase(QObject* parent = nullptr);
    ~WebcollabControllerBase() override;

    // The number of share tags ("<share ...>" invitations and notices the sharing service sends as chat
    // messages) in a text; 0 when it holds none.
    static int containsShareTags(const QString& text);
};

} // namespace Webcollab
} // namespace Orbic
