#pragma once

#include <QObject>

namespace Orbic {
namespace Blf {

// The busy-lamp service of the session.
class BlfHolder : public QObject
{
    Q_OBJECT

public:
    explicit BlfHolder(bool serviceEnabled, QObject* parent = nullptr);
    ~BlfHolder() override;

    bool isServiceEnabled() const { return m_serviceEnabled; }

signals:
    void blfControllerAvailable(bool available);

private:
    bool m_serviceEnabled;
};

} // namespace Blf
} // namespace Orbic
