#pragma once

#include "libqml/window/qml_window.h"

namespace QML {

// The About window: the product, its version, the year and owner of the rights and the notices of the open-source
// components the program uses. It is deleted when closed.
class About : public Window
{
    Q_OBJECT
    Q_PROPERTY(QString versionInfo READ versionInfo NOTIFY versionInfoChanged)
    Q_PROPERTY(QString productName READ productName CONSTANT)
    Q_PROPERTY(QString organizationName READ organizationName CONSTANT)
    Q_PROPERTY(int buildYear READ buildYear CONSTANT)
    Q_PROPERTY(QString qtversionInfo READ qtversionInfo CONSTANT)

public:
    About(bool alwaysOnTop, QWindow* parent);

    QString versionInfo() const;
    QString productName() const;
    QString organizationName() const;
    int buildYear() const;
    QString qtversionInfo() const;

    // The year of a compiler date text such as "Dec 10 2026" or "Jan  5 2027"; 0 when it cannot be read.
    static int yearOfBuildDate(const QString& compilerDate);

    QSize minimumWindowSize() const override;
    QSize maximumWindowSize() const override;

signals:
    void versionInfoChanged();

protected:
    bool event(QEvent* event) override;

private:
    void applyTitle();
};

} // namespace QML
