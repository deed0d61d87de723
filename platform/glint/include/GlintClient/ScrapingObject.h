#pragma once

// One capture target offered to the share selectors: a window, an application or a display, with a name.
// Each getScrape() starts a fresh asynchronous capture of the target.

#include <GlintClient/Future.h>

#include <QImage>
#include <QObject>
#include <QString>

namespace GlintClient {

class ScrapingObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ getName NOTIFY nameChanged)
    Q_PROPERTY(bool useStaticName READ getUseStaticName CONSTANT)
    Q_PROPERTY(QString applicationName READ getApplicationName CONSTANT)
    Q_PROPERTY(qlonglong scrapingTarget READ getScrapingTarget CONSTANT)
    Q_PROPERTY(int type READ getType CONSTANT)

public:
    enum Type
    {
        Window = 1,
        Application = 2,
        Display = 3
    };
    Q_ENUM(Type)

    ScrapingObject(Type type, qint64 target, const QString& name, QObject* parent = nullptr);
    ~ScrapingObject() override;

    int getType() const { return m_type; }
    qint64 getScrapingTarget() const { return m_target; }
    QString getName() const { return m_name; }
    void setName(const QString& name);
    bool getUseStaticName() const { return m_useStaticName; }
    void setUseStaticName(bool useStaticName) { m_useStaticName = useStaticName; }
    QString getApplicationName() const { return m_applicationName; }
    void setApplicationName(const QString& name) { m_applicationName = name; }

    // A new capture of the target.
    QSharedPointer<GlintClient::Future<QImage>> getScrape() const;

signals:
    void nameChanged();

private:
    Type m_type;
    qint64 m_target;
    QString m_name;
    QString m_applicationName;
    bool m_useStaticName = false;
};

} // namespace GlintClient
