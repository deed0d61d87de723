#pragma once

#include <Orbic/Settings.h>

#include <QObject>
#include <QString>
#include <QVariant>

namespace Orbic {
namespace Utils {

// Shared part of the settings values: one key of one settings store, followed through the settings notifier.
// An instance keeps the value it last reported or wrote; a change made by another writer (another value object,
// or Orbic::Settings directly) is reported once, and its own writes are never echoed back.
class SettingsValueBase : public QObject
{
    Q_OBJECT

public:
    Orbic::Settings::SettingsType getSettingsType() const { return m_type; }
    QString getKey() const { return m_key; }
    QVariant getDefaultValue() const { return m_default; }

protected:
    SettingsValueBase(Orbic::Settings::SettingsType type, const QString& key, const QVariant& defaultValue,
                      QObject* parent);

    // The value in the store now (the default when the key is absent).
    QVariant readStore() const;
    // Writes the value and records it as known, so that the store's report of it is not echoed.
    void writeStore(const QVariant& value);
    // Called when another writer changed the key; the value is the store's value now.
    virtual void storeChanged(const QVariant& value) = 0;

private slots:
    void onSettingsChanged(Orbic::Settings::SettingsType type, QString key, QVariant value);

private:
    Orbic::Settings::SettingsType m_type;
    QString m_key;
    QVariant m_default;
};

// One boolean of a settings store.
class SettingsValueBool : public SettingsValueBase
{
    Q_OBJECT

public:
    SettingsValueBool(Orbic::Settings::SettingsType type, const QString& key, QVariant defaultValue,
                      QObject* parent = nullptr);
    ~SettingsValueBool() override;

    bool getValue() const;

public slots:
    void setValue(bool value);

signals:
    void valueChanged(bool value);

protected:
    void storeChanged(const QVariant& value) override;

private:
    bool m_value;
};

// One integer of a settings store, exchanged as text: the text is stored as given, so a value such as
// "Ctrl+Alt+1" passes through unchanged.
class SettingsValueInt : public SettingsValueBase
{
    Q_OBJECT

public:
    SettingsValueInt(Orbic::Settings::SettingsType type, const QString& key, QVariant defaultValue,
                     QObject* parent = nullptr);
    ~SettingsValueInt() override;

    QString getValue() const;
    // The value as an integer (0 when the text is not a number).
    int getIntValue() const;

public slots:
    void setValue(QString value);

signals:
    void valueChanged(QString value);

protected:
    void storeChanged(const QVariant& value) override;

private:
    QString m_value;
};

} // namespace Utils
} // namespace Orbic
