#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace Orbic {
namespace Utils {

// Watches one property of one object (the provider) and reports its value whenever it changes.
//
// The property may be a declared property with a change signal, or a dynamic property (followed through the
// provider's dynamic-property events). The value is read on demand through the virtual getters, in the meta type
// given at construction (Bool, Int, QString, QObjectStar or any other type read as a variant); the boolean value of
// an object notifier says whether it holds an object.
//
// The signals report real changes only: each changed(...) fires when the value of that kind differs from the one
// last reported, and valueChanged() fires once per re-evaluation in which anything changed. A notifier re-evaluates
// when the watched property changes, when it is pointed at another provider, when the provider is destroyed (the
// value falls back to the empty value), when the notifier it is chained on delivers another object, and when a
// notifier connected with connectNotifier() changes.
//
// A chained notifier (second constructor) follows the property of whatever object its source notifier holds; it
// is a child of the source and dies with it.
class PropertyNotifier : public QObject
{
    Q_OBJECT

public:
    PropertyNotifier(const QObject* provider, const char* property, QMetaType::Type type, QObject* parent = nullptr);
    PropertyNotifier(Orbic::Utils::PropertyNotifier* source, const char* property, QMetaType::Type type);
    ~PropertyNotifier() override;

    // The watched value. Without a provider, or when the provider lacks the property, the variant is invalid and
    // the others are false, null, empty and 0.
    virtual QVariant getAsVariant();
    virtual QObject* getAsObject() const;
    virtual QString getAsString();
    virtual int getAsInt() const;
    virtual bool getAsBool() const;

    // From now on every change of the other notifier makes this one re-evaluate (and report what changed).
    void connectNotifier(const Orbic::Utils::PropertyNotifier* other) const;
    // Watches the same property on another object (null: none) and reports the change.
    void setProvider(const QObject* provider);

    const QObject* getProvider() const { return m_provider.data(); }
    QByteArray getPropertyName() const { return m_property; }
    QMetaType::Type getType() const { return m_type; }
    // The notifier this one is chained on, or null.
    Orbic::Utils::PropertyNotifier* getSource() const { return m_source.data(); }

    // The value in the notifier's own type: the bool, int, string or object getter's result, or the variant.
    QVariant getTypedValue();

public slots:
    // Re-reads the value through the virtual getters and reports what changed. Subclasses whose getters compute
    // their value call it when the inputs of that computation change.
    void refresh();

signals:
    void changed(bool value);
    void changed(QObject* value);
    void changed(QString value);
    // Once per re-evaluation in which any of the values changed.
    void valueChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onProviderPropertyChanged();
    void onProviderDestroyed();
    void onSourceChanged();

private:
    void attach(const QObject* provider);
    void detach();
    void takeSnapshot();
    QVariant readProperty() const;

    QPointer<QObject> m_provider;
    QPointer<Orbic::Utils::PropertyNotifier> m_source;
    QByteArray m_property;
    QMetaType::Type m_type;
    bool m_dynamic = false;
    QMetaObject::Connection m_notifyConnection;
    QMetaObject::Connection m_destroyedConnection;

    // The values last reported.
    QVariant m_lastVariant;
    bool m_lastBool = false;
    QObject* m_lastObject = nullptr;
    QString m_lastString;
    int m_lastInt = 0;
};

} // namespace Utils
} // namespace Orbic
