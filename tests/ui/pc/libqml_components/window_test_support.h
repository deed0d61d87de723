#pragma once

// What the window suites share: the shared engine with the program's types, a picture of a window for review, and
// a click on a scene item.

#include "libqml/style.h"
#include "qml_type_registration.h"
#include "Utils/shared_qml_engine.h"

#include <QDir>
#include <QList>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>

namespace WindowTest {

// The shared QML engine and the theme (both owned by `owner`) with the program's QML types, once per suite.
inline void setUpEngine(QObject* owner)
{
    new Utils::SharedQmlEngineHelper(owner);
    new QML::Style(owner);
    registerQmlTypes();
}

// Saves the window's picture as <name>.png when PARLANCE_SCREENSHOT_DIR is set; false when it could not be saved.
inline bool saveScreenshot(QQuickWindow* window, const QString& name)
{
    const QString directory = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
    if (directory.isEmpty())
        return true;
    QDir().mkpath(directory);
    return window->grabWindow().save(QDir(directory).filePath(name + QStringLiteral(".png")));
}

// The visible scene items with the object name below `parent`, in scene order (list delegates included, which
// are visual children only).
inline QList<QQuickItem*> items(QQuickItem* parent, const QString& name)
{
    QList<QQuickItem*> found;
    if (!parent)
        return found;
    const QList<QQuickItem*> children = parent->childItems();
    for (QQuickItem* child : children) {
        if (!child->isVisible())
            continue;
        if (child->objectName() == name)
            found.append(child);
        found.append(items(child, name));
    }
    return found;
}

inline QList<QQuickItem*> items(QQuickWindow* window, const QString& name)
{
    return items(window->contentItem(), name);
}

// The first visible scene item with the object name, or null.
inline QQuickItem* item(QQuickWindow* window, const QString& name)
{
    const QList<QQuickItem*> found = items(window, name);
    return found.isEmpty() ? nullptr : found.first();
}

// Clicks the middle of a scene item.
inline void click(QQuickWindow* window, QQuickItem* target, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, modifiers, centre.toPoint());
}

} // namespace WindowTest
