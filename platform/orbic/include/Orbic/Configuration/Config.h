#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>

namespace Orbic {
namespace Detail {
class ConfigWriter;
}

namespace Configuration {

// Configuration values of the client or of a session, one value per integer id. An id the configuration does not
// hold reads as an invalid QVariant (false, 0, empty).
class Config : public QObject
{
    Q_OBJECT

public:
    explicit Config(QObject* parent = nullptr);
    ~Config() override;

    Q_INVOKABLE QVariant value(int id) const;
    Q_INVOKABLE bool contains(int id) const;
    QList<int> ids() const;

signals:
    // A value was added, changed or removed.
    void valueChanged(int id);

private:
    friend class Orbic::Detail::ConfigWriter;
    void setValue(int id, const QVariant& value);
    void setValues(const QHash<int, QVariant>& values);

    QHash<int, QVariant> m_values;
};

} // namespace Configuration
} // namespace Orbic
