#pragma once

#include <QColor>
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

    // The colour behind shared pictures.
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return m_backgroundColor; }

private:
    QColor m_backgroundColor;
};

} // namespace Webcollab
} // namespace Orbic
